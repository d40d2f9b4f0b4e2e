// Sorting a deck's lines into the card groups by their first two characters.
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

#include "project/accounts/internal/coa_deck_group.h"

namespace pl::accounts {
namespace {

constexpr std::size_t kPiece = 511;

// Calls `visit` with every line of `text` that begins with `code`, without
// its line ending.
template <typename Visit>
void ForEachGroupLine(std::string_view text, std::string_view code, Visit visit) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.substr(0, 2) == code) visit(line);
  }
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
  std::size_t line = 0;
  std::size_t cards = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    const std::string_view code = text.substr(0, std::min<std::size_t>(2, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (std::find(codes.begin(), codes.end(), code) != codes.end() && ++cards > limit) return line;
  }
  return std::nullopt;
}

}  // namespace pl::accounts
