// The allocator's thresholds fixed for a whole benchmark program. By default
// glibc raises the size it hands back to the system, and the size it maps on
// its own, after each large block is freed; a benchmark then times first
// touches of fresh pages or none depending on which benchmarks ran before it
// in the program, and a growth compares sizes timed both ways. With the
// thresholds fixed, freed heap stays with the process (blocks up to 32 MiB
// come from the heap) and every size is timed on memory already touched.
#pragma once

#include <malloc.h>

#include <climits>

namespace pl::bench {

// True when both thresholds were set.
inline bool KeepFreedHeap() {
  return ::mallopt(M_TRIM_THRESHOLD, INT_MAX) == 1 && ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024) == 1;
}

}  // namespace pl::bench
