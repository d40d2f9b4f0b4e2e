// "import simulation": a scenario's simulation results read from a data share
// into its process file.
#pragma once

#include <CLI/CLI.hpp>

#include "tools/plhost/command_line.h"

namespace plhost {

void AddSimImportCommand(CLI::App& group, Action& chosen);

}  // namespace plhost
