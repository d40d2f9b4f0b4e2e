#include "tools/costengine/deck_cards.h"

#include <unistd.h>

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

std::map<long, long> CardSums(const std::vector<std::string>& lines, const std::map<long, std::string>& names) {
  std::map<std::string_view, long> by_name;
  for (const auto& [reference, name] : names) by_name.emplace(name, reference);
  std::map<long, long> sums;
  long current = 0;
  for (const std::string& line : lines) {
    if (const auto named = by_name.find(LastWord(line)); named != by_name.end()) current = named->second;
    if (current == 0) continue;
    long& sum = sums[current];
    for (const char c : line) sum = (sum + static_cast<unsigned char>(c)) % kSumModulus;
  }
  return sums;
}

}  // namespace pl::costengine
