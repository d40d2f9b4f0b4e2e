// plhost config bulk: the installation bulks of a component of a checked-out
// scenario.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// config bulk --project P --scenario S --component X --class C
//   [--entry NAME] SLOT=VALUE...: writes the values into the single bulk of
//   class C of the component X (its display name or object name), or, for a
//   multiple class, into the entry NAME of the component's set (added when
//   missing), and commits it; an entry's set is committed after it. Prints
//   the set's entries in order (number and name) and the component's
//   bulk-card deck ("__$$__ALL_NB_CARDS_"). Needs the scenario checked out
//   by this user.
void AddBulkCommand(CLI::App& config_group, Action& chosen);

}  // namespace plhost
