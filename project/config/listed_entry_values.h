// The holder of the values of an entry of an item set (the facets of the
// entry's slot), for an item opened over an entry its set lists: every write
// (values written or removed, the slot committed or deleted) reaches the
// file only while the set still lists the entry under the name it had when
// the item was opened, looked at within the file's write transaction
// (pl::core::EntryWrite). A write to an entry another process deleted, or
// deleted and replaced, fails and leaves the file alone. The writes of one
// call (all the values a caller hands over, an item's commit) are looked at
// once, under one hold of the write transaction (WhileListed).
#pragma once

#include <string>
#include <string_view>

#include "platform/base/value_slot.h"
#include "project/core/entry_write.h"

namespace pl::config {

class ListedEntryValues final : public CplGenericSlot {
 public:
  // Over the entry's slot, looked for (and made when missing) as `validate`
  // asks, as a plain holder is.
  ListedEntryValues(unsigned long user_instance, const char* file, const char* object, pl::core::ListedEntry entry,
                    int validate);
  // Over the entry's slot, known to be there.
  ListedEntryValues(KnownToExist known, unsigned long user_instance, const char* file, const char* object,
                    pl::core::ListedEntry entry);

  int Commit() override;
  int Delete() override;

  // `write()`, with the transaction held, when the set lists the entry; its
  // writes are not looked at again. 0 when the entry is gone.
  template <typename Write>
  int WhileListed(Write write) {
    const pl::core::EntryWrite look(UserInstance(), FnWithPath(), ObjectName(), entry_);
    if (!look.ok()) return 0;
    ++looked_;
    const int written = write();
    --looked_;
    return written;
  }

 protected:
  pl::Status WriteSlot(std::string_view slot, pl::objstore::SlotValue value) override;
  pl::Status RemoveSlot(std::string_view slot) override;

 private:
  pl::Status Gone() const;
  // Whether a write must look at the list first: not for held values (they
  // reach the file when committed) nor within WhileListed.
  bool MustLook() const { return looked_ == 0 && IsSlotLoaded() == 0; }

  pl::core::ListedEntry entry_;
  int looked_ = 0;
};

}  // namespace pl::config
