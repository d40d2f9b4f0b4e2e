// Files of a scenario directory that older builds left and the upgrade of a
// project removes, backs up or replaces: the encrypted basis information
// file, the report and database files, and the report workbooks.
#pragma once

#include <string>

#include "platform/status.h"

namespace pl::upgrade {

// Removes "STD.STD" of the directory, when there.
void RemoveBasisInformationFile(const std::string& dir);

// Removes "Reporter.xml", "Reports.accdb" and "Reports.mdb", then every file
// ending in ".log", ".mdf" and ".ldf".
void RemoveReportAndDatabaseFiles(const std::string& dir);

// When "PLSRefDir" is set and any of the workbooks is in the directory:
// "OVRWB.XLS" (before 1650: backed up as "OVRWB_<build>.BAK"), "ECOSYS.XLS"
// and "ECO_U.XLS" backed up and removed; "AEM*.xls" backed up and replaced
// by the reference copies; "SPECS.xls" and "RESULTS.xls" backed up when
// there and taken from the reference directory in any case; before 4300
// "RiskReport.xlsm" renamed "CostRiskReport.xlsm"; "Flag.txt" left empty.
// An original is removed or replaced only once its backup was written; a
// backup that cannot be written (its name taken by a directory, say) stops
// the steps there and is the failure, naming it.
[[nodiscard]] Status UpgradeWorkbooks(const std::string& dir, int project_build);

}  // namespace pl::upgrade
