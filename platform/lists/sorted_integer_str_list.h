// CSortedIntegerStrList: a CStrList kept in ascending order of the numbers
// its texts begin with (the leading decimal integer: "4005" and "4005 fix"
// are both 4005). Entries with equal numbers keep the order they were added
// in. The number of each entry is kept in its data word as well.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/export.h"
#include "platform/lists/str_list.h"

namespace pl::lists {

// The decimal integer a text begins with, after leading blanks and an
// optional sign, as atol reads it; 0 when it begins with no digit. Values
// beyond the 64-bit range are held at its ends.
PL_EXPORT std::int64_t LeadingInteger(std::string_view text);

}  // namespace pl::lists

class PL_EXPORT CSortedIntegerStrList : public CStrList {
 public:
  // Adds a copy of `text` after every entry whose number is not greater;
  // the position taken, or -1 for a null text.
  long AddSortedByNumber(const char* text);
  // The number of the entry at `index`; 0 past the end.
  std::int64_t NumberAt(unsigned long index) const;
};
