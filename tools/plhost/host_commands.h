// plhost's own commands at the top of the tree, beside the groups: lay the
// default installation out under a home, print the module's interface
// version, check the component layer, and run a small data share through
// the object database.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// install [--from DIRECTORY]: lays the installation the build made, or the
//   one --from names, out under the host's home, which must be new or empty.
// version: the module's interface version.
// selfcheck: GUID text, VARIANT copies; fails when a check fails.
// demo: version, then selfcheck.
// vds-demo FILE: creates a small data share in FILE, saves it, opens it
//   again and prints it.
void AddHostCommands(CLI::App& app, Action& chosen);

}  // namespace plhost
