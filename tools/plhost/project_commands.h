// plhost project: commands on projects. "create-demo" makes a demonstration
// project with an area and a component, "list-objects" lists the areas and
// components of a project, both through the module's exported classes only;
// "list" lists the projects of the archive and of the cache, or the archived
// scenarios of one project; "salvage" is the start-up check for a crashed
// session (salvage_command.h).
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// project create-demo --project P [--template T] [--components N]: a new
// cache project from the installation's template project T (default
// "US_IP"), with the area "Area 1" and the pumps "P-1" to "P-N" (default one)
// in it.
// project list-objects --project P [--scenario S]: every area of the
// project's scenario (default "BaseCase") with its components.
// project list [--project P]: the projects, or P's scenarios and which of
// them this user has checked out.
void AddProjectCommands(CLI::App& app, Action& chosen);

}  // namespace plhost
