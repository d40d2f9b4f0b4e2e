// The scroll lists of a template's slots, found by the slot's "Scroll
// Pointer" in the lists beside the template objects.
#include <cstdint>
#include <cstdlib>

#include "project/templates/cpl_template.h"

int CplTemplate::IsPileSizeField(const char* slot, int& flag) {
  const long list = SlotNumber(slot, "Scroll Pointer", 0);
  if (list != 1067 && list != 1068) return 0;
  flag = list == 1067 ? 1 : 0;
  return 1;
}

int CplTemplate::IsWireSizeField(const char* slot, int& flag) {
  switch (SlotNumber(slot, "Scroll Pointer", 0)) {
    case 670:
    case 262:
    case 1008:
    case 1009:
      flag = 1;
      return 1;
    case 958:
    case 957:
    case 1010:
    case 1011:
      flag = 0;
      return 1;
    default:
      return 0;
  }
}

int CplTemplate::GetSlotScrollLists(const char* slot, CStrList& values, CStrList& descriptions) {
  values.RemoveAll();
  descriptions.RemoveAll();
  const long list = SlotNumber(slot, "Scroll Pointer", 0);
  if (list == 0 || GetScrollListsByPointer(list, values, descriptions) == 0 || values.GetLength() == 0) {
    values.RemoveAll();
    descriptions.RemoveAll();
    return 0;
  }
  return 1;
}

int CplTemplate::GetSubScrollLists(const char* slot, unsigned int index, CStrList& values) {
  CStrList codes;
  CStrList texts;
  if (GetSlotScrollLists(slot, codes, texts) == 0 || index >= codes.GetLength()) return 0;
  std::uint64_t sub_list = 0;
  codes.GetTextAt(index, &sub_list);
  if (sub_list == 0) return 0;
  const unsigned long before = values.GetLength();
  return GetSubScrollListsByNumber(static_cast<long>(sub_list), values) != 0 && values.GetLength() > before ? 1 : 0;
}
