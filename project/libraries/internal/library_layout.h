// Inside the libraries: the fixed sizes of their files and cards.
#pragma once

#include <cstddef>

namespace pl::libraries {

// A line of a library import file holds at most this many characters and
// its terminator.
inline constexpr int kImportLineSize = 400;

// The points of an equipment-model item's cost curve.
inline constexpr int kCostCurvePoints = 9;

// The order number of an item goes into columns 70-74 of its "Q" card.
inline constexpr std::size_t kOrderColumn = 70;
inline constexpr std::size_t kOrderWidth = 5;

}  // namespace pl::libraries
