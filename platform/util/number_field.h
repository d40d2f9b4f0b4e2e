// One reading of a number field of a text from outside: a card column of a
// flat file, deck or code-of-accounts deck, a column of a library text, a
// value of a file another program wrote. The field holds the number alone,
// blanks around it aside, in decimal: an optional sign, digits with at most
// one point, an optional exponent. Anything else is refused with the reason,
// so that a caller can refuse its file with file, line and field rather than
// drop the value, read it as 0, as its leading digits or as the nearest
// value a double holds: text, trailing letters, hexadecimal ("0x1F"),
// infinities and NaN ("inf", "nan"), a value no double holds ("1e999",
// "1e-999").
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/export.h"
#include "platform/status.h"

namespace pl::util {

// The largest whole number a double holds exactly, with every one below it:
// a whole-number field kept as a double gives back its digits up to here.
inline constexpr std::int64_t kLargestExactWhole = std::int64_t{1} << 53;

// The finite number `text` holds; else InvalidArgument with the field and
// the reason: "\"10x\" is no number", "\"1e999\" is a number out of range",
// "\"inf\" is no finite number".
PL_EXPORT Result<double> ReadNumberField(std::string_view text);

// The whole number `text` holds, within [lowest, highest]: digits only,
// after an optional sign. A fraction or an exponent ("1.5", "1e3") is
// refused ("\"1.5\" is no whole number"): a whole number written back would
// not give it again. So is a number outside the range ("is a number out of
// range"), and all that ReadNumberField refuses.
PL_EXPORT Result<std::int64_t> ReadWholeNumberField(std::string_view text, std::int64_t lowest,
                                                    std::int64_t highest);

}  // namespace pl::util
