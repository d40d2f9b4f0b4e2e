// plhost config coa: the code of accounts of a scenario.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// config coa --project P --scenario S: prints the scenario's code of
// accounts ("COA.DAT", else the system's "PELORIN.COA"): the accounts of
// each category, then the allocations and the reporting accounts.
void AddCoaCommand(CLI::App& config_group, Action& chosen);

}  // namespace plhost
