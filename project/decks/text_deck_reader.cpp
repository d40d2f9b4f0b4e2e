/*
 * Cuts a deck into its project part, areas and components, and counts them, by walking the cards
 * forward and judging each by its first characters. Nothing is kept between calls, and positions
 * are card indexes, good only for the TextDeckLines they came from. AreasForCounting supplies the
 * starts that CountComponents takes; AreasForCutting supplies the stops that ComponentStarts
 * takes, whose entries go on to ComponentPart. The two chains differ on where an area begins and
 * ends, so their entries are not interchangeable.
 */
#include "project/decks/text_deck_reader.h"

#include <algorithm>

namespace pl::flatfiles {
namespace {

// Tested before a card is added, so the result can pass it by part of one card: at 65,535 bytes a
// further card still goes in whole.
constexpr std::size_t kUnitCardsLimit = 65536;

bool Begins(std::string_view card, std::string_view prefix) { return card.substr(0, prefix.size()) == prefix; }
bool IsRemark(std::string_view card) { return Begins(card, "R"); }
bool IsComponentCard(std::string_view card) { return Begins(card, "Q"); }
bool IsAreaStart(std::string_view card) { return Begins(card, "U01") || Begins(card, "GP1"); }
bool IsAreaEnd(std::string_view card) { return Begins(card, "U10") || Begins(card, "GP2"); }
bool EndsProjectPart(std::string_view card) { return Begins(card, "Q") || Begins(card, "U") || Begins(card, "GP"); }
bool EndsComponent(std::string_view card) {
  return Begins(card, "Q") || Begins(card, "R") || Begins(card, "U") || Begins(card, "G");
}

// A module card with "1" or "2" in column 7 carries two or one further
// lines of its own, whatever they begin with.
std::size_t ModuleCardFollowers(std::string_view card) {
  // Column 7 is index 6, so shorter cards must leave first. The digit is not the number of lines:
  // '1' means two, '2' means one.
  if (!Begins(card, "U11") || card.size() < 7) return 0;
  if (card[6] == '1') return 2;
  if (card[6] == '2') return 1;
  return 0;
}

}  // namespace

bool IsCardWithinArea(std::string_view card_as_read) {
  return !card_as_read.empty() && !IsRemark(card_as_read) && !IsComponentCard(card_as_read) &&
         !IsAreaStart(card_as_read);
}

std::string ProjectPart(const TextDeckLines& cards) {
  std::string part;
  std::string held_remarks;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::string_view card = cards.Card(i);
    // Cards A, R1, R2, U01 give A, R1, R2; with a "Q" card in place of U01 they give A alone.
    if (EndsProjectPart(card)) {
      // An area takes no remark cards: those just before it are the project's.
      if (!IsComponentCard(card)) part += held_remarks;
      return part;
    }
    if (IsRemark(card)) {
      held_remarks += cards.AsRead(i);
      continue;
    }
    part += held_remarks;
    held_remarks.clear();
    part += cards.AsRead(i);
  }
  return part;
}

std::string UnitCards(const TextDeckLines& cards) {
  std::string units;
  for (std::size_t i = 0; i < cards.size() && units.size() < kUnitCardsLimit; ++i) {
    const std::string_view card = cards.Card(i);
    if (EndsProjectPart(card)) break;
    if (Begins(card, "M1") || Begins(card, "M2")) units += cards.AsRead(i);
  }
  return units;
}

std::string AreaPart(const TextDeckLines& cards, int area) {
  std::string part;
  int counted = 0;
  bool open = false;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::string_view card = cards.Card(i);
    if (open) {
      // Must come before the next test, which would take a remark for the area's end.
      if (IsRemark(card)) continue;
      if (IsAreaStart(card) || !IsCardWithinArea(cards.AsRead(i))) break;
      part += cards.AsRead(i);
      continue;
    }
    // The count moves on start cards only, by the short circuit; an `area` below 1 is never
    // reached and gives an empty part.
    if (IsAreaStart(card) && ++counted == area) {
      open = true;
      part += cards.AsRead(i);
    }
  }
  return part;
}

std::vector<std::size_t> AreasForCounting(const TextDeckLines& cards) {
  std::vector<std::size_t> areas;
  std::size_t i = 0;
  while (i < cards.size()) {
    if (!IsAreaStart(cards.Card(i++))) continue;
    std::size_t start = cards.size();
    // The card that ends the area's cards is read and not looked at again.
    while (i < cards.size()) {
      const std::size_t at = i++;
      if (IsAreaEnd(cards.Card(at))) {
        // i already stands one past the closing card: U01, A, U10, Q at 0 to 3 give 3.
        start = i;
        break;
      }
      if (!IsCardWithinArea(cards.AsRead(at))) {
        start = at;
        break;
      }
    }
    areas.push_back(start);
  }
  return areas;
}

int CountComponents(const TextDeckLines& cards, std::size_t start) {
  int count = 0;
  bool in_component = false;
  bool in_body = false;
  std::size_t i = start;
  while (i < cards.size()) {
    const std::string_view card = cards.Card(i++);
    // Must precede the "U" test below, or a "U11" card with lines of its own would end the count.
    if (const std::size_t followers = ModuleCardFollowers(card); followers > 0) {
      i = std::min(cards.size(), i + followers);
      in_body = in_component;
      continue;
    }
    if (IsRemark(card) || IsComponentCard(card)) {
      // Remark and "Q" cards directly after a component's first card are
      // still its own.
      if (!in_component || in_body) {
        // For R, Q, body, Q the count is two: the first "Q" finds in_body false, the second finds
        // it true.
        ++count;
        in_component = true;
        in_body = false;
      }
      continue;
    }
    if (Begins(card, "U") || Begins(card, "G")) break;
    in_body = in_component;
  }
  return count;
}

std::vector<std::size_t> AreasForCutting(const TextDeckLines& cards) {
  std::vector<std::size_t> areas;
  std::size_t i = 0;
  for (;;) {
    bool found = false;
    while (i < cards.size() && !found) {
      const std::string_view card = cards.Card(i++);
      // Any "U" card opens an area here, not just "U01", so the areas to cut can outnumber those
      // counted.
      found = Begins(card, "U") || Begins(card, "GP");
    }
    if (!found) return areas;
    std::size_t current = cards.size();
    while (i < cards.size()) {
      const std::size_t at = i++;
      if (!IsCardWithinArea(cards.AsRead(at))) {
        current = at;
        break;
      }
    }
    areas.push_back(current);
  }
}

std::vector<std::size_t> ComponentStarts(const TextDeckLines& cards, std::size_t current) {
  if (current >= cards.size() || !(IsRemark(cards.Card(current)) || IsComponentCard(cards.Card(current)))) return {};
  std::vector<std::size_t> starts{current};
  std::size_t i = current + 1;
  while (i < cards.size()) {
    // Passes the component's own "Q" card, which the search below would otherwise take for the
    // start of the next component.
    if (IsRemark(cards.Card(current))) {
      while (i < cards.size()) {
        if (IsComponentCard(cards.Card(i++))) break;
      }
    }
    bool found = false;
    while (i < cards.size() && !found) found = EndsComponent(cards.Card(i++));
    if (!found) break;
    current = i - 1;
    const std::string_view card = cards.Card(current);
    if (!IsRemark(card) && !IsComponentCard(card)) break;
    starts.push_back(current);
  }
  return starts;
}

std::string ComponentPart(const TextDeckLines& cards, std::size_t first) {
  std::string part;
  const auto append = [&part](std::string_view card) {
    // Card() leaves out the line feed, so each piece gets its own: a line of 600 characters cut at
    // 511 comes out as two lines, of 511 and 89.
    part += card;
    part += '\n';
  };
  append(cards.Card(first));
  std::size_t i = first + 1;
  if (IsRemark(cards.Card(first))) {
    while (i < cards.size() && IsRemark(cards.Card(i))) append(cards.Card(i++));
    if (i < cards.size() && IsComponentCard(cards.Card(i))) append(cards.Card(i++));
  }
  for (; i < cards.size() && !EndsComponent(cards.Card(i)); ++i) {
    if (!cards.Card(i).empty()) append(cards.Card(i));
  }
  return part;
}

}  // namespace pl::flatfiles
