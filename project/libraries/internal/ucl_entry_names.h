// Inside the unit-cost library items: the name a new entry taken from a
// library or from the user's lists gets, and the slot suffix an entry's
// cards are kept under.
#pragma once

#include <string>

#include "platform/lists/str_list.h"

namespace pl::libraries {

inline constexpr const char* kEntryCardsSuffix = "__$$__LIB_CARDS_";

// The first "Item <k>" that is not among `entries`, k from the number of
// entries plus one and below 999; empty when none is free.
inline std::string FreeEntryName(const CStrList& entries) {
  constexpr int kNameLimit = 999;
  for (int k = static_cast<int>(entries.GetLength()) + 1; k < kNameLimit; ++k) {
    const std::string candidate = "Item " + std::to_string(k);
    if (entries.IsMember(candidate.c_str()) == 0) return candidate;
  }
  return "";
}

}  // namespace pl::libraries
