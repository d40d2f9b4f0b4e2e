// Inside the bulks: a set's held entry list kept in step with its file
// before the list is written back whole.
#pragma once

#include "platform/base/value_slot.h"
#include "platform/lists/str_list.h"

namespace pl::bulks {

// A set holds its entry list from the moment it was read, and writes it back
// whole. The entries the file lists and the held list lacks (another writer
// added them since) join the held list, so that the write keeps them; held
// entries, names changed but not written among them, stay as they are.
// REQUIRES: the file's write transaction is held, so that nothing is added
// between this read and the write.
inline void TakeEntriesAddedElsewhere(CplValueSlot& set) {
  if (set.IsSlotLoaded() == 0) return;
  CplGenericSlot written(set.UserInstance(), set.FnWithPath().c_str(), set.ObjectName(), set.SlotName(), 0);
  CStrList slots;
  CStrList names;
  if (written.IsValid() == 0 || written.LoadAllSlots(slots, names, 0, 0) == 0) return;
  CStrList held_slots;
  CStrList held_names;
  set.LoadAllSlots(held_slots, held_names, 0, 0);
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    if (held_slots.IsMember(slots.GetTextAt(i)) == 0) set.SetValue(slots.GetTextAt(i), names.GetTextAt(i), 0);
  }
}

}  // namespace pl::bulks
