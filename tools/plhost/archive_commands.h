// plhost archive: commands on a scenario's archive files (".pzp" and ".szp")
// in a directory of one's choosing, without the module's session.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// archive pack DIRECTORY --project P --scenario S: pack DIRECTORY/P/S into
// its two archive files there.
// archive unpack DIRECTORY [--scenario S]: unpack the scenario's archive
// files found in the directory into it.
void AddArchiveCommands(CLI::App& app, Action& chosen);

}  // namespace plhost
