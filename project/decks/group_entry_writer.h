// Inside the deck layer: the values one card line writes into one entry of
// a group object, each stored and counted as WriteValueToGroupEntry stores
// and counts it. The entry is made when missing once, at the first value,
// rather than once for every value.
#pragma once

#include <memory>

class CplODB;
class CplValueSlot;

namespace pl::decks {

class GroupEntryWriter {
 public:
  // REQUIRES: `file`, `group` and `entry` outlive the writer.
  GroupEntryWriter(CplODB& file, const char* group, const char* entry);
  GroupEntryWriter(const GroupEntryWriter&) = delete;
  GroupEntryWriter& operator=(const GroupEntryWriter&) = delete;
  ~GroupEntryWriter();

  // `value` right-trimmed unless all blank, under `slot`; null ones are not written.
  void Write(const char* value, const char* slot);

 private:
  CplODB& file_;
  const char* group_;
  const char* entry_;
  std::unique_ptr<CplValueSlot> holder_;
};

}  // namespace pl::decks
