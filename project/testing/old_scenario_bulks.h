// The single installation bulks of a component as older builds left them in
// the scenario's bulk file "PROJNBG": the adjustment bulk (7105) with its
// installation options ("CpInstallationOption", "CpInstallationOptionQI")
// and the electrical bulk (7185) with "CpPushButtonWireSupport" or the wire
// sizes of the older card forms, beside the writers of old_scenario.h.
#pragma once

#include <filesystem>
#include <string>

#include "project/testing/old_scenario.h"

namespace pl::project::testing::old_scenario {

struct OldBulk {
  unsigned long bulk_class = 0;  // 7105 or 7185
  OldSlots values;               // texts; units are not kept in a bulk
  // The bulk's cards, which tell that the component holds bulk data of the
  // class; empty for a bulk without cards.
  std::string cards;
};

// Writes the bulk of `component` (its object name) into the scenario's
// "PROJNBG", replacing the values of the same names; InvalidArgument for
// another bulk class.
Status WriteBulk(const std::filesystem::path& scenario, const std::string& component, const OldBulk& bulk);

}  // namespace pl::project::testing::old_scenario
