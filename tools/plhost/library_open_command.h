// plhost library open FILE: opens an equipment model or unit cost library as
// the program does, which brings a library of an older build up to the
// current one, and prints its build stamp before and after.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

void AddLibraryOpenCommand(CLI::App& library_group, Action& chosen);

}  // namespace plhost
