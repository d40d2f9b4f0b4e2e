// Range-checked reading of the numbers held as text in slot lists and display
// names. Like the C library's atoi and atof, a number is read from the start
// of the text (leading blanks and a sign allowed, trailing text ignored) and a
// text without digits reads as 0; unlike them, a number outside the asked
// range is no number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pl::accounts {

// The integer at the start of `text` when it lies within [min, max].
std::optional<std::int64_t> ReadInteger(std::string_view text, std::int64_t min, std::int64_t max);

// The decimal number at the start of `text` when it is finite.
std::optional<double> ReadDecimal(std::string_view text);

}  // namespace pl::accounts
