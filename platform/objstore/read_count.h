// How many steps the reading statements of object files have taken in this
// process: one for each row read, and one more where a statement ends. A
// count at two sizes of an input shows how the reads grow with it.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace pl::objstore {

PL_EXPORT std::uint64_t ReadStepCount();

// Called by the store at each step of a reading statement.
void CountReadStep();

}  // namespace pl::objstore
