// plhost import legacy: estimate files of older generations into a cached
// scenario.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// import legacy --project P --scenario S --type 1-5 [--source DIR]: type 1
//   a PL2000-generation deck directory, 2 and 3 a ZP deck file, 4 and 5 the
//   scenario's own scrambled standard basis "STD.STD" through the
//   installation's converter (no source). Prints "imported" on success.
//   Fails when the import answers 0, or when types 1 to 3 are given no
//   source.
void AddImportLegacyCommand(CLI::App& import_group, Action& chosen);

}  // namespace plhost
