// The refresh of the decks stored in a project's components after a
// standard basis of an older build was imported: the components of seven
// models go through convertCOMP behind the standard-basis deck (its "T 1"
// card gives the build, its "M2" cards the factors); in every other deck
// only the "NB6" cards are rewritten.
//
// The project is the object file "proj" of the current directory (the
// scenario's). Working files live in a temporary directory of the call.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace pl::decks {

// Refreshes the stored decks with the converted standard-basis deck
// `std_deck`, its format digit and units. Objects or lists that cannot be
// read are skipped.
void RefreshComponentCards(std::string_view std_deck, int format_digit, std::string_view units);

}  // namespace pl::decks

// RefreshComponentCards with "__std.tmp" of the current directory; 1.
PL_EXPORT int UpdateCards(int format_digit, const char* units);
// Every card of `deck` beginning "NB6" (any letter case) is rewritten by
// convertNB6; 1.
PL_EXPORT int UpdateCards2(std::string& deck);
// `deck` converted by convertCOMP behind `std_deck` and the area cards
// "U01" and "U02"; the deck stays as it was when the conversion gives no
// component. 1, or 0 with a message box when a working file cannot be
// written.
PL_EXPORT int UpdateCards3(std::string& deck, std::string_view std_deck, int format_digit, std::string_view units);

// Converts a deck of component cards (behind its standard-basis cards) with
// the rewrites the deck converters share, under the build number of its
// "T 1" card and the factors of its "M2" cards; a format digit of 9 keeps
// concrete quantities. Units other than "I-P" and "METRIC", an input that
// cannot be read or an output that cannot be made leave the output as it
// was. Returns 0.
PL_EXPORT int convertCOMP(int format_digit, std::string_view input, std::string_view output, std::string_view units);
