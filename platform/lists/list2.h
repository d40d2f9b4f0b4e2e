// Parallel name and value lists: two CStrLists whose entries at one position
// form a pair (a slot name and its value as text). The lists are handles the
// caller owns: made by list2_create (or a loader), freed by list2_delete.
// Names compare byte for byte; the first entry of a name is the one used.
#pragma once

#include "platform/export.h"
#include "platform/lists/str_list.h"

// A new empty list, owned by the caller.
PL_EXPORT CStrList* list2_create();
// Frees a list made by list2_create or handed out by a loader; null is ignored.
PL_EXPORT void list2_delete(CStrList* list);
// Number of entries; 0 for null.
PL_EXPORT int list2_length(const CStrList* list);
// Appends a text; 1/0.
PL_EXPORT int list2_append_to_end(CStrList* list, const char* text);

// The value paired with `name` (valid until the values list changes), or null.
PL_EXPORT const char* list2_get_slot_value(const CStrList* names, const CStrList* values, const char* name);
// Sets the value of `name` at its position, or appends the pair; 1/0. A
// values list shorter than the names list is first filled with empty texts.
PL_EXPORT int list2_add_slot_value(CStrList* names, CStrList* values, const char* name, const char* value);
// Sets the value of `name` at its position; 0 (nothing changed) when the
// names list does not hold it. A values list shorter than the names list is
// first filled with empty texts.
PL_EXPORT int list2_modify_slot_value(CStrList* names, CStrList* values, const char* name, const char* value);
// Removes the pair of `name` from both lists; 1, or 0 when there is none.
PL_EXPORT int list2_delete_slot(CStrList* names, CStrList* values, const char* name);
