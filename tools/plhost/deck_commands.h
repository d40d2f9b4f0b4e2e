// plhost deck: commands on estimating input decks.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// deck info DECK [--area N [--component M]]: reads the text specification
//   deck DECK and prints the number of its areas and of each area's
//   components, then the project part, or the cards of area N, or those of
//   component M of area N. Fails when the deck cannot be read or the part
//   asked for does not exist.
void AddDeckCommands(CLI::App& app, Action& chosen);

}  // namespace plhost
