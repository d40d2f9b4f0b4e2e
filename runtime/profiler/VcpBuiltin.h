// The exported profiler pair: VcpStartBuiltin(first, second) opens a run
// whose report file is named second + first + run number + ".txt";
// VcpEndBuiltin writes that report (the name may use "\\" or "/" and is
// matched without regard to case, like every path). Nothing is reported to
// the caller.
#pragma once

#include "platform/export.h"

PL_EXPORT void VcpStartBuiltin(char* first, char* second);
PL_EXPORT void VcpEndBuiltin();
