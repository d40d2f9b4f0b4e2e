// The name of a block, stream or connector that lies in a sub-flowsheet,
// qualified with the display text of the block that holds the sub-flowsheet.
#pragma once

#include <string>

#include "platform/export.h"
#include "project/core/pl_types.h"

// Qualifies `name` in place: under the main flowsheet ("Main") it stays;
// otherwise "<parent>.<name>" for simulator A and "<name>_@<parent>" for any
// other, with the parent's display text, cut to 255 bytes on a character
// boundary (the name itself first).
PL_EXPORT void MakeSubflowsheetName(std::string& name, const char* parent, PL_SIMULATOR_TYPE type);
