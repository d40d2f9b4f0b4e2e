// The data-share records and exchanger design files of the current
// scenario's simulator blocks, made ready for a new import.
#pragma once

#include "platform/export.h"
#include "platform/lists/str_list.h"

namespace pl::costengine {

// For each named block of the current scenario's simulator case: clears its
// data-share mapping flag and, for an exchanger ("HEATX", "AIRCOOLER") with
// a design file ("QXRFileName"), reads the design results in. False when a
// design file could not be read in (its reason was shown).
PL_EXPORT bool ProcessVdsAndQXRFiles(CStrList& names);

}  // namespace pl::costengine
