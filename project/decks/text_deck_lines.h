// The lines of a text specification deck as its readers take them: the
// deck's text with every line end made a line feed (pl::util::WithLineFeeds),
// cut at line feeds, and every line longer than the reader's piece length
// cut again into pieces of at most that length; each piece is then a card of
// its own, whose first characters tell its kind. An
// empty line is one empty card; the text after the last line feed, when
// there is any, is a last card without a line feed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pl::flatfiles {

class TextDeckLines {
 public:
  // Views `text` (which must outlive the object and hold less than 4 GiB)
  // in pieces of at most `piece_length` characters (at least 1).
  TextDeckLines(std::string_view text, std::size_t piece_length);

  // The longest line's length.
  std::size_t longest_line() const { return longest_line_; }

  std::size_t size() const { return pieces_.size(); }
  // Card i without its line feed; REQUIRES: i < size().
  std::string_view Card(std::size_t i) const { return text_.substr(pieces_[i].begin, pieces_[i].length()); }
  // Card i as a reader of at most the piece length gets it: with its line
  // feed when the piece ends its line and the line has one.
  std::string_view AsRead(std::size_t i) const {
    return text_.substr(pieces_[i].begin, pieces_[i].length() + (pieces_[i].line_feed() ? 1 : 0));
  }

 private:
  // Small, as a deck of many thousand lines has as many pieces.
  struct Piece {
    static constexpr std::uint32_t kLineFeed = 0x80000000u;
    std::uint32_t begin;
    std::uint32_t length_and_feed;
    std::size_t length() const { return length_and_feed & ~kLineFeed; }
    bool line_feed() const { return (length_and_feed & kLineFeed) != 0; }
  };

  std::string_view text_;
  std::vector<Piece> pieces_;
  std::size_t longest_line_ = 0;
};

}  // namespace pl::flatfiles
