/*
 * Checks a listed entry once, in the constructor, after the file is opened for change; when a step
 * fails, ok() stays false.
 */
#include "project/core/entry_write.h"

#include "platform/base/slot.h"
#include "platform/base/value_slot.h"

namespace pl::core {

EntryWrite::EntryWrite(unsigned long user_instance, const std::string& file, const char* object,
                       const ListedEntry& entry)
    : use_(file, pl::facade::ObjectFileUse::Mode::kChange) {
  if (!use_.ok()) return;
  CplGenericSlot list(CplValueSlot::KnownToExist{}, user_instance, file.c_str(), object, entry.list_slot.c_str());
  CplSlot name;
  CplString text;
  // The names must match exactly, letter case included.
  listed_ = list.GetValue(entry.slot.c_str(), name) != 0 && name.GetValue(text) != 0 && text.str() == entry.name;
}

}  // namespace pl::core
