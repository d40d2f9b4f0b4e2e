/*
 * Maps a unit type to an internal identifier through a fixed table.
 */
#include "project/config/unit_ids.h"

#include <array>
#include <cstddef>

namespace pl::config {
namespace {

// By unit type, from 1.
constexpr std::array<int, 48> kInternalIds = {
    1,  2,  3,  4,  6,  7,  11, 12, 13, 14, 16, 21,  // types 1-12
    22, 23, 25, 27, 29, 32, 35, 34, 36, 37, 41, 43,  // types 13-24
    42, 47, 46, 55, 50, 51, 52, 53, 54, 56, 59, 58,  // types 25-36
    61, 57, 60, 62, 69, 72, 74, 71, 73, 76, 77, 15,  // types 37-48
};

}  // namespace

int InternalUnitIdOf(int unit_type) {
  if (unit_type < 1 || unit_type > static_cast<int>(kInternalIds.size())) return 0;
  // Types start at 1 and the table at 0: type 19 reads index 18 and gives 35.
  return kInternalIds[static_cast<std::size_t>(unit_type - 1)];
}

}  // namespace pl::config
