// plhost import std and plhost deck explode: project-level cards into a
// scenario's standard basis, and a scenario's areas and components exploded
// again from their stored cards.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// import std --project P --scenario S --deck FILE: imports the project-level
//   cards of the text specification deck FILE into the scenario's standard
//   basis "STD" (grouped, then every group processed into its configuration
//   objects) and prints "SET: N" for each item set of the standard basis
//   that exists, N its number of entries. Fails when the import answers 0.
void AddImportStdCommand(CLI::App& import_group, Action& chosen);

// deck explode --project P --scenario S: explodes the cards of the
//   scenario's areas and components, with the progress lines on standard
//   error, and prints "exploded", or "up to date" when the project was
//   exploded by this build already. Fails when no area with components was
//   exploded.
void AddDeckExplodeCommand(CLI::App& deck_group, Action& chosen);

}  // namespace plhost
