// What the writers of old scenario files share: a file held open for
// writing while a writer fills it, and the two layouts they write most:
// plain slots of an object and entries listed by an object.
#pragma once

#include <string>
#include <vector>

#include "platform/status.h"
#include "project/testing/old_scenario.h"

namespace pl::project::testing::old_scenario {

// The entry list and entry slots of an item set in a configuration file.
inline constexpr const char* kEntriesSlot = "__$$__CFG_ENTRIES_SLOTS_";
inline constexpr const char* kEntryPrefix = "__$$__CFG_ENTRY_";

// Opens `file` for writing, making it when missing; closes it, keeping what
// was written, when done.
class WritableFile {
 public:
  explicit WritableFile(std::string file);
  ~WritableFile();
  WritableFile(const WritableFile&) = delete;
  WritableFile& operator=(const WritableFile&) = delete;
  const Status& status() const { return status_; }
  const std::string& name() const { return file_; }

 private:
  std::string file_;
  Status status_;
};

// REQUIRES (both): `file` is open for writing.
// Writes the slots into `object`, made when missing.
Status PutSlots(const std::string& file, const std::string& object, const OldSlots& slots);
// Entries listed by `object` (an area's index sets, an item set): the slot
// `entries_slot` lists the entry slots "<entry_prefix><n>" (n from 1) by
// name, and each entry slot holds the entry's values.
Status WriteListedEntries(const std::string& file, const std::string& object, const char* entries_slot,
                          const char* entry_prefix, const std::vector<OldIndexEntry>& entries);

}  // namespace pl::project::testing::old_scenario
