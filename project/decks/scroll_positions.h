// Position texts of scroll lists: the letters that order a scroll list's
// entries when they are kept as text ("A" to "Y", then "Z" per 26 places),
// and the entries "#<position>_POS#<code>" built from a list of value codes.
#pragma once

#include <optional>
#include <string>

#include "platform/export.h"
#include "platform/lists/str_list.h"

namespace pl::decks {

// The largest position get_scroll_pos_text serves: its text and terminator
// fill 128 characters.
inline constexpr int kMaxScrollPosition = 3301;

// n / 26 letters "Z", then the (n % 26)-th capital letter when that is not
// 0: 1 "A", 26 "Z", 27 "ZA", 0 "". Nothing for a negative position.
std::optional<std::string> ScrollPositionText(int position);

}  // namespace pl::decks

// Writes the position text into `text` (at most 128 characters with the
// terminator) and returns it; null, writing nothing, for a null buffer or a
// position the text of which does not fit (negative or above 3301).
PL_EXTERN_C PL_EXPORT char* get_scroll_pos_text(int position, char* text);

// When `codes` holds entries: clears both outputs, copies `display_texts`
// into `texts_out` and appends for each code, from position 1, the entry
// "#<position text>_POS#<code>", a code that is empty or all blanks being
// named "__$BLANK_<n>__" (n counting such codes from 1). Nothing happens for
// an empty `codes`.
PL_EXPORT void ConvertScrollRawInfo(CStrList codes, CStrList display_texts, CStrList& entries, CStrList& texts_out);
