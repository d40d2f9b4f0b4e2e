// The short code of an item for the results database's reference entries:
// the category of the item's model key, which starts its object name (a
// class letter and three category characters, "DCP CENTRIF   P-101" gives
// "CP", "BPIPPIPE      L-1" gives "PIP").
#pragma once

#include "platform/export.h"

// Writes the code (at most size - 1 bytes); 1, or 0 with an empty code when
// the name holds no category.
PL_EXPORT int get_ccp_code(const char* object_name, char* code, int size = 256);
