// Sorting a deck's lines into the card groups by their first two characters;
// a line ends at a line feed, a carriage return and a line feed, or a
// carriage return alone.
// Cards are read in pieces of at most 511 characters, the size the deck
// format allows; a longer card line is outside the format. Its pieces are
// gathered as cards of their own, so they never agree with the count of
// whole lines and such a deck does not load (nor is it written back cut).
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/util/text_lines.h"
#include "project/accounts/internal/coa_deck_group.h"

namespace pl::accounts {
namespace {

constexpr std::size_t kPiece = 511;

// Calls `visit` with every line of `text` that begins with `code`, without
// its line ending.
template <typename Visit>
void ForEachGroupLine(std::string_view text, std::string_view code, Visit visit) {
  pl::util::ForEachTextLine(text, [&](std::string_view line) {
    if (line.substr(0, 2) == code) visit(line);
  });
}

// Bytes an editor or a transfer may leave before a card: blanks, tabs and
// other control bytes, DEL, and bytes above it (a byte-order mark, a
// no-break space).
bool IsStrayLeadingByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= 0x20 || byte >= 0x7F;
}

// The first byte of `line` as a reader is told it.
std::string LeadingByteName(std::string_view line) {
  if (line.starts_with("\xEF\xBB\xBF")) return "a UTF-8 byte-order mark (0xEF 0xBB 0xBF)";
  const auto byte = static_cast<unsigned char>(line.front());
  if (byte == ' ') return "a blank";
  if (byte == '\t') return "a tab (0x09)";
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

}  // namespace

std::vector<std::string_view> GroupCards(std::string_view text, std::string_view code) {
  std::vector<std::string_view> cards;
  ForEachGroupLine(text, code, [&cards](std::string_view line) {
    do {
      cards.push_back(line.substr(0, kPiece));
      line.remove_prefix(std::min(line.size(), kPiece));
    } while (!line.empty());
  });
  return cards;
}

std::string GroupLines(std::string_view text, std::string_view code) {
  std::string lines;
  for (const std::string_view card : GroupCards(text, code)) {
    lines.append(card);
    lines += '\n';
  }
  return lines;
}

int CountGroupLines(std::string_view text, std::string_view code) {
  int count = 0;
  ForEachGroupLine(text, code, [&count](std::string_view) { ++count; });
  return count;
}

std::optional<std::size_t> LineBeyondCards(std::string_view text, const std::vector<std::string_view>& codes,
                                           std::size_t limit) {
  std::size_t number = 0;
  std::size_t cards = 0;
  std::optional<std::size_t> beyond;
  pl::util::ForEachTextLine(text, [&](std::string_view line) {
    ++number;
    if (beyond || std::find(codes.begin(), codes.end(), line.substr(0, 2)) == codes.end()) return;
    if (++cards > limit) beyond = number;
  });
  return beyond;
}

std::optional<std::size_t> LineOfDeck(std::string_view text, const char* at) {
  std::size_t number = 0;
  std::optional<std::size_t> found;
  pl::util::ForEachTextLine(text, [&](std::string_view line) {
    ++number;
    if (!found && at >= line.data() && at <= line.data() + line.size()) found = number;
  });
  return found;
}

std::optional<std::string> LineOfDamagedCard(std::string_view text, const std::vector<std::string_view>& codes) {
  std::size_t number = 0;
  std::optional<std::string> found;
  pl::util::ForEachTextLine(text, [&](std::string_view line) {
    ++number;
    if (found) return;
    const std::size_t start =
        static_cast<std::size_t>(std::find_if_not(line.begin(), line.end(), IsStrayLeadingByte) - line.begin());
    // A line that begins with anything but a card code is no card (small
    // letters included); a card code that something stands before is a card
    // the groups would pass over.
    if (start == 0) return;
    const std::string_view code = line.substr(start, 2);
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) return;
    found = "line " + std::to_string(number) + ": " + LeadingByteName(line) +
            " at column 1 stands before the card code \"" + std::string(code) + "\", which begins a card at column 1";
  });
  return found;
}

std::optional<std::size_t> LineOfNoCard(std::string_view text, const std::vector<std::string_view>& codes) {
  std::size_t number = 0;
  std::optional<std::size_t> first;
  bool card = false;
  pl::util::ForEachTextLine(text, [&](std::string_view line) {
    ++number;
    if (card || line.find_first_not_of(" \t") == std::string_view::npos) return;
    if (std::find(codes.begin(), codes.end(), line.substr(0, 2)) != codes.end()) {
      card = true;
    } else if (!first) {
      first = number;
    }
  });
  return card ? std::nullopt : first;
}

}  // namespace pl::accounts
