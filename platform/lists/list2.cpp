/*
 * Keeps a slot table in two lists by looking a name up in the first and using its position in the
 * second; a lookup or change through a null list gives 0 or null.
 */
#include "platform/lists/list2.h"

CStrList* list2_create() { return new CStrList(); }

void list2_delete(CStrList* list) { delete list; }

int list2_length(const CStrList* list) { return list ? static_cast<int>(list->GetLength()) : 0; }

int list2_append_to_end(CStrList* list, const char* text) { return list ? list->Append(text, 0) : 0; }

const char* list2_get_slot_value(const CStrList* names, const CStrList* values, const char* name) {
  if (!names || !values) return nullptr;
  const long index = names->GetIndex(name);
  return index < 0 ? nullptr : values->GetTextAt(static_cast<unsigned long>(index));
}

int list2_add_slot_value(CStrList* names, CStrList* values, const char* name, const char* value) {
  // With one list in both roles the value would overwrite a name, so that is refused.
  if (!names || !values || !name || !value || names == values) return 0;
  long index = names->GetIndex(name);
  if (index < 0) {
    names->Append(name, 0);
    index = static_cast<long>(names->GetLength()) - 1;
  }
  // The position must exist before SetAt. With three names, one value and a new name, the position
  // is 3 and the values grow to four entries.
  const auto position = static_cast<unsigned long>(index);
  while (values->GetLength() <= position) values->Append("", 0);
  return values->SetAt(position, value);
}

int list2_modify_slot_value(CStrList* names, CStrList* values, const char* name, const char* value) {
  if (!names || !values || !name || !value || names == values || names->GetIndex(name) < 0) return 0;
  return list2_add_slot_value(names, values, name, value);
}

int list2_delete_slot(CStrList* names, CStrList* values, const char* name) {
  if (!names || !values || names == values) return 0;
  const long index = names->GetIndex(name);
  if (index < 0) return 0;
  names->RemoveAt(static_cast<unsigned long>(index));
  // The values list may be shorter than the position; the result does not depend on this removal.
  values->RemoveAt(static_cast<unsigned long>(index));
  return 1;
}
