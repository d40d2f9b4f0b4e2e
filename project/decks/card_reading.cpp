/*
 * Gives card readers text free of carriage returns and a column lookup that answers a blank
 * outside the card.
 */
#include "project/decks/card_reading.h"

#include <algorithm>

namespace pl::decks {

std::string WithoutCarriageReturns(std::string_view card) {
  std::string cleaned(card);
  cleaned.erase(std::remove(cleaned.begin(), cleaned.end(), '\r'), cleaned.end());
  return cleaned;
}

char CardColumn(std::string_view card, int column) {
  // Column 0 would pass the size test alone and index before the card, hence the lower bound.
  return column >= 1 && static_cast<std::size_t>(column) <= card.size() ? card[column - 1] : ' ';
}

}  // namespace pl::decks
