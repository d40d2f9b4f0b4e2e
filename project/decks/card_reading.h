// How the card processors read a card list: cards as bytes, carriage
// returns dropped, a column past a card's end read as a blank.
#pragma once

#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "platform/lists/str_list.h"

namespace pl::decks {

// `card` without its carriage returns.
std::string WithoutCarriageReturns(std::string_view card);

// The character at `column` (from 1) of `card`; a blank past its end.
char CardColumn(std::string_view card, int column);

// Calls `read(card, card_number)` for every card of `cards` in order, the
// card at index i numbered start + i, its carriage returns dropped (a card
// without any is passed as it is, uncopied); cards whose number would pass
// the largest int are not read.
template <typename Read>
void ForEachCard(const CStrList& cards, int start, Read read) {
  std::string cleaned;
  const unsigned long count = cards.GetLength();
  for (unsigned long i = 0; i < count; ++i) {
    const char* card = cards.GetTextAt(i);
    if (std::strchr(card, '\r') != nullptr) {
      cleaned = WithoutCarriageReturns(card);
      card = cleaned.c_str();
    }
    const long long number = static_cast<long long>(start) + static_cast<long long>(i);
    if (number > std::numeric_limits<int>::max()) return;
    read(card, static_cast<int>(number));
  }
}

}  // namespace pl::decks
