/*
 * Builds the letter texts that stand for scroll positions, serves them through a caller's
 * character buffer, and joins them with value codes into list entries.
 */
#include "project/decks/scroll_positions.h"

#include <cstring>

namespace pl::decks {

std::optional<std::string> ScrollPositionText(int position) {
  if (position < 0) return std::nullopt;
  // Position 53 gives two "Z" and then "A", as 53 is 2 * 26 + 1; position 52 has no remainder and
  // stays "ZZ".
  std::string text(static_cast<std::size_t>(position / 26), 'Z');
  if (position % 26 != 0) text += static_cast<char>('A' + position % 26 - 1);
  return text;
}

}  // namespace pl::decks

char* get_scroll_pos_text(int position, char* text) {
  if (text == nullptr || position > pl::decks::kMaxScrollPosition) return nullptr;
  const std::optional<std::string> found = pl::decks::ScrollPositionText(position);
  if (!found) return nullptr;
  std::memcpy(text, found->c_str(), found->size() + 1);
  return text;
}

void ConvertScrollRawInfo(CStrList codes, CStrList display_texts, CStrList& entries, CStrList& texts_out) {
  if (codes.GetLength() == 0) return;
  entries.RemoveAll();
  texts_out = display_texts;
  int blanks = 0;
  for (unsigned long i = 0; i < codes.GetLength(); ++i) {
    std::string code = codes.GetTextAt(i);
    // An empty code also finds no non-blank character, so it shares the count with all-blank ones.
    if (code.find_first_not_of(' ') == std::string::npos) code = "__$BLANK_" + std::to_string(++blanks) + "__";
    const std::string position = *pl::decks::ScrollPositionText(static_cast<int>(i + 1));
    entries.Append(("#" + position + "_POS#" + code).c_str());
  }
}
