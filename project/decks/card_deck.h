// A deck being built: cards of 319 blank columns into which a code and the
// fields are written, each with a flag telling whether a field went onto it,
// and the hand-out of the finished deck (cards right-trimmed and joined by
// line feeds, echoed on the layer's standard output).
//
// Three ways of placing a field serve the writers: the generic one (generic
// and code-of-accounts decks), the component one (component, bulk-template
// and unit-cost item cards) and the bulk one (installation-bulk and NB0
// cards). A conflict stops a field where it meets it; the columns written
// before keep their characters and the card stays marked as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project/decks/field_layout.h"

namespace pl::decks {

enum class Placement { kGeneric, kComponent, kBulk };

struct Card {
  std::string text;  // kCardColumns characters
  bool written = false;
  std::string code;  // what the card begins with ("X2 MATL", "NB32"), to name it by
};

using Cards = std::vector<Card>;

// A card of blanks with `code` from column 1.
Card CodeCard(std::string_view code);

// The number clean-up of a number field's text: "12.50" gives "12.5",
// "7.0" gives "7", a text of only zeros and points gives "0.0".
std::string CleanNumberField(std::string field, int data_length);

// Writes `field` onto the card by the layout; false on a conflict.
// `unit_type_id` (generic placement only) goes to columns 4 and 5 of an "M"
// card other than "M1 " and "M3 " cards.
bool PlaceField(Card& card, const FieldLayout& layout, std::string field, Placement placement,
                std::string_view unit_type_id = {});

// The deck text: each card right-trimmed (unless `trim` is false), joined
// by line feeds.
std::string JoinCards(const Cards& cards, bool trim = true);

// The deck as it fits a buffer of `size` bytes with its terminator: whole,
// or ending after the last whole card that fits.
std::string CutToWholeCards(const std::string& deck, int size);

// Echoes a deck written ("The card is:", or with `bulk` "The NB card is:").
void EchoDeck(const std::string& deck, bool bulk = false);

// Makes card index `k` of a component-variant list exist: each new card
// carries the label `label_base` + (cards before it) from column 1,
// followed by the code without its first character ("4CP").
void InsertComponentCard(Cards& cards, std::size_t k, int label_base, std::string_view code);

// Makes card index `k` of a bulk-variant list exist: each new card carries
// the first two characters of the code and the number after the first two
// characters of the card before it, plus one (NB31, NB32; JL, JL1).
void NB_InsertAdditionalBlankCard(Cards& cards, std::size_t k, std::string_view code);

// A remark card: "R" in column 1, the field from column `card_pos`, where
// the remark's reader cuts it (a remark filling its field comes back whole).
Card RemarkCard(const std::string& field, int card_pos);

// Drops the cards that received no field.
void RemoveUnwrittenCards(Cards& cards);

}  // namespace pl::decks
