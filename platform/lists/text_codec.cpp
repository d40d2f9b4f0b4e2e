/*
 * Joins entries into one text and takes such a text apart again. Writing escapes the bytes at
 * which a delimiter could be found; reading has to cut the still encoded text first and decode
 * each piece afterwards, because a decoded piece may contain delimiters. The cutting functions
 * return views into the text they are given, so that text has to outlive the pieces.
 */
#include "platform/lists/text_codec.h"

#include <algorithm>
#include <bitset>

namespace pl::lists {
namespace {

// Takes digits of either case, although AppendEscaped writes upper case only; -1 marks any other
// character.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Writes "#" (0x23) as the escape byte, "2", "3". The unsigned cast keeps bytes from 0x80 up from
// becoming negative indexes into kHex. Delimiters must not be built from the escape byte or these
// digits, or one could turn up inside an escape.
void AppendEscaped(std::string& out, char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto byte = static_cast<unsigned char>(c);
  out += kEscapeByte;
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

// True when a delimiter begins at `rest`, or `rest` is the start of one that
// the following delimiter could complete.
bool DelimiterStartsAt(std::string_view rest, std::span<const std::string_view> delimiters) {
  for (const std::string_view delimiter : delimiters) {
    // Every text starts with the empty text, so an empty delimiter would cause every byte to be
    // escaped.
    if (delimiter.empty()) continue;
    // Near the end of an entry the test turns round: for "a#" the rest "#" is shorter than "#@!@#"
    // but begins it, so it counts as a possible start.
    if (rest.size() >= delimiter.size() ? rest.starts_with(delimiter) : delimiter.starts_with(rest)) return true;
  }
  return false;
}

}  // namespace

void AppendEscapedEntry(std::string& out, std::string_view entry, std::span<const std::string_view> delimiters) {
  // Only the escape byte and bytes that begin a delimiter are escaped: an
  // entry without any stays as it is.
  std::bitset<256> special;
  special.set(static_cast<unsigned char>(kEscapeByte));
  for (const std::string_view delimiter : delimiters) {
    if (!delimiter.empty()) special.set(static_cast<unsigned char>(delimiter.front()));
  }
  // Looking at first bytes is enough, since every position escaped below holds either the escape
  // byte or the first byte of a delimiter.
  if (std::none_of(entry.begin(), entry.end(), [&](char c) { return special[static_cast<unsigned char>(c)]; })) {
    out += entry;
    return;
  }
  out.reserve(out.size() + entry.size());
  for (std::size_t i = 0; i < entry.size(); ++i) {
    // Escaping the first byte is enough to break a delimiter: in "x#@!@#y" only the first "#" is
    // escaped, and "@!@#y" follows as it is.
    if (entry[i] == kEscapeByte || DelimiterStartsAt(entry.substr(i), delimiters)) {
      AppendEscaped(out, entry[i]);
    } else {
      out += entry[i];
    }
  }
}

std::string UnescapeEntry(std::string_view encoded) {
  std::string out;
  out.reserve(encoded.size());
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    // Both digits must lie within the text, so an escape cut off at the end is copied as plain
    // bytes.
    if (encoded[i] == kEscapeByte && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 &&
        HexValue(encoded[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
      // Skips the two digits; the loop's own step passes the escape byte. The decoded byte is not
      // looked at again.
      i += 2;
    } else {
      out += encoded[i];
    }
  }
  return out;
}

// With "=" and ";", "a=1;b" gives "a" ended by 0, "1" ended by 1 and "b" with -1.
std::vector<Piece> CutAtDelimiters(std::string_view text, const std::vector<std::string_view>& delimiters) {
  std::vector<Piece> pieces;
  if (text.empty()) return pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t best = std::string_view::npos;
    int which = -1;
    for (std::size_t d = 0; d < delimiters.size(); ++d) {
      if (delimiters[d].empty()) continue;
      const std::size_t found = text.find(delimiters[d], start);
      // npos is the largest value, so a miss never wins. The strict comparison gives a tie at one
      // position to the delimiter listed first.
      if (found < best) {
        best = found;
        which = static_cast<int>(d);
      }
    }
    if (which < 0) {
      pieces.push_back({text.substr(start), -1});
      return pieces;
    }
    pieces.push_back({text.substr(start, best - start), which});
    start = best + delimiters[static_cast<std::size_t>(which)].size();
  }
}

std::vector<std::string_view> SplitEncoded(std::string_view text, std::string_view delimiter) {
  std::vector<std::string_view> pieces;
  // Searching for an empty delimiter would succeed at `start` without moving on, and the loop
  // below would not end.
  if (delimiter.empty()) {
    if (!text.empty()) pieces.push_back(text);
    return pieces;
  }
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t found = text.find(delimiter, start);
    if (found == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, found - start));
    start = found + delimiter.size();
  }
  return pieces;
}

std::string JoinEntries(const std::vector<std::string_view>& entries, std::string_view delimiter) {
  std::string out;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += delimiter;
    AppendEscapedEntry(out, entries[i], {&delimiter, 1});
  }
  // {"a", ""} joined by a line feed is "a\n" so far, which would read back as "a" alone; the extra
  // delimiter makes it "a\n\n", which splits into both entries.
  if (!entries.empty() && entries.back().empty()) out += delimiter;
  return out;
}

std::vector<std::string> SplitEntries(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> entries;
  for (const std::string_view piece : SplitEncoded(text, delimiter)) entries.push_back(UnescapeEntry(piece));
  return entries;
}

}  // namespace pl::lists
