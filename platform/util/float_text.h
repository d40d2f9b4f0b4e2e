// The number formatter of the utility library: a double as text, the same
// whatever the process's locale.
#pragma once

#include <string>

#include "platform/export.h"

// The shortest text that reads back as exactly `value`: a point as the
// decimal separator, no grouping, no "+" and no trailing zeros; fixed
// notation unless the exponent form is shorter ("2.5", "6", "-0.001",
// "1e+20", "1.5e-07"). Infinities and NaN read "inf", "-inf" and "nan".
PL_EXPORT std::string compiler_float_to_string(double value);

// Whether `value` is other than zero and yet reads as zero once written with
// `decimals` decimals ("%.2f" of 0.004 is "0.00"). A store that keeps a
// number with a fixed count of decimals refuses such a value rather than
// turn it into a zero.
PL_EXPORT bool FixedFormShowsAsZero(double value, int decimals);
