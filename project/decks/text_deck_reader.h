// The cutting and counting rules of a text specification deck, over its
// cards (text_deck_lines.h). Each function walks the cards from the start
// the way the deck's readers always have, so a deck whose cards do not
// follow the grammar is cut and counted the same as before: a remark card
// goes with the component that follows it, or, before an area, with the
// project part (an area's deck holds no remarks), an area whose cards run into the next
// area's first card without its closing "U10" hides that area from the
// count, and a remark card with a "Q" card directly followed by another "Q"
// card is one component to the count but two to the cutting.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "project/decks/text_deck_lines.h"

namespace pl::flatfiles {

// A card read as a line is still within the open area: it is not empty (a
// blank line read keeps its line feed) and begins with none of "R", "Q",
// "U01", "GP1".
bool IsCardWithinArea(std::string_view card_as_read);

// The cards before the first that begins with "Q", "U" or "GP", each as
// read; remark cards go out just before the next other card. Those still
// held back at the end are the project's when an area's card ends the part,
// and the first component's (left out here) when its "Q" card does.
std::string ProjectPart(const TextDeckLines& cards);

// The "M1" and "M2" cards of the project part, as read; no card is added
// once 65,536 bytes are collected.
std::string UnitCards(const TextDeckLines& cards);

// The cards of area `area` (from 1): its first card ("U01" or "GP1") and
// the following cards still within the area; remark cards, before it or
// among them, are left out. Empty when there is no such area.
std::string AreaPart(const TextDeckLines& cards, int area);

// Where each area begins for the component count, in the order the areas
// are counted: the card after its closing "U10"/"GP2" card, else the card
// that ended its cards (or size() at the end). The number of areas is the
// size of the answer.
std::vector<std::size_t> AreasForCounting(const TextDeckLines& cards);

// The components counted from `start` (an entry of AreasForCounting).
int CountComponents(const TextDeckLines& cards, std::size_t start);

// For the cutting of components: for each area found in turn, the card that
// stopped the reading of its cards (the card where its first component
// begins), or size() when the deck ended there.
std::vector<std::size_t> AreasForCutting(const TextDeckLines& cards);

// The first card of each component of the area whose cards stopped at
// `current` (an entry of AreasForCutting); none when that card begins
// neither a remark nor a "Q" card.
std::vector<std::size_t> ComponentStarts(const TextDeckLines& cards, std::size_t current);

// The component beginning at card `first` (an entry of ComponentStarts):
// its remark cards, its "Q" card and the non-empty cards after it up to the
// next that begins with "Q", "R", "U" or "G", each ended by a line feed.
std::string ComponentPart(const TextDeckLines& cards, std::size_t first);

}  // namespace pl::flatfiles
