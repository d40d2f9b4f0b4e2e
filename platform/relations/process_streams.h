// Which side of the process a stream port stands for. A port's connection
// type is its own name; the ports of a simulated stream are named for the
// side of the process the stream is on: "FEED" or "INLET" where it enters
// the process, "PRODUCT" or "OUTLET" where it leaves it (compared without
// regard to case). Other names are no stream ports.
#pragma once

#include "platform/export.h"

inline constexpr int kProcNoStream = 0;
inline constexpr int kProcFeedStream = 1;
inline constexpr int kProcProductStream = 2;

// kProcFeedStream, kProcProductStream or kProcNoStream (also for null) for a
// port or slot name. `flag` is taken as callers pass it (0) and changes
// nothing.
PL_EXPORT int ovr_proc_is_stream(const char* name, int flag = 0);
