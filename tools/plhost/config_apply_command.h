// plhost config apply: a library file of a configuration class applied to a
// checked-out scenario, as the configuration dialogs do.
//   config apply --project P --scenario S --class C --file F
// The file F of the class's library directory is copied into the scenario
// under the class's own name and recorded; a flat file of an older build is
// brought to the current layout as it is applied.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

void AddConfigApplyCommand(CLI::App& config_group, Action& chosen);

}  // namespace plhost
