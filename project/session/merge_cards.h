// The numbers a merged component carries on its 'Q' card: the first line of
// its deck that begins with 'Q' gets the component's internal, order and
// reference numbers at fixed 0-based positions, each left-justified in five
// columns. A number longer than five characters is cut to its five columns,
// so it never runs into the next field.
#pragma once

#include <string>

namespace pl::session {

inline constexpr std::size_t kQCardInternalAt = 44;
inline constexpr std::size_t kQCardOrderAt = 69;
inline constexpr std::size_t kQCardReferenceAt = 165;
inline constexpr std::size_t kQCardNumberWidth = 5;

// Writes the three numbers over the first 'Q' line of `cards`; a field is
// written only where the line reaches its first position, and only as far
// as the line goes. Every other character is kept.
void RenumberQCard(std::string& cards, const std::string& internal, const std::string& order,
                   const std::string& reference);

// Writes `text`, left-justified and cut to `width` columns, from the 0-based
// position `at` of the first 'Q' line of `cards`, lengthening the line with
// blanks to reach it: a merged component's description, which the merge
// gives it anew, stands on its card as in its slot.
void PlaceOnQCard(std::string& cards, std::size_t at, std::size_t width, const std::string& text);

}  // namespace pl::session
