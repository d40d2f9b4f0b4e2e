// Text work on card decks that the project layer shares: a component's whole
// deck with its bulk cards, remark cards dropped, unfilled fields, the item
// name and model key of the first card, and the cut in front of the bulk
// cards. Decks of any length are handled whole.
#include "project/decks/card_texts.h"

#include <memory>
#include <string>
#include <string_view>

#include "platform/util/string_lib.h"
#include "project/core/buffers.h"
#include "project/decks/card_pieces.h"
#include "project/decks/object_cards.h"

namespace {

using pl::decks::ColumnSpan;
using pl::facade::SplitCards;

// Short cards are padded to this width before columns are cut from them, because substr throws
// when its start lies past the end.
constexpr std::size_t kPaddedCardWidth = 80;
// GetCardName looks at no more of a deck than this.
constexpr std::size_t kCardNameDeckLimit = 65535;

// Lets unique_ptr release a deck through CplStringLib::Free on every way out of a function.
struct FreeDeck {
  void operator()(char* deck) const { CplStringLib::Free(deck); }
};
using OwnedDeck = std::unique_ptr<char, FreeDeck>;

// A null deck reads as empty, so callers need no separate test. The view borrows the deck's memory
// and must not outlive it.
std::string_view TextOf(const OwnedDeck& deck) { return deck ? std::string_view(deck.get()) : std::string_view(); }

void TrimRight(std::string& text) {
  const std::size_t end = text.find_last_not_of(" \t\r\n\f\v");
  // Text of nothing but white space has no last character to keep, so it is erased from 0 and ends
  // up empty.
  text.erase(end == std::string::npos ? 0 : end + 1);
}

std::string TrimmedRight(std::string_view text) {
  std::string copy(text);
  TrimRight(copy);
  return copy;
}

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Empty cards drop out along with the remarks. The newline goes in front of each kept card but the
// first, so the cards R1, C1, an empty one and C2 become "C1\nC2" with no newline at the end.
std::string WithoutRemarks(std::string_view deck) {
  std::string kept;
  for (std::string_view card : SplitCards(deck)) {
    if (card.empty() || card[0] == 'R') continue;
    if (!kept.empty()) kept += '\n';
    kept += card;
  }
  return kept;
}

// Columns `first` to `last` (from 1) of a card padded to full width.
std::string_view Columns(std::string_view card, std::size_t first, std::size_t last) {
  // Both ends are included: columns 21 to 30 are 10 characters from offset 20.
  return card.substr(first - 1, last - first + 1);
}

// The code can hold text that is not on the card, such as "Pipeline" or the "SD  " prefix;
// code_columns lists only what was really taken from it.
struct CardName {
  std::size_t first = 0;
  std::size_t last = 0;
  std::string code;
  // The columns the code is taken from.
  std::vector<ColumnSpan> code_columns;
};

// Where the item name stands on the first card of a deck, and its code.
bool NameOfCard(std::string_view card, CardName& name) {
  // A card longer than the width stays whole; the size test keeps the unsigned subtraction from
  // wrapping round.
  const std::string padded =
      std::string(card) + std::string(card.size() < kPaddedCardWidth ? kPaddedCardWidth - card.size() : 0, ' ');
  const std::string_view c(padded);
  const auto set = [&](std::size_t first, std::size_t last, std::string code, std::vector<ColumnSpan> code_columns) {
    name = {first, last, std::move(code), std::move(code_columns)};
    return true;
  };
  // The first matching prefix wins, so the order counts: "BLD" must be tested before "B", or its
  // code would come from columns 21 to 30 instead of 12 to 17.
  if (StartsWith(c, "U")) return set(10, 41, "", {});
  if (StartsWith(c, "G")) return set(6, 38, "Pipeline", {});
  if (StartsWith(c, "D") || StartsWith(c, "E")) {
    return set(56, 80, std::string(Columns(c, 1, 4)) + std::string(Columns(c, 21, 30)), {{1, 4}, {21, 30}});
  }
  if (StartsWith(c, "PC")) return set(57, 80, std::string(Columns(c, 1, 4)), {{1, 4}});
  if (StartsWith(c, "BLD")) {
    return set(57, 80, std::string(Columns(c, 1, 4)) + std::string(Columns(c, 12, 17)), {{1, 4}, {12, 17}});
  }
  if (StartsWith(c, "B")) {
    return set(56, 80, std::string(Columns(c, 1, 4)) + std::string(Columns(c, 21, 30)), {{1, 4}, {21, 30}});
  }
  // The fixed four-character prefix plus columns 33 to 42 gives 14 characters, as long as the
  // codes of the "D", "E" and "B" cards.
  if (StartsWith(c, "SD")) return set(9, 32, "SD  " + std::string(Columns(c, 33, 42)), {{33, 42}});
  if (StartsWith(c, "C")) return set(57, 80, std::string(Columns(c, 1, 4)), {{1, 4}});
  if (StartsWith(c, "LIB")) return set(57, 80, std::string(Columns(c, 1, 4)), {{1, 4}});
  if (StartsWith(c, "Y")) return set(56, 80, std::string(Columns(c, 1, 4)), {{1, 4}});
  return false;
}

}  // namespace

// Returns a new copy of the joined deck, or null when the object has no cards of its own, even if
// bulk cards exist.
char* pl::decks::GetObjectandNBCards(const char* file, const char* object) {
  const OwnedDeck cards(pl::decks::GetObjectCards(file, object));
  const OwnedDeck bulk(pl::decks::GetObjectNBCards(file, object));
  const OwnedDeck derived(pl::decks::GetObjectCardsForSlot(file, object, "__$$__NB_BASED_CARDS_"));
  std::string deck(TextOf(cards));
  // The derived cards are added only when there are bulk cards too, and stand in front of them.
  if (!deck.empty() && !TextOf(bulk).empty()) {
    if (!TextOf(derived).empty()) {
      // Trailing white space goes before each join, so the newline added next does not leave an
      // empty card at the seam.
      TrimRight(deck);
      deck += '\n';
      deck += TextOf(derived);
    }
    TrimRight(deck);
    deck += '\n';
    deck += TextOf(bulk);
  }
  return deck.empty() ? nullptr : CplStringLib::Duplicate(deck.c_str());
}

char* pl::decks::GetNonRemarksCards(const char* deck) {
  if (deck == nullptr || *deck == '\0') return nullptr;
  return CplStringLib::Duplicate(WithoutRemarks(deck).c_str());
}

// Any '?' in the text examined makes the deck incomplete, and so does a null or empty deck. With
// non_remarks_only, a '?' on a remark card does not count.
int pl::decks::IsComponentCardComplete(const char* deck, bool non_remarks_only) {
  if (deck == nullptr || *deck == '\0') return 0;
  const std::string text = non_remarks_only ? WithoutRemarks(deck) : std::string(deck);
  return text.find('?') == std::string::npos ? 1 : 0;
}

std::optional<std::pair<std::size_t, std::size_t>> pl::decks::ItemNameColumns(std::string_view first_card) {
  CardName found;
  if (!NameOfCard(first_card, found)) return std::nullopt;
  return std::make_pair(found.first, found.last);
}

// The item name's span comes last, after those of the code: a "D" card gives {1, 4}, {21, 30},
// {56, 80}. "U" and "G" cards give the name's span alone.
std::vector<pl::decks::ColumnSpan> pl::decks::NameAndCodeColumns(std::string_view first_card) {
  CardName found;
  if (!NameOfCard(first_card, found)) return {};
  std::vector<ColumnSpan> columns = std::move(found.code_columns);
  columns.emplace_back(found.first, found.last);
  return columns;
}

// "YABC" gives "ABC"; a code that does not start with "Y" gives an empty string.
std::string pl::decks::EquipmentClassOfCode(std::string_view code) {
  return code.starts_with("Y") ? std::string(code.substr(1)) : std::string();
}

// Names the first card after the leading "R" and "Q" cards. If there is none or its prefix is
// unknown, the outputs become empty strings and the result is 0; with a null deck or name nothing
// is written. `code` may be null.
int pl::decks::GetCardName(char* deck, char* name, char* code) {
  if (deck == nullptr || name == nullptr) return 0;
  const std::string_view text = pl::facade::BoundedText(deck, kCardNameDeckLimit);
  const std::vector<std::string_view> cards = SplitCards(text);
  std::size_t first = 0;
  // An empty card ends the skipping; padded to blanks it matches no prefix, so the deck then has
  // no name.
  while (first < cards.size() && !cards[first].empty() && (cards[first][0] == 'R' || cards[first][0] == 'Q')) {
    ++first;
  }
  CardName found;
  if (first == cards.size() || !NameOfCard(cards[first], found)) {
    name[0] = '\0';
    if (code != nullptr) code[0] = '\0';
    return 0;
  }
  const std::string_view card = cards[first];
  // The name is cut from the unpadded card, so one that ends before the name's first column needs
  // this test: 40 characters with a name from 57 give an empty name.
  const std::string_view columns =
      found.first <= card.size() ? card.substr(found.first - 1, found.last - found.first + 1) : std::string_view();
  pl::facade::CopyOut(TrimmedRight(columns), name, pl::facade::kShortTextBufferSize);
  if (code != nullptr) pl::facade::CopyOut(TrimmedRight(found.code), code, pl::facade::kShortTextBufferSize);
  return 1;
}

// Cuts the deck at the first bulk or "JL" card, which opens the tail: "C1\nNB1" gives "C1" and
// "NB1", and the newline between them goes to neither.
int pl::decks::SplitNBCards(char* deck, char* head, char* tail) {
  if (deck == nullptr || head == nullptr || tail == nullptr) return 0;
  // Working on a copy keeps the split right even when `head` or `tail` is the deck's own buffer.
  const std::string text(deck);
  std::string front;
  std::size_t position = 0;
  while (position < text.size()) {
    std::size_t end = text.find('\n', position);
    if (end == std::string::npos) end = text.size();
    const std::string_view card = std::string_view(text).substr(position, end - position);
    // "NB" alone and "NB5" count as bulk cards, "NB0" does not.
    const bool bulk = StartsWith(card, "NB") && (card.size() < 3 || card[2] != '0');
    if (bulk || StartsWith(card, "JL")) break;
    front.append(card);
    front += '\n';
    position = end < text.size() ? end + 1 : end;
  }
  // Takes off the newline added after the last head card. The test is needed because front is
  // empty when the deck opens with a bulk card.
  if (!front.empty()) front.pop_back();
  // Both buffers hold at least the whole deck, as callers are told.
  front.copy(head, front.size());
  head[front.size()] = '\0';
  // If no card stopped the loop, position equals the text's size and the tail is empty.
  const std::string rest = text.substr(position);
  rest.copy(tail, rest.size());
  tail[rest.size()] = '\0';
  return 1;
}
