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
// config show --project P --scenario S --class C [--object O]: every slot of
//   the template of the configuration object O of class C (the class's own
//   object by default) in the scenario, one a line, with the object's value,
//   the unit the project shows it in, the limits and default in that unit,
//   and the required and hidden flags ("-" where there is none). Read only.
// config bulk: see bulk_commands.h.
// config flat-file: see flat_file_commands.h.
// config set --project P --scenario S --class C [--entry NAME] SLOT=VALUE...:
//   writes the values (as the editors save them, no units) into the
//   configuration object of class C, or with --entry into that entry of the
//   item set of class C (added when new), commits it and prints the cards it
//   stored ("(none)" when there are none). Needs the scenario checked out by
//   this user.
void AddConfigCommands(CLI::App& app, Action& chosen);

}  // namespace plhost
