// plhost: drives the module through its exported interfaces from the command
// line. Commands sit in groups ("plhost project list"); each prints what it
// does. Exit status: 0 on success, 1 when the command failed, 2 on a usage
// error (unknown command, missing or bad option, no command given).
#pragma once

namespace plhost {

// The whole program on its command line: its exit status.
int RunProgram(int argc, char** argv);

}  // namespace plhost
