// Character tests and comparisons shared by the string and list classes.
#pragma once

#include <optional>
#include <string_view>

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

}  // namespace pl::lists
