// The entry list of an in-memory item set, parsed once and kept beside the
// text it was parsed from. The set's store stays the one truth: a read hands
// out the parsed pairs only while the stored text is still the text they
// came from, and parses again otherwise, so a write that passes the set's own
// entry calls (a plain SetValue, a cleared store) is never missed. The set's
// own writes keep the pairs in step as they go, so that a walk, a commit or
// a bulk load does not parse the growing list again.
#pragma once

#include <string>
#include <string_view>

#include "platform/lists/str_list_pair.h"

namespace pl::config {

class ParsedEntryList {
 public:
  // The pairs of `stored` (entry slot to entry name), parsed now unless they
  // were parsed from, or kept in step with, this very text.
  const CplStrListPair& Of(const std::string& stored);
  // The list is now `text`, whose pairs are `pairs`.
  void Replace(std::string text, CplStrListPair pairs);
  // `tail` (a pair delimiter and one escaped pair of `slot` and `name`) was
  // appended to the stored list; the pairs follow when they were in step and
  // the append cannot have changed how the earlier text reads.
  void Append(std::string_view tail, const char* slot, const char* name);
  void Forget();

 private:
  bool known_ = false;
  std::string text_;
  CplStrListPair pairs_;
};

// A pair list with the delimiters of entry lists and values blobs.
CplStrListPair EntryListPairs();

}  // namespace pl::config
