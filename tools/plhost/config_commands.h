// plhost config: commands on the configuration of a checked-out scenario.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// config item-set --project P --scenario S --class C [--add NAME]
//   [--delete NAME] [--commit]: the item set of class C in the scenario's
//   cache (the standard basis or the schedule). Adds, then deletes the named
//   entries, lists the entries (number and name, in the set's order) and,
//   with --commit, commits the set and prints the deck the commit stored:
//   the set's own deck or that of its family's summary ("Conset Info", ...).
//   Changes need the scenario checked out by this user.
void AddConfigCommands(CLI::App& app, Action& chosen);

}  // namespace plhost
