// Membership in a CStrList answered from an index of its texts, for a loop
// that asks of a long list for each entry it adds to it (a merge checking
// every copied name against the names taken so far). A few lists are
// indexed at a time (a loop may ask of two lists in turn), on the host's one
// thread; a question about yet another list drops the index of the list
// asked about longest ago. An index holds its list as it was at its stamp:
// appends made through AppendIndexed keep it, any other change to the list
// indexes it anew at the next question. A text changed in place through its
// pointer is not seen, as the stamp does not see it.
#pragma once

#include <string_view>

#include "platform/export.h"
#include "platform/lists/str_list.h"

namespace pl::lists {

// Whether `list` holds an entry equal to `text` (as CStrList::IsMember).
PL_EXPORT bool IsMemberIndexed(const CStrList& list, std::string_view text);
// Appends `text` to `list` (as CStrList::Append) and to its index.
PL_EXPORT void AppendIndexed(CStrList& list, const char* text);

}  // namespace pl::lists
