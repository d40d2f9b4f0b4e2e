// plhost config compare-basis / compare-units: the comparisons made before a
// scenario changes its standard basis or is merged into another.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// config compare-basis --project P --scenario S --basis FILE: the seven
//   difference flags of the scenario's numbered basis items against the
//   standard-basis file FILE of the installation's library, one "kind flag"
//   a line. Fails when the comparison cannot run. Read only.
// config compare-units DIR DIR [--merge]: whether the scenario in the second
//   directory may be merged into the one in the first ("compatible 1" or
//   "compatible 0"), as checked outside or (--merge) during a merge; boxes
//   the check shows go to standard error. Read only.
void AddCompareCommands(CLI::App& group, Action& chosen);

}  // namespace plhost
