// The text form of a slot value, as the loader's text reads and the
// all-slots lists give it: a text as it is; a list as a text list (entries
// joined by line feeds, escaped by the list library so that entries may hold
// line breaks); a number as the text list of its shortest exact decimal form
// and, when it has units, the units ("12.5" LF "m").
#pragma once

#include <string>
#include <string_view>

#include "platform/objstore/value.h"

namespace pl::objstore {

inline constexpr std::string_view kTextListSeparator = "\n";

// Shortest decimal text that reads back as exactly `number`.
std::string FormatNumber(double number);

// The whole text as one decimal number (blanks around it allowed), or false.
bool ParseNumber(std::string_view text, double& number);

std::string TextForm(const SlotValue& value);

// The value whose text form is exactly `text`: a number (with units) when
// the text is the text form of one, else the text itself. So writing back a
// value taken from TextForm gives numbers back their kind.
SlotValue FromTextForm(std::string_view text);

}  // namespace pl::objstore
