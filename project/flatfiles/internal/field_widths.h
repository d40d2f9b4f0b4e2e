// Whether the cards of a flat file's entries hold every value. The entries'
// cards are made as each entry is committed, by the writer of the engine's
// cards, which writes a number too wide for its field as nines; a flat file
// is read again, so it is written only when no value is cut so.
#pragma once

#include <optional>
#include <string>

class CplProjectConfigItemSetInMemory;

namespace pl::flatfiles {

// The first value of the set's entries that its field cannot hold
// ("entry \"Item 3\", ExInsulThicknessTemperature1 1e+99 does not fit its 4
// columns"); none when all fit or the set has no template to make cards by.
std::optional<std::string> ValueTooWideIn(CplProjectConfigItemSetInMemory& set);

}  // namespace pl::flatfiles
