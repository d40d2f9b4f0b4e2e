// What a walk of card groups learnt of the set entries it committed: the
// entry's number under one slot and its cards as stored. A family commit at
// the end of the walk writes its deck from these rather than opening every
// entry again to read them back.
//
// While a CommittedEntryScope is open, an entry remembered under its set's
// file, set object and entry name stands for that entry as stored; a scope
// is opened only around work in which each remembered entry is written by
// nothing but the code that remembers it again. Outside a scope nothing is
// kept. Single-threaded, as the sets are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pl::config {

struct CommittedEntry {
  // The slot `number` was read from (a name of static storage, as the
  // families' tables hold); the number as an entry reads it there.
  std::string_view number_slot;
  std::optional<double> number;
  // The entry's cards; none when it holds none or only blanks.
  std::optional<std::string> cards;
};

// Keeps the remembered entries while open; scopes nest, the entries go when
// the outermost one closes.
class CommittedEntryScope {
 public:
  CommittedEntryScope();
  CommittedEntryScope(const CommittedEntryScope&) = delete;
  CommittedEntryScope& operator=(const CommittedEntryScope&) = delete;
  ~CommittedEntryScope();
};

bool CommittedEntryScopeOpen();
// Remembers (or replaces) an entry; nothing is kept when no scope is open.
void RememberCommittedEntry(const std::string& file, const std::string& object, const std::string& entry,
                            CommittedEntry facts);
// The remembered entry; null when no scope is open or it was not remembered.
const CommittedEntry* FindCommittedEntry(const std::string& file, const std::string& object, const std::string& entry);

}  // namespace pl::config
