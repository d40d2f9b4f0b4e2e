// The values of an exchanger block's rating variables as the rating reader
// writes them. A variable's VARIANT is read by its own type whatever its
// type code says: a text is never taken for a number nor a number for a text.
#pragma once

#include <optional>
#include <string>

#include "platform/com/variant.h"
#include "platform/export.h"

namespace pl::simimport {

// VT_I2 and VT_I4 as they are, VT_R8 truncated when it fits an int; nothing
// for any other type.
PL_EXPORT std::optional<int> RatingInteger(const VARIANT& value);

// VT_I2, VT_I4 and VT_R8 as reals; nothing for any other type.
PL_EXPORT std::optional<double> RatingReal(const VARIANT& value);

// A code as the map files list it: the low 16 bits of an integer (VT_I2,
// VT_I4, or a VT_R8 truncated) as a signed decimal number, a VT_BSTR as its
// text; nothing for any other type or a real with no integer part.
PL_EXPORT std::optional<std::string> RatingCodeText(const VARIANT& value);

}  // namespace pl::simimport
