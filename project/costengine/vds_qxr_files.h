// The data-share records and exchanger design files of the current
// scenario's simulator blocks, made ready for a new import.
#pragma once

#include "platform/lists/str_list.h"

namespace pl::costengine {

// For each named block of the current scenario's simulator case: clears its
// data-share mapping flag and, for an exchanger ("HEATX", "AIRCOOLER") with
// a design file ("QXRFileName"), reads the design results in.
void ProcessVdsAndQXRFiles(CStrList& names);

}  // namespace pl::costengine
