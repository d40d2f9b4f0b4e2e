// The width of a card and the card numbers of a component deck, shared by
// the card readers and writers, and the model key that begins an item's
// object name.
#pragma once

#include <cstddef>

namespace pl::decks {

// A card holds columns 1 to 319; no field may pass the last.
inline constexpr int kCardColumns = 319;

// A component deck holds the card numbers 0 to 199.
inline constexpr int kMaxComponentCards = 200;

// An item's object name is its model key (four characters of category, ten
// of item type) followed by its name.
inline constexpr std::size_t kModelKeyLength = 14;

}  // namespace pl::decks
