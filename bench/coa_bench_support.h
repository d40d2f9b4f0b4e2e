// What the code-of-accounts benchmarks share (coa_bench): the installation
// home with the module started (pump_project_home.h), a timer, standard
// output kept out of the timings, and the verdict that reports a
// benchmark's ratios as counters and as one error when a bound is missed.
#pragma once

#include "bench/bench_timing.h"
#include "bench/pump_project_home.h"
#include "bench/verdict.h"
