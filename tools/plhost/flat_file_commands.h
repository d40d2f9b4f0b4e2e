// plhost config flat-file: a specification flat file of a scenario, read and
// written back through its configuration object.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// config flat-file --project P --scenario S --file F [--commit]: loads the
// flat file F of the scenario (a default file name such as "PIPESPEC.DAT" or
// "CURRENCY.DAT", in any case) through the configuration object of its
// class and prints its version, remarks, units card and each entry with its
// card. With --commit the file is written back (the scenario must be
// checked out by this user).
void AddFlatFileCommand(CLI::App& config_group, Action& chosen);

}  // namespace plhost
