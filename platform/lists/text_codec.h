// The encoding shared by every text form of a list: entries joined by a
// delimiter (one character such as a line feed, or a marker such as "#@!@#").
// An entry that holds a delimiter, or the escape byte itself, carries that
// byte as the escape byte (0x10) and two hex digits; every other text stays
// exactly as it is, so stored lists of plain names and cards read as before.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pl::lists {

inline constexpr char kEscapeByte = '\x10';

// Appends the entry to `out` written so that none of `delimiters` can be
// found in it, nor straddle its end and whatever delimiter follows it.
void AppendEscapedEntry(std::string& out, std::string_view entry, std::span<const std::string_view> delimiters);

// The entry as it was before AppendEscapedEntry; an escape byte not followed by two
// hex digits stays as it stands.
std::string UnescapeEntry(std::string_view encoded);

// One piece of a text cut at several delimiters: the encoded piece and the
// index of the delimiter that ends it (-1 for the last piece).
struct Piece {
  std::string_view text;
  int delimiter = -1;
};

// `text` cut at every occurrence of any of `delimiters`, scanning from the
// left (the earliest delimiter wins). An empty text gives no pieces; a text
// that ends with a delimiter gives an empty last piece.
std::vector<Piece> CutAtDelimiters(std::string_view text, const std::vector<std::string_view>& delimiters);

// The pieces of `text` between occurrences of `delimiter`, still encoded.
// An empty text gives no pieces; a text that ends with the delimiter gives
// no empty last piece (so "a\nb\n" is two lines).
std::vector<std::string_view> SplitEncoded(std::string_view text, std::string_view delimiter);

// Entries encoded and joined by `delimiter`; a final empty entry is marked by
// a closing delimiter, so SplitEncoded gives back exactly the same entries.
std::string JoinEntries(const std::vector<std::string_view>& entries, std::string_view delimiter);

// The decoded entries of a text made by JoinEntries (or of plain text).
std::vector<std::string> SplitEntries(std::string_view text, std::string_view delimiter);

}  // namespace pl::lists
