/*
 * Overwrites fixed columns of a deck held as one string, on its first line beginning with 'Q'.
 * Both functions scan line by line, stop after that line and leave a deck without one unchanged.
 */
#include "project/session/merge_cards.h"

#include <algorithm>

namespace pl::session {
namespace {

// "%-5s" of the number, cut to its five columns, over the line from `at`.
void WriteField(std::string& cards, std::size_t line_end, std::size_t at, const std::string& number) {
  if (at >= line_end) return;
  std::string field = number.substr(0, kQCardNumberWidth);
  field.resize(kQCardNumberWidth, ' ');
  const std::size_t count = std::min(field.size(), line_end - at);
  cards.replace(at, count, field, 0, count);
}

}  // namespace

void RenumberQCard(std::string& cards, const std::string& internal, const std::string& order,
                   const std::string& reference) {
  for (std::size_t start = 0; start < cards.size();) {
    std::size_t end = cards.find('\n', start);
    // A last line without a line end runs to the end of the text.
    if (end == std::string::npos) end = cards.size();
    if (cards[start] == 'Q') {
      // Each write replaces as many characters as it puts in, so `end` holds for all three.
      WriteField(cards, end, start + kQCardInternalAt, internal);
      WriteField(cards, end, start + kQCardOrderAt, order);
      WriteField(cards, end, start + kQCardReferenceAt, reference);
      return;
    }
    start = end + 1;
  }
}

void PlaceOnQCard(std::string& cards, std::size_t at, std::size_t width, const std::string& text) {
  for (std::size_t start = 0; start < cards.size();) {
    std::size_t end = cards.find('\n', start);
    if (end == std::string::npos) end = cards.size();
    if (cards[start] == 'Q') {
      // With `at` 10, `width` 5 and a line of 12 characters, three blanks go in before the line
      // end.
      if (end < start + at + width) {
        cards.insert(end, start + at + width - end, ' ');
        end = start + at + width;
      }
      std::string field = text.substr(0, width);
      field.resize(width, ' ');
      cards.replace(start + at, width, field);
      return;
    }
    start = end + 1;
  }
}

}  // namespace pl::session
