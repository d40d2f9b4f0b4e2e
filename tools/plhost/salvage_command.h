// plhost project salvage: the start-up check for a session that ended
// without closing its scenario.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// project salvage --project P [--scenario S] [--yes|--no]: with P/S (default
// "BaseCase") as the current project, the one the host last had open and is
// about to open again, releases the stale lock of the last session and
// salvages the cached work as a new archived project (--yes) or drops it
// (--no); without either the boxes get their default answers. The boxes are
// shown on standard error. Exit 1 when the stale lock could not be removed.
void AddSalvageCommand(CLI::App& group, Action& chosen);

}  // namespace plhost
