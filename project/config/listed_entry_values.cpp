/*
 * Guards writes to one entry's slot by building an EntryWrite before passing the write to
 * CplGenericSlot. A lone write or removal takes its own look, while WhileListed raises looked_ so
 * that overrides reached from inside it go straight to the base. Held values skip the look until
 * Commit writes them out.
 */
#include "project/config/listed_entry_values.h"

#include <utility>

#include "platform/objstore/load_error.h"

namespace pl::config {

using pl::core::EntryWrite;

// The base is built before entry_, so entry.slot is still intact when it is read here; the move
// comes afterwards.
ListedEntryValues::ListedEntryValues(unsigned long user_instance, const char* file, const char* object,
                                     pl::core::ListedEntry entry, int validate)
    : CplGenericSlot(user_instance, file, object, entry.slot.c_str(), validate), entry_(std::move(entry)) {}

ListedEntryValues::ListedEntryValues(KnownToExist known, unsigned long user_instance, const char* file,
                                     const char* object, pl::core::ListedEntry entry)
    : CplGenericSlot(known, user_instance, file, object, entry.slot.c_str()), entry_(std::move(entry)) {}

pl::Status ListedEntryValues::Gone() const {
  return pl::objstore::Failure(pl::objstore::LoadError::kNoSlot,
                               "the entry \"" + entry_.name + "\" is no longer in its set");
}

int ListedEntryValues::Commit() {
  // Held values are written under the look; the commit itself writes
  // nothing (and commits only a file that is open, as ever).
  if (WhileListed([this] { return Process(); }) == 0) return 0;
  // Reached only when Process gave nonzero; a 0 means either that the entry is gone or that
  // Process itself gave 0.
  return CplValueObject::Commit();
}

int ListedEntryValues::Delete() {
  if (looked_ > 0) return CplGenericSlot::Delete();
  return WhileListed([this] { return CplGenericSlot::Delete(); });
}

pl::Status ListedEntryValues::WriteSlot(std::string_view slot, pl::objstore::SlotValue value) {
  if (!MustLook()) return CplGenericSlot::WriteSlot(slot, std::move(value));
  // The named local lives until the return expression is evaluated, so the base write runs while
  // the look is held.
  const EntryWrite look(UserInstance(), FnWithPath(), ObjectName(), entry_);
  return look.ok() ? CplGenericSlot::WriteSlot(slot, std::move(value)) : Gone();
}

pl::Status ListedEntryValues::RemoveSlot(std::string_view slot) {
  if (!MustLook()) return CplGenericSlot::RemoveSlot(slot);
  const EntryWrite look(UserInstance(), FnWithPath(), ObjectName(), entry_);
  return look.ok() ? CplGenericSlot::RemoveSlot(slot) : Gone();
}

}  // namespace pl::config
