// The text a number takes in a card field of `width` columns, by the slot
// type of its field: integers (types 1, 3, 5, 7) are rounded half up and
// written whole; reals (types 2, 4, 6) are written with up to six decimals,
// cut and rounded to the width. A number too wide for the field does not
// fit: its text is then the overflow mark of the engine's cards, nines
// ("999", "-99", "99.9"), which no writer of a file read back may write.
// Nor does a number other than zero that the field would show as zero.
// Nothing is written for a width of 0, a negative number in one column, a
// number that is not finite, or another slot type.
#pragma once

#include <optional>
#include <string>

namespace pl::decks {

// The floor of x, plus 1 when x minus its floor is at least 0.5: 2.5 gives
// 3, -2.5 gives -2.
double RoundHalfUp(double x);

struct NumberField {
  std::string text;  // at most `width` characters
  bool fits = true;  // false: `text` is the overflow mark or a zero, not the number
};

// The field, or nothing.
std::optional<NumberField> FormatNumberField(double x, int slot_type, int width);

}  // namespace pl::decks
