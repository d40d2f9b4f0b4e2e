// "import simulation" loads a simulation file's results into a scenario.
#pragma once

#include <CLI/CLI.hpp>

#include "tools/plhost/command_line.h"

namespace plhost {

void AddImportSimulationCommand(CLI::App& group, Action& chosen);

}  // namespace plhost
