// Unique display names for the streams of one simulator import: a display
// name already given to another stream (compared without regard to case)
// gets "_2", "_3", ... appended; the same stream keeps the name it got.
#pragma once

#include "platform/export.h"

// Rewrites `display_name` (a buffer of `size` bytes) when it is taken by
// another object; 1, or 0 (name unchanged) for an empty name or a null argument.
PL_EXPORT int NameProcessDuplicates(char* display_name, const char* object_name, int size = 256);

namespace pl::services {

// Forgets the names given so far; the import calls it before each case.
PL_EXPORT void ForgetStreamNames();

}  // namespace pl::services
