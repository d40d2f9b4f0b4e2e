// The fill cards of an equipment item's deck. A deck leaves out the
// numbered cards that hold nothing, but the item's template numbers its
// cards by position: a fill card, its number in decimal, the item's
// three-character type code (columns 2 to 4 of the second item card,
// blank-padded; none without a second card) and four blanks, takes the
// place of each card left out, so that the cards after it read as the
// numbers they carry.
#pragma once

#include <string>
#include <vector>

namespace pl::decks {

// Inserts the fill cards into `item_cards` (the item cards of a deck, in
// deck order), looking at each card in turn with the one before it:
//   - after a card beginning "Q", "D" or "E" (lead number 4) or "B" (lead
//     number 1), a card numbered above the lead number gets the cards from
//     the lead number up to its own number less one at positions 2, 3, ...
//     (right behind it when it is the second card); once a deck, and only
//     until two numbered cards met;
//   - between two numbered cards, the numbers missing between them;
//   - while the deck holds exactly three cards, a card numbered other than
//     the lead number gets the cards from 4 up to its number less one at
//     positions 2, 3, ....
void InsertFillCards(std::vector<std::string>& item_cards);

}  // namespace pl::decks
