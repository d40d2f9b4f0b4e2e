// Character tests and comparisons shared by the string and list classes.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace pl::lists {

// Spaces, tabs and line breaks.
bool IsBlankChar(char c);
bool IsBlankText(std::string_view text);

// -1, 0 or 1 by unsigned byte order.
int CompareBytes(std::string_view a, std::string_view b);
// The same after folding ASCII letters to upper case.
int CompareNoCase(std::string_view a, std::string_view b);

// The number a whole text spells in decimal ("12", " -3.5e2 ", "+.5"), blanks
// around it allowed; nothing for anything else. Independent of the locale.
std::optional<double> ParseNumber(std::string_view text);

// The positions of `values` in ascending order: two values that both read as
// numbers compare as numbers ("9" before "12"), any other two as text, byte
// for byte; equal values keep their order. A merge sort, so that values
// whose numbers and texts do not form one order still end in a defined one.
std::vector<std::size_t> OrderOfValues(std::span<const std::string_view> values);

}  // namespace pl::lists
