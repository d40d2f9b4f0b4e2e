// plhost import: process-simulator and design-program results into a
// scenario of the cache.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// import hx --project P --scenario S: the exchanger-design results named by
//   the heat exchangers and air coolers ("HEATX", "AIRCOOLER") of the
//   scenario's simulation case "proc" are imported into their objects and
//   saved; each such block's slots are then printed, "BLOCK: SLOT = VALUE"
//   a line (a list's entries joined by " | ").
void AddImportCommands(CLI::App& app, Action& chosen);

}  // namespace plhost
