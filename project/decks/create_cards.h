// CreateCards: writes an object's card deck (estimating input cards joined
// by line feeds) by its class and template. Before writing it marks the
// object's missing required input with "?" (ProcessFields). The class picks
// the card code and form (card_codes.h) or a writer of its own (areas,
// components, installation bulks, unit-cost library items). Every deck
// written is echoed on the layer's standard output (text_output.h).
//
// Results: 1 for a deck written (also an empty one); 0 with an empty deck for
// a class without cards or without a template; 0 with the output untouched
// for the project object (class 101), whose header card the project card
// writer makes, and for a component whose category has no rule.
#pragma once

#include <string>

#include "platform/export.h"

class CplStrListPair;
class CplTemplate;
class CplValueObject;

// Writes into `deck`, a buffer of `size` bytes: the deck ends after the last
// whole card that fits.
PL_EXPORT int CreateCards(CplValueObject* object, CplTemplate* slot_template, char* deck, int size);

// The code-of-accounts decks of the classes 2221, 2222 and 2287, written
// from name/value pairs (no object, no required-input marking); 0 with an
// empty deck for another class.
PL_EXPORT int CreateCards(unsigned long class_id, CplStrListPair* pairs, CplTemplate* slot_template, char* deck,
                          int size);

// The generic writer in one card form, into a buffer of `size` bytes; 1.
PL_EXPORT int CreateGenericCards(const char* code, CplValueObject* object, CplTemplate* slot_template, char* deck,
                                 int size, int prune, int numbered, int unnumbered_value, int first_number,
                                 int number_offset, const char* continuation_code);

namespace pl::decks {

// The same, with the whole deck in `deck` (replaced; left untouched where
// the sized form leaves the buffer untouched).
PL_EXPORT int CreateCards(CplValueObject* object, CplTemplate* slot_template, std::string& deck);
PL_EXPORT int CreateCards(unsigned long class_id, CplStrListPair* pairs, CplTemplate* slot_template,
                          std::string& deck);

}  // namespace pl::decks
