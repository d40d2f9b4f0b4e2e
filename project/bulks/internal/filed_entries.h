// Inside the bulks: a set's held entry list kept in step with its file
// before the list is written back whole.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/value_slot.h"
#include "platform/lists/str_list.h"

namespace pl::bulks {

// Entry slot to entry name, in list order.
using EntryPairs = std::vector<std::pair<std::string, std::string>>;

inline EntryPairs EntryPairsOf(CplValueSlot& list) {
  CStrList slots;
  CStrList names;
  EntryPairs pairs;
  if (list.LoadAllSlots(slots, names, 0, 0) == 0) return pairs;
  for (unsigned long i = 0; i < slots.GetLength() && i < names.GetLength(); ++i) {
    pairs.emplace_back(slots.GetTextAt(i), names.GetTextAt(i));
  }
  return pairs;
}

// A set holds its entry list from the moment it read it (`filed`: the list
// as the set last read or wrote it), and writes it back whole. The held list
// becomes the file's list as it stands now, with the changes the caller made
// to the held list since then: a name changed, a pair added or removed. So
// the write keeps what other writers did meanwhile (entries added, deleted,
// deleted and replaced), and a change to an entry gone from the file is
// dropped with the entry rather than bringing it back.
// REQUIRES: the file's write transaction is held, so that nothing changes
// between this read and the write.
inline void TakeFiledEntries(CplValueSlot& set, const EntryPairs& filed) {
  if (set.IsSlotLoaded() == 0) return;
  CplGenericSlot written(set.UserInstance(), set.FnWithPath().c_str(), set.ObjectName(), set.SlotName(), 0);
  EntryPairs now = written.IsValid() != 0 ? EntryPairsOf(written) : EntryPairs();
  const EntryPairs held = EntryPairsOf(set);
  const auto name_in = [](const EntryPairs& pairs, const std::string& slot) -> const std::string* {
    const auto found = std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) { return pair.first == slot; });
    return found != pairs.end() ? &found->second : nullptr;
  };
  for (const auto& pair : held) {
    const std::string* was = name_in(filed, pair.first);
    if (was != nullptr && *was == pair.second) continue;
    auto listed = std::find_if(now.begin(), now.end(), [&](const auto& other) { return other.first == pair.first; });
    if (was == nullptr && listed == now.end()) {
      now.push_back(pair);
    } else if (was != nullptr && listed != now.end() && listed->second == *was) {
      listed->second = pair.second;
    }
  }
  for (const auto& pair : filed) {
    if (name_in(held, pair.first) == nullptr) std::erase(now, pair);
  }
  set.emptySlot();
  for (const auto& [slot, name] : now) set.SetValue(slot.c_str(), name.c_str(), 0);
}

}  // namespace pl::bulks
