// The check every command that reads a cached scenario makes before it
// starts: the scenario's object files that it must have are there and open,
// so that none is read as empty.
#pragma once

#include <string>

namespace CLI {
class App;
}  // namespace CLI

namespace plhost {

// For a command that reads the cached scenario its --project and --scenario
// name: 0 when the scenario is not in the cache (the command says what it
// finds) or its files can be read, else 1, the file named under the
// command's name. The commands that make a scenario, copy one in from the
// archive, work only on its lock, or bring an older build's files up to this
// build read no cached scenario as it stands and are not checked.
int RefuseUnreadableScenario(const CLI::App& command);

// The same for a scenario a command reads beside its own (a merge's source).
int RefuseUnreadableScenario(const char* command, const std::string& project, const std::string& scenario);

}  // namespace plhost
