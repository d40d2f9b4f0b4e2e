// plhost main-road: the module's main road through its exported interfaces
// on the installation in the host's home: initialise, log in, choose the
// archive, create a project scenario from a template project, open it under
// its lock, add an area and a component, save it to the archive, close and
// terminate; then open it again from the archive and print what is there.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// main-road [--project P] [--scenario S] (default MainRoad/Design): succeeds
// when every step succeeded; a failed step is named on standard error.
void AddMainRoadCommand(CLI::App& app, Action& chosen);

}  // namespace plhost
