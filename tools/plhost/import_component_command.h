// plhost import component: items of another project scenario into a
// scenario of the cache.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// import component --project P --scenario S --from P2/S2 [--item NAME]
//   [--area NAME] [--group TITLE NUMBER] [--flags HEX] [--factor F]
//   [--rename NAME]...: imports the item (an area, a pipeline area or a
//   component; without --item the whole project) of P2/S2 into P/S, at
//   report-group level with --group, else into the area --area, else at
//   project level. --flags are the import options (0x02 overwrite, 0x08
//   streams, 0x10 reconnect, 0x20 bulks, 0x40 rename dialog, 0x80
//   description from the source). The currency dialog is confirmed with
//   --factor (else declined); the rename dialog answers the --rename names
//   in turn, then keeps the generated name. Prints each item imported
//   ("component NAME", "area NAME", "stream NAME") and "imported"; fails
//   when the import answers 0.
void AddImportComponentCommand(CLI::App& import_group, Action& chosen);

}  // namespace plhost
