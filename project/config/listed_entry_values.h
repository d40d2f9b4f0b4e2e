// The holder of the values of an entry of an item set (the facets of the
// entry's slot), for an item opened over an entry its set lists: every write
// (values written or removed, the slot committed or deleted) reaches the
// file only while the set still lists the entry under the name it had when
// the item was opened, looked at within the file's write transaction
// (pl::core::EntryWrite). A write to an entry another process deleted, or
// deleted and replaced, fails and leaves the file alone.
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

 protected:
  pl::Status WriteSlot(std::string_view slot, pl::objstore::SlotValue value) override;
  pl::Status RemoveSlot(std::string_view slot) override;

 private:
  pl::Status Gone() const;

  pl::core::ListedEntry entry_;
};

}  // namespace pl::config
