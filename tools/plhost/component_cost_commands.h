// plhost cost: one component at a time.
//   cost evaluate-item --project P --scenario S --item I
// checks the scenario out and costs the component I (its object name) alone
// with the cost engine, from a card file of its area's and its own cards.
// It prints the evaluation's result, the three error counts and the item's
// "DIRECT COSTS".
//   cost size --project P --scenario S --component X [--resize]
// checks the scenario out and sizes (or re-sizes) the component X by the
// property library. It prints the sizing result and the component's
// "Sizing Note(s)".
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

void AddComponentCostCommands(CLI::App& group, Action& chosen);

}  // namespace plhost
