// plhost cost: runs of the cost engine on a scenario.
//   cost run --project P --scenario S --deck FILE [--mode PROJ|ITEM|SCAN|PL2S|SCHED] [--timeout SEC]
// checks the scenario out (locking it for this user, as "scenario checkout";
// a scenario only in the cache, not archived yet, is run where it is),
// writes its reference cross file "ZPROJID", scrambles the plain card deck
// FILE into the scenario's card file and runs the task of the mode (PROJ
// project evaluation, the default; ITEM item evaluation; SCAN scan; PL2S
// P&ID sizing scan; SCHED scheduling), stopping the program after SEC
// seconds when given. It prints the task's result, the three error counts,
// the message report's path (when one was written) and each component's
// "DIRECT COSTS". A task that answers 0 is still a command that succeeded.
#pragma once

#include <string>

#include "project/core/pl_types.h"
#include "tools/plhost/command_line.h"

class CplProjectObject;

namespace plhost {

// The deck type numbered `type`.
PL_SPECS_TYPE Specs(int type);

// A slot's text on one line (line breaks shown as blanks), "-" when it
// cannot be read.
std::string ShownSlot(CplProjectObject& object, const char* slot);

// Makes sure this installation has the scenario checked out, checking it
// out when no one holds it (a scenario only in the cache is used where it
// is); empty on success, else why it cannot be: who holds it, or what
// failed.
std::string CheckOutScenario(const std::string& project, const std::string& scenario);

void AddCostCommands(CLI::App& app, Action& chosen);

}  // namespace plhost
