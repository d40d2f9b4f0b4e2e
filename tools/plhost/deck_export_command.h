// plhost deck export-item: one component with its area, or one area with its
// items, exported as a specification file behind the project's cards.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// deck export-item --project P --scenario S --item I --file F [--type 4|6]
//   [--plain]: I is an area's or pipeline area's display name (its items
//   follow its cards, incomplete ones too) or a component's object name
//   (its area's cards come first). Writes the specs file F of the specs type (4 scan, the
//   default, or 6 P&ID sizing), scrambled unless --plain, prints
//   "item N NAME: DISPLAY" for each component written and "exported F".
//   Fails when the item is not there or the export answers 0.
void AddDeckExportCommand(CLI::App& deck_group, Action& chosen);

}  // namespace plhost
