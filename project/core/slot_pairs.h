// Parallel lists of slot names and values, as sizing results and relation
// upgrades pass them: which entries are reserved (the names an object keeps
// for itself) or blank, and taking such pairs out. The facade's members of
// the same names hand over to these.
#pragma once

#include "platform/lists/str_list.h"

namespace pl::core {

// 1 for a name an object keeps for itself ("ITEM MODEL", "object name",
// "Display Name", "DIRECT COSTS", "cards", "nbcards", "type"), without
// regard to case; 0 otherwise and for an empty name.
int IsReservedEntry(const char* name);
// 1 for a value that is empty, unreadable, a text of blanks, or a list (a
// text of several lines) whose first entry is blank.
int IsBlankValue(const char* value);
// Remove the pairs whose name is reserved, or whose value is blank; 0 when
// a list is missing.
int ClearReservedEntries(CStrList* names, CStrList* values);
int ClearBlankEntries(CStrList* names, CStrList* values);
// Appends to `blank` the name of every pair whose value is blank; 0 when a
// list is missing.
int GetBlankSlots(const CStrList* names, const CStrList* values, CStrList* blank);

}  // namespace pl::core
