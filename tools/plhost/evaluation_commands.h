// plhost cost evaluate | scan | schedule: the whole project of a scenario
// handed to the engines as the application does it.
//   cost evaluate --project P --scenario S [--run NAME] [--type 1|4]
// checks the scenario out, evaluates it (reference numbers, cost engine,
// post-cost updates, user attributes), prints the result and the three
// error counts, the project's "Total Direct Cost" from its cost results and
// each component's "DIRECT COSTS", and saves the scenario to the archive.
//   cost scan --project P --scenario S [--run NAME] [--type 1|4]
//   cost schedule --project P --scenario S [--run NAME]
// print the result (and the scan's counts). A run that answers 0 is still a
// command that succeeded.
#pragma once

#include <CLI/CLI.hpp>

#include "tools/plhost/command_line.h"

namespace plhost {

void AddEvaluationCommands(CLI::App& group, Action& chosen);

}  // namespace plhost
