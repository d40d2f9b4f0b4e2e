// plhost upgrade: projects and standard bases of older builds brought to
// this build.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// upgrade project --project P --scenario S: checks the archived scenario
//   out, upgrades it, archives it again and releases it; prints the project
//   file's stamp before and after and the project's numbering counters.
// upgrade std FILE: upgrades a standard basis outside any project (its
//   object file, with its path) and prints its stamp before and after.
// A stamp that is missing prints as "none".
void AddUpgradeCommands(CLI::App& app, Action& chosen);

}  // namespace plhost
