// The whole command tree of plhost, for the program and for the main road,
// which runs the host's commands one after another in its own session.
#pragma once

#include <string>
#include <vector>

#include "tools/plhost/command_line.h"

namespace plhost {

// Every group and command of the host under `app`.
void AddAllCommands(CLI::App& app, Action& chosen);

// Parses `words` ("scenario", "checkout", "--project", "P", ...) against a
// fresh command tree and runs the command they choose: its exit status, 2
// when the words choose none or do not parse.
int RunCommand(const std::vector<std::string>& words);

}  // namespace plhost
