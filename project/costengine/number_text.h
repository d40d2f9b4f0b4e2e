// Numbers in the texts the cost engine and the upgrade read and write, in
// one form whatever the process's locale: a point as the decimal separator,
// no grouping. Reading takes the leading number of a text, as the engine's
// files hold numbers followed by units or blanks.
#pragma once

#include <string>
#include <string_view>

namespace pl::costengine {

// The decimal integer at the start of `text` after blanks, with an optional
// sign; reading stops at the first other character. 0 when there are no
// digits or the number is out of the range of a long.
long LeadingInteger(std::string_view text);

// The same, but a number out of the range of a long gives the nearest end of
// the range, as strtol does.
long LeadingIntegerSaturated(std::string_view text);

// The floating-point number at the start of `text` after blanks (an optional
// sign, digits with one point, an exponent); 0 when there is none.
double LeadingReal(std::string_view text);

// The shortest text that reads back as exactly `number`.
std::string RealText(double number);

}  // namespace pl::costengine
