// What the card processors tell on standard output and in message boxes:
// the progress line they start with, the box for a missing card list or
// target, and the count of cards they did not know.
#pragma once

#include <string_view>

namespace pl::decks {

// "Progress Status: ".
void ReportProgressStart();

// The "Null passed in as one of the required parameters!" box naming
// `function` (".ProcessProjectCard", ".ProcessFlatFileCard", ...).
void ReportNullArguments(std::string_view function);

// The count of unknown cards between lines of dashes; nothing for 0.
void ReportUnknownCards(int count);

}  // namespace pl::decks
