// The width of a card, shared by the card readers and writers.
#pragma once

namespace pl::decks {

// A card holds columns 1 to 319; no field may pass the last.
inline constexpr int kCardColumns = 319;

}  // namespace pl::decks
