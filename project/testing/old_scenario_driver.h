// Writers of what the project upgrade driver meets in a scenario made by an
// older build: counters kept in "Project File Information" rather than in
// the project object, components with missing or repeated internal numbers
// (with or without a P&ID attached), and the report, database, workbook and
// P&ID database files left in the scenario directory. Stamps are written
// with StampProject (old_scenario.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/status.h"
#include "project/testing/old_scenario.h"

namespace pl::project::testing::old_scenario {

// The counters the upgrade renews ("NextNewAreaInternalNumber",
// "NextNewAreaOrderNumber", "NextNewInternalComponentNumber",
// "NextNewOrderNumber", "NextNewReportGroupNumber") removed from the
// project object "__PROJECT_OBJECT" of "proj", where there.
Status RemoveProjectCounters(const std::filesystem::path& scenario);

// Counters as older builds kept them: slots of "Project File Information".
Status WriteFileInformationCounters(const std::filesystem::path& scenario, const OldSlots& counters);

// The internal number of an existing component: a number, or none (the slot
// removed); with `pid_attached` "__pl_PID_Is_Attached" is "1", else removed.
struct OldInternalNumber {
  std::string component;
  std::optional<std::string> number;
  bool pid_attached = false;
};
Status WriteInternalNumbers(const std::filesystem::path& scenario, const std::vector<OldInternalNumber>& numbers);

// Files of the scenario directory ("OVRWB.XLS", "Reports.mdb", "x.log",
// "pid.mdb", ...), each holding the text "old NAME".
Status WriteScenarioFiles(const std::filesystem::path& scenario, const std::vector<std::string>& names);

}  // namespace pl::project::testing::old_scenario
