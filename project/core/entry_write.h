// Inside the project layer: the write of an entry of a set that another
// process may delete meanwhile. A set (an item set, an installation bulk
// set) lists its entries as the values of one slot of its object, from the
// entry's slot name to the entry's name. An entry is the set's as long as
// that list holds its slot under its name; once another writer deleted it,
// or deleted it and gave its number to a new entry, it is gone, and a writer
// that opened it before must write nothing of it: its slot made again would
// be inherited by the next entry of that number, and a slot of another entry
// is not its own.
#pragma once

#include <string>

#include "project/core/object_file_use.h"

namespace pl::core {

struct ListedEntry {
  std::string list_slot;  // the set's slot that lists its entries
  std::string slot;       // the entry's slot
  std::string name;       // the entry's name when it was opened
};

// While it lives the file holds its write transaction, so that no other
// process deletes the entry between the look and the writes that follow;
// ok() when the file is open for writing and the set still lists the entry.
class EntryWrite {
 public:
  EntryWrite(unsigned long user_instance, const std::string& file, const char* object, const ListedEntry& entry);
  EntryWrite(const EntryWrite&) = delete;
  EntryWrite& operator=(const EntryWrite&) = delete;

  bool ok() const { return listed_; }

 private:
  pl::facade::ObjectFileUse use_;
  bool listed_ = false;
};

}  // namespace pl::core
