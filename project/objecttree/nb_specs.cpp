/*
 * Sorts the lines of a card deck by bulk type and rebuilds the deck around replaced cards. A split
 * cuts the text into lines, gives each non-empty line a type and a number within its run, then
 * appends it to the part before, matching or after the wanted type. Replacing builds on that split
 * and counting on the same numbered lines, while fetching cards walks the raw lines itself. The
 * deck text is the one state kept, so each operation parses it afresh.
 */
#include "project/objecttree/nb_specs.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/path_text.h"

namespace {

constexpr int kNb32 = 4;
constexpr int kJl = 12;
// An NB32 card takes at most this many continuation lines when fetched alone.
constexpr int kNb32ContinuationLines = 2;

// The position gives the type: entry 0 is type 1 and entry 11 is type 12, so the order must agree
// with kCardTypes.
constexpr std::array<const char*, 12> kPrefixes = {"NB1", "NB2", "NB31", "NB32", "NB3", "NB4",
                                                   "NB5", "NB6", "NB7",  "NB8",  "NB9", "JL"};

// The first match decides, so the longer NB3x prefixes come before "NB3";
// NB33 and NB34 (continuations of NB32) have no type of their own.
struct PrefixType {
  const char* prefix;
  int type;
};
constexpr std::array<PrefixType, 14> kCardTypes = {{{"NB1", 1},
                                                    {"NB2", 2},
                                                    {"NB31", 3},
                                                    {"NB32", 4},
                                                    {"NB33", 0},
                                                    {"NB34", 0},
                                                    {"NB3", 5},
                                                    {"NB4", 6},
                                                    {"NB5", 7},
                                                    {"NB6", 8},
                                                    {"NB7", 9},
                                                    {"NB8", 10},
                                                    {"NB9", 11},
                                                    {"JL", 12}}};

bool IsKnownType(int type) { return type >= 1 && type <= static_cast<int>(kPrefixes.size()); }

// The lines are views into the deck text, which must stay alive and unchanged while they are in
// use. A final newline yields one more, empty line.
std::vector<std::string_view> SplitLines(std::string_view deck) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= deck.size()) {
    const std::size_t end = deck.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(deck.substr(start));
      break;
    }
    lines.push_back(deck.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A non-empty line of the deck with its type (an NB32 continuation counts as
// NB32) and the number of its card within the run of its type.
struct CardLine {
  std::string_view text;
  int type = 0;
  int number = 0;
  bool continuation = false;
};

std::vector<CardLine> CardLines(std::string_view deck) {
  std::vector<CardLine> cards;
  bool after_nb32 = false;
  int run_type = 0;
  int number = 0;
  for (const std::string_view line : SplitLines(deck)) {
    if (line.empty()) continue;
    const int own = CplNBSpecs::GetBulkType(std::string(line).c_str());
    // after_nb32 stays set here, so any number of untyped lines can follow one NB32 card. The run
    // goes on as well: NB32 P, NB33 Q, NB32 S get the numbers 1, 1 and 2.
    if (own == 0 && after_nb32) {
      cards.push_back({line, kNb32, number, true});
      continue;
    }
    after_nb32 = own == kNb32;
    // A change of type starts again at 1, so NB1 A, NB1 B, NB2 C are numbered 1, 2, 1.
    number = own != 0 && own == run_type ? number + 1 : 1;
    run_type = own;
    cards.push_back({line, own, own == 0 ? 0 : number, false});
  }
  return cards;
}

enum class Place { kBefore, kMatch, kAfter };

// An index past the end of a run puts the whole run before: with index 3, cards 1 and 2 both
// answer kBefore, and a replacement then goes in behind them.
Place PlaceOf(const CardLine& card, int type, int index) {
  if (card.type == type) {
    if (index <= 0 || card.number == index) return Place::kMatch;
    return card.number < index ? Place::kBefore : Place::kAfter;
  }
  // JL cards come after every other line; wanted, every other line follows them.
  if (type == kJl) return Place::kAfter;
  // Untyped lines have type 0, so they land before every wanted type except JL.
  return card.type < type ? Place::kBefore : Place::kAfter;
}

void AppendLine(CplString& out, std::string_view line) {
  if (out.IsEmpty() == 0) out += '\n';
  out += std::string(line).c_str();
}

}  // namespace

CplNBSpecs::CplNBSpecs(const char* specs) : m_specs(specs) {}

int CplNBSpecs::GetBulkType(const char* card) {
  if (card == nullptr) return 0;
  const std::string_view text(card);
  for (const PrefixType& entry : kCardTypes) {
    const std::string_view prefix(entry.prefix);
    // The length test comes first so that a text shorter than the prefix cannot match. What
    // follows the prefix is ignored: "NB15 A" is type 1 and "NB35 x" is type 5.
    if (text.size() >= prefix.size() && pl::fs::EqualsIgnoreCase(text.substr(0, prefix.size()), prefix)) {
      return entry.type;
    }
  }
  return 0;
}

int CplNBSpecs::GetPrefixStr(int type, CplString& prefix) {
  if (!IsKnownType(type)) return 0;
  prefix = kPrefixes[static_cast<std::size_t>(type - 1)];
  return 1;
}

int CplNBSpecs::SplitNBSpecs(CplString& match, CplString& before, CplString& after, int type, int index) {
  match.Empty();
  before.Empty();
  after.Empty();
  if (!IsKnownType(type)) return 0;
  // The first line is never a continuation, so this start value is replaced before it is used.
  Place card_place = Place::kBefore;
  for (const CardLine& card : CardLines(m_specs.str())) {
    // Continuation lines go where their NB32 card went.
    if (!card.continuation) card_place = PlaceOf(card, type, index);
    CplString& out = card_place == Place::kMatch ? match : card_place == Place::kBefore ? before : after;
    AppendLine(out, card.text);
  }
  return 1;
}

int CplNBSpecs::GetNBSpecs(CplString& cards, int type, int index) {
  CplString before;
  CplString after;
  return SplitNBSpecs(cards, before, after, type, index);
}

int CplNBSpecs::SetNBSpecs(const char* cards, int type, int index) {
  // An unknown type would split into nothing and lose the whole deck.
  if (!IsKnownType(type)) return 0;
  CplString match;
  CplString before;
  CplString after;
  const int split = SplitNBSpecs(match, before, after, type, index);
  // The new deck grows in a separate string, so `cards` may point into the present one. Lines are
  // regrouped around the wanted type: replacing NB1 in "NB2 C", "NB1 A" by "NB1 X" gives "NB1 X",
  // "NB2 C".
  CplString deck = before;
  if (cards != nullptr && *cards != '\0') AppendLine(deck, cards);
  if (after.IsEmpty() == 0) AppendLine(deck, after.str());
  m_specs = deck;
  return split;
}

// Counts over the whole deck, whereas the numbers in CardLines start again with each run.
int CplNBSpecs::GetNumber(int type) {
  if (!IsKnownType(type)) return 0;
  int count = 0;
  for (const CardLine& card : CardLines(m_specs.str())) {
    if (!card.continuation && card.type == type) ++count;
  }
  return count;
}

int CplNBSpecs::GetSpecAt(int index, int type, CplString& card) {
  if (!IsKnownType(type)) return 0;
  card.Empty();
  // The index counts from 0 here, but from 1 in SplitNBSpecs, where 0 means all cards.
  if (index < 0 || index + 1 > GetNumber(type)) return 0;
  const std::vector<std::string> cards = GetAllSpecs(type);
  // Cards after an empty line are counted but not found.
  if (static_cast<std::size_t>(index) < cards.size()) card = cards[static_cast<std::size_t>(index)].c_str();
  return 1;
}

std::vector<std::string> CplNBSpecs::GetAllSpecs(int type) {
  std::vector<std::string> cards;
  if (!IsKnownType(type)) return cards;
  const std::vector<std::string_view> lines = SplitLines(m_specs.str());
  for (std::size_t i = 0; i < lines.size() && !lines[i].empty(); ++i) {
    if (GetBulkType(std::string(lines[i]).c_str()) != type) continue;
    std::string card(lines[i]);
    // Only NB32 enters this loop. The outer loop later meets the lines taken here again and skips
    // them, since their own type is 0.
    for (std::size_t next = i + 1; type == kNb32 && next < lines.size() && next <= i + kNb32ContinuationLines; ++next) {
      if (lines[next].empty() || GetBulkType(std::string(lines[next]).c_str()) != 0) break;
      card += '\n';
      card += lines[next];
    }
    cards.push_back(std::move(card));
  }
  return cards;
}
