// "import make-share" writes a named data share of the import's fixtures;
// "import dump-proc" prints a scenario's process file in the canonical form
// the import's goldens use.
#pragma once

#include <CLI/CLI.hpp>

#include "tools/plhost/command_line.h"

namespace plhost {

void AddSimShareCommands(CLI::App& group, Action& chosen);

}  // namespace plhost
