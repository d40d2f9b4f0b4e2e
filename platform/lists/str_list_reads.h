// The entries that searches of text lists (CStrList::GetIndex) and reads by
// position (CStrList::GetTextAt) have read in this process so far: counted at
// two sizes of an input, it shows how the work on name lists grows with it.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace pl::lists {

PL_EXPORT std::uint64_t StrListReads();

}  // namespace pl::lists
