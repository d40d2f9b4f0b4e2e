// plhost config conset: one contractor set of a scenario as its editors see
// it, and contracts per account written back.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// config conset --project P --scenario S --set N [purch|erect ACCOUNT=CONTRACT...]:
//   loads contractor set N over the scenario's code of accounts and, given a
//   scope and contracts, sets them on those accounts of the purchase or the
//   erection scope and commits the set (the scenario must be checked out by
//   this user). Prints the summary ("Engineering", "Purchase materials",
//   "Installation"), the contracts per category and account of both scopes
//   and the set's exceptions, as stored after the commit.
void AddConsetCommand(CLI::App& config_group, Action& chosen);

}  // namespace plhost
