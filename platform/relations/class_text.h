// Numbers passed and stored as decimal text ("%ld"): class identifiers and
// connection numbers.
#pragma once

#include <optional>
#include <string_view>

namespace pl::relations {

// The whole text as a decimal integer, blanks around it allowed; nothing for
// anything else (an empty text included).
std::optional<long> ParseDecimal(std::string_view text);

// A class identifier as a caller passes it: a null or empty text is 0 (no
// class known), anything else must be a decimal integer.
std::optional<long> ParseClassId(std::string_view text);

}  // namespace pl::relations
