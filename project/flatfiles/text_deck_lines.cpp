/*
 * Drops the carriage return of each CR LF and cuts a text into pieces of limited length, each
 * marked when a line feed follows it.
 */
#include "project/flatfiles/text_deck_lines.h"

#include <algorithm>

namespace pl::flatfiles {

std::string WithoutCarriageReturns(std::string_view file_content) {
  std::string text;
  text.reserve(file_content.size());
  for (std::size_t i = 0; i < file_content.size(); ++i) {
    // A carriage return with no line feed after it is kept.
    if (file_content[i] == '\r' && i + 1 < file_content.size() && file_content[i + 1] == '\n') continue;
    text += file_content[i];
  }
  return text;
}

TextDeckLines::TextDeckLines(std::string_view text, std::size_t piece_length) : text_(text) {
  // A length of 0 would keep the cutting loop from advancing.
  piece_length = std::max<std::size_t>(piece_length, 1);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t feed = text.find('\n', start);
    const bool line_feed = feed != std::string_view::npos;
    const std::size_t end = line_feed ? feed : text.size();
    // A blank line never enters the loop below, so its empty piece is added here.
    if (end == start) pieces_.push_back({start, 0, line_feed});
    for (std::size_t at = start; at < end; at += piece_length) {
      const std::size_t length = std::min(piece_length, end - at);
      // Only a line's last piece carries the feed: "ABCDE\n" cut at 2 gives AB, CD and E, with the
      // feed on E.
      pieces_.push_back({at, length, line_feed && at + length == end});
    }
    start = end + 1;
  }
}

}  // namespace pl::flatfiles
