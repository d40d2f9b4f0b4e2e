// The area deck, which CreateCards writes for an area through the deck
// writers' hook that this part sets: the area's cards written from its own
// slots or from its configuration items.
#pragma once

#include "project/decks/card_writers.h"

class CplValueObject;

namespace pl::decks {

// The area deck; a deck of its cards' decks, each cut to whole cards. Any
// object that is not a valid project area leaves the caller's buffer as it
// was.
DeckResult AreaDeck(CplValueObject& area);

}  // namespace pl::decks
