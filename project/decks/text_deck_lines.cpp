/*
 * Cuts a text into lines and each line into pieces of limited length, recording a piece as offset
 * and length with a line-feed flag.
 */
#include "project/decks/text_deck_lines.h"

#include <algorithm>

namespace pl::flatfiles {

TextDeckLines::TextDeckLines(std::string_view text, std::size_t piece_length) : text_(text) {
  // A length of 0 would keep the loop over a line from advancing.
  piece_length = std::max<std::size_t>(piece_length, 1);
  pieces_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t feed = text.find('\n', start);
    const bool line_feed = feed != std::string_view::npos;
    const std::size_t end = line_feed ? feed : text.size();
    longest_line_ = std::max(longest_line_, end - start);
    const auto piece = [line_feed](std::size_t begin, std::size_t length, bool ends_line) {
      return Piece{static_cast<std::uint32_t>(begin),
                   static_cast<std::uint32_t>(length) | (line_feed && ends_line ? Piece::kLineFeed : 0u)};
    };
    // The loop below makes no piece for an empty line.
    if (end == start) pieces_.push_back(piece(start, 0, true));
    // With a length of 4, a line of ten characters gives 4, 4 and 2, and only the last can carry
    // the flag.
    for (std::size_t at = start; at < end; at += piece_length) {
      const std::size_t length = std::min(piece_length, end - at);
      pieces_.push_back(piece(at, length, at + length == end));
    }
    start = end + 1;
  }
}

}  // namespace pl::flatfiles
