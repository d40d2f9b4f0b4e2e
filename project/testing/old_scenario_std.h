// Writers of standard bases as older builds left them: item sets in the
// layout the configuration reads (an entry list and one slot of values per
// entry), index sets with their code-of-account positions under the old
// "...OldPos" names, an indirects object with its "In..." fields and no
// contractors, construction workforce numbers, and the design-code and insulation values
// the standard-basis upgrade converts. Each writes into an object file by
// path (made when missing) and answers a Status naming what failed.
#pragma once

#include <string>
#include <vector>

#include "platform/status.h"
#include "project/testing/old_scenario.h"

namespace pl::project::testing::old_scenario {

// The item set kept in `object` of a standard basis, by its entries.
Status WriteItemSet(const std::string& file, const std::string& object, const std::vector<OldIndexEntry>& entries);

// The material, man-hour and location index sets ("Material Index Info",
// "Man Hour Index Info", "Location Index Info"), each with the entries
// "Item 1" and "Item 2", whose from and to positions are kept under their
// "...OldPos" names: "<n>00" and "<n>99" for entry n.
Status WriteOldIndexSets(const std::string& file);

// "Indirects" holding `fields` ("InX", "PipeIn", ...); the contractors set
// "Contract Description Info" is removed when there is one.
Status WriteIndirectsWithoutContractors(const std::string& file, const OldSlots& fields);

// General wage entries "Item 1", ... with the given "CwWorkforceNumber"
// values (an empty one written as empty), and wage rates likewise.
Status WriteWorkforceNumbers(const std::string& file, const std::vector<std::string>& general,
                             const std::vector<std::string>& rates);

}  // namespace pl::project::testing::old_scenario
