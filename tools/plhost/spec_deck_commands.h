// plhost import specs and plhost deck export-specs: a project's
// specifications in and out as a text specification deck.
#pragma once

#include "tools/plhost/command_line.h"

namespace plhost {

// import specs --project P --scenario S --deck FILE [--update]
//   [--project-cards]: reads the deck into the cached scenario (its areas
//   and items given free names, or with --update met and updated; with
//   --project-cards its project-level cards first), saves the scenario's
//   files and prints "imported FILE". Fails when nothing was imported.
void AddImportSpecsCommand(CLI::App& import_group, Action& chosen);

// deck export-specs --project P --scenario S --deck FILE [--deck-only]:
//   writes the cached scenario as a plain deck FILE of the older generation,
//   first copying the scenario's ".DAT" files beside it unless --deck-only
//   (asking before any is overwritten), and prints "exported FILE". Fails
//   when the scenario cannot be opened or no deck was written.
void AddDeckExportSpecsCommand(CLI::App& deck_group, Action& chosen);

}  // namespace plhost
