// plhost main-road: the module's main road through its exported interfaces
// on the installation in the host's home: initialise, log in, choose the
// archive, create a project scenario from a template project, open it under
// its lock, add an area and a component, save it to the archive, close and
// terminate; then open it again from the archive and print what is there.
#pragma once

#include <string>
#include <vector>

namespace plhost {

// main-road [--project <name>] [--scenario <name>]: 0 when every step
// succeeded; a failed step is named on standard error and gives 1.
int MainRoad(const std::vector<std::string>& arguments);

}  // namespace plhost
