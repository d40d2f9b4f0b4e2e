// A scenario's project card file read as text, and the export of a card
// file into another specification format.
// The facade's members of the same names hand their arguments to these.
#pragma once

#include "project/core/pl_types.h"

namespace pl::decks {

char* GetProjectCards(const char* project, const char* scenario);
int ExportSpecsFormat(const char* input, const char* output, PL_SPECS_TYPE type, int scramble);

}  // namespace pl::decks
