/*
 * Decodes the card deck through a temporary plain file in the current directory, then reduces the
 * cards of each component to a number from 0 to 999. CardSums settles the owner of every line
 * before it adds anything, because a line can still change owner when the one after it is read.
 */
#include "tools/costengine/deck_cards.h"

#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <string_view>

#include "platform/util/text_lines.h"
#include "project/decks/scrtext.h"

namespace pl::costengine {
namespace {

constexpr const char* kPlainDeck = "STANDIN.DCK";
constexpr long kSumModulus = 1000;

std::string_view LastWord(std::string_view line) {
  const auto end = line.find_last_not_of(" \t\r");
  if (end == std::string_view::npos) return {};
  line = line.substr(0, end + 1);
  const auto blank = line.find_last_of(" \t");
  return blank == std::string_view::npos ? line : line.substr(blank + 1);
}

// A component's first card, and an area's.
bool BeginsComponent(std::string_view line) { return line.starts_with('Q'); }
bool BeginsArea(std::string_view line) { return line.starts_with("U01"); }

}  // namespace

std::vector<std::string> DeckLines(const std::string& card_file) {
  std::vector<std::string> lines;
  if (scrtext_decode_file(card_file.c_str(), kPlainDeck) == 0) {
    std::ifstream plain(kPlainDeck, std::ios::binary);
    for (std::string line; pl::util::ReadTextLine(plain, line);) lines.push_back(line);
  }
  // A failed decoding may have begun the plain copy.
  ::unlink(kPlainDeck);
  return lines;
}

std::map<long, long> CardSums(const std::vector<std::string>& lines,
                              const std::map<long, std::vector<std::string>>& names) {
  // The keys are views into the strings of `names`, which must stay alive meanwhile. emplace keeps
  // the first entry, so a name shared by two components goes to the lower reference number.
  std::map<std::string_view, long> by_name;
  for (const auto& [reference, its_names] : names) {
    for (const std::string& name : its_names) {
      // LastWord gives an empty view for a blank line, so an empty name here would claim every
      // blank line.
      if (!name.empty()) by_name.emplace(name, reference);
    }
  }
  // The component each card belongs to, 0 for none.
  std::vector<long> owners(lines.size(), 0);
  long current = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto named = by_name.find(LastWord(lines[i])); named != by_name.end()) {
      current = named->second;
      // The pass before gave the "Q" card to the preceding component or to none; only its
      // successor's name tells whose it is.
      if (i > 0 && BeginsComponent(lines[i - 1])) owners[i - 1] = current;
    } else if (BeginsArea(lines[i])) {
      current = 0;
    }
    owners[i] = current;
  }
  std::map<long, long> sums;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (owners[i] == 0) continue;
    long& sum = sums[owners[i]];
    // The cast counts bytes above 127 as positive. A sum of 990 and an 'A' (65) give 1055, kept as
    // 55.
    for (const char c : lines[i]) sum = (sum + static_cast<unsigned char>(c)) % kSumModulus;
  }
  return sums;
}

}  // namespace pl::costengine
