/*
 * Closes gaps in an equipment deck's card numbering by inserting placeholder cards into the
 * caller's vector. One forward pass compares each card's first character with that of the card
 * before it, while a lead number and a pending flag carry state between steps. The type code is
 * taken before the first insertion.
 */
#include "project/decks/equip_fill_cards.h"

#include <cstddef>
#include <iterator>

#include "project/decks/card_reading.h"

namespace pl::decks {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number a card carries in its first column; -1 when it carries none.
int NumberOf(const std::string& card) { return !card.empty() && IsDigit(card[0]) ? card[0] - '0' : -1; }

// Number 4 with code "PMP" gives "4PMP" and four blanks.
std::string FillCard(int number, const std::string& type_code) { return std::to_string(number) + type_code + "    "; }

// Inserts the fill cards numbered `first` to `last` at `position` onwards.
void InsertFills(std::vector<std::string>& cards, std::size_t position, int first, int last,
                 const std::string& type_code) {
  for (int number = first; number <= last; ++number) {
    // The iterator is made anew each time because an insertion may reallocate the vector.
    const auto at = cards.begin() + static_cast<std::ptrdiff_t>(position++);
    cards.insert(at, FillCard(number, type_code));
  }
}

std::string TypeCodeOf(const std::vector<std::string>& cards) {
  if (cards.size() < 2) return {};
  const std::string& second = cards[1];
  return {CardColumn(second, 2), CardColumn(second, 3), CardColumn(second, 4)};
}

}  // namespace

void InsertFillCards(std::vector<std::string>& item_cards) {
  const std::string type_code = TypeCodeOf(item_cards);
  int lead = 4;
  bool lead_fill_pending = true;
  std::size_t i = 0;
  while (i < item_cards.size()) {
    const int number = NumberOf(item_cards[i]);
    if (i > 0 && !item_cards[i - 1].empty() && !item_cards[i].empty()) {
      const char before = item_cards[i - 1][0];
      if (before == 'Q' || before == 'D' || before == 'E' || before == 'B') {
        lead = before == 'B' ? 1 : 4;
        // With "B" second and "3" third, cards 1 and 2 go in at positions 2 and 3.
        if (lead_fill_pending && number > lead) {
          InsertFills(item_cards, 2, lead, number - 1, type_code);
          lead_fill_pending = false;
        }
      } else {
        const int previous = IsDigit(before) ? before - '0' : 0;
        if (number < 1 || previous < 1) {
          ++i;
          continue;
        }
        lead_fill_pending = false;
        if (number > previous + 1) {
          // The first card inserted is looked at next.
          InsertFills(item_cards, i, previous + 1, number - 1, type_code);
          // This ends: after 2 and 5, cards 3 and 4 go in, and 3 directly follows 2.
          continue;
        }
      }
    }
    // The range from 4 is empty unless the number is above 4.
    if (item_cards.size() == 3 && number != -1 && number != lead) {
      InsertFills(item_cards, 2, 4, number - 1, type_code);
    }
    ++i;
  }
}

}  // namespace pl::decks
