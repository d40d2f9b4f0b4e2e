// Inside the object tree: an item's stored card decks read whole, and the
// cut of a component's deck in front of its installation-bulk cards.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CplProjectObject;

namespace pl::objecttree {

// The deck kept in `slot` ("cards", "__$$__ALL_NB_CARDS_", ...) of the
// item's object; none when there is no deck.
std::optional<std::string> StoredDeck(CplProjectObject& item, const char* slot);

struct SplitDeck {
  std::string own;   // the cards before the first bulk card
  std::string bulk;  // that card and all after it
};
// Cut at the first card that begins with "NB" and a character other than
// "0", or with "JL"; NB0 cards stay with the item's own cards.
SplitDeck SplitBulkCards(std::string_view deck);
bool HasBulkCards(std::string_view deck);

}  // namespace pl::objecttree
