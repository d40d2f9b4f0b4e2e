// What the code-of-accounts benchmarks share (coa_bench): the installation
// home with the module started (pump_project_home.h), a timer, standard
// output kept out of the timings, and the verdict that reports a
// benchmark's ratios as counters and as one error when a bound is missed.
#pragma once

#include "bench/bench_timing.h"
#include "bench/pump_project_home.h"
#include "bench/verdict.h"

namespace pl::bench {

// The groups the benchmarks' accounts are spread over.
inline constexpr const char* kAccountGroups[] = {"EQ", "P", "C", "ST", "I", "E", "IN", "PT"};

}  // namespace pl::bench
