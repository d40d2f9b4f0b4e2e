// plhost config indices: the cost indices of a checked-out scenario.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// config indices --project P --scenario S material|manhour [ACCOUNT=VALUE...]:
//   loads the project's material (2301) or man-hour (2300) index set over the
//   scenario's code of accounts ("COA.DAT", else the system's "PELORIN.COA").
//   Given values are set per account, as the editor takes them (an empty
//   value takes the account's default back), and the set is committed. Then
//   prints the index values per category and over all of them ("KEY: v, v")
//   and the set's entries ("Item N FIRST-LAST VALUE"). Values need the
//   scenario checked out by this user; an unknown account is refused and
//   nothing is written.
void AddIndicesCommand(CLI::App& config_group, Action& chosen);

}  // namespace plhost
