// plhost library: the user cost libraries.
//   library import --eml|--ucl [--metric] TEXT LIBRARY
//                                                  fills a library from its text file
//   library list [--metric] LIBRARY                lists its entries
//   library escalate [--metric] LIBRARY DATE PCT [PCT]
//                                                  restamps its date, scales its costs
//                                                  (a unit cost library's material
//                                                  and labour costs by the two PCT)
//   library place --project P --scenario S --area A --name N --library L --ref-id R
//                 [--metric] [--size X]            places an entry in a checked-out
//                                                  scenario and prints its cards
// LIBRARY is the library's object file (without ".aee"): a path, or a name
// in the installation's library directory of its kind and unit system.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

void AddLibraryCommands(CLI::App& app, Action& chosen);

}  // namespace plhost
