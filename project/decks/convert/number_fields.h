// The fixed-column field readers of the deck converters and their column
// copy. A field is scanned from its first column to its last, stopping early
// at the end of the text, a NUL, a line feed or a carriage return. Blanks
// before the number are skipped; a blank after a non-zero value ends the
// field, so a later digit is malformed ("1 2"), while "0 5" reads 5. A sign
// may come only before any non-zero digit, a minus only once; a plus
// changes nothing. Any character other than digits, blank, '-', '+' and
// '.' is malformed. Values are accumulated in 64 bits; a field whose digits
// do not fit is malformed.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace pl::decks {

// The real number in columns first to last (one decimal point allowed).
// error: 0, or 99 for a malformed field, which reads 0.0.
PL_EXPORT float chrflp(std::string_view card, int first, int last, int& error);

// The integer in columns first to last (a point is malformed). error: 0, or
// 1 for a malformed field, which reads as the unsigned digits before the
// fault.
PL_EXPORT long long chrint(std::string_view card, int first, int last, int& error);

// Copies `count` characters of `source` from column `first` into
// `destination` from column `destination_column` (columns from 1). Source
// columns past its end copy as blanks; a short destination is filled with
// blanks to take them. Returns 0.
PL_EXPORT int move(std::string_view source, int first, int count, std::string& destination, int destination_column);

}  // namespace pl::decks
