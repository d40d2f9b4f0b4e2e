// The sizes a benchmark runs at: two (some three), each ten times the one
// before, so that its growth shows in one run. With PL_BENCH_SMALLEST set
// (and not "0"), as the check that every benchmark still runs sets it, only
// the smallest size runs; the bounds that compare sizes then go unchecked.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace pl::bench {

inline bool SmallestOnly() {
  const char* smallest = std::getenv("PL_BENCH_SMALLEST");
  return smallest != nullptr && *smallest != '\0' && std::string_view(smallest) != "0";
}

// `sizes`, or the first of them alone when only the smallest runs.
inline std::vector<int> SizesToRun(std::initializer_list<int> sizes) {
  std::vector<int> run(sizes);
  if (SmallestOnly() && run.size() > 1) run.resize(1);
  return run;
}

// Registers the sizes to run as the benchmark's argument:
// BENCHMARK(BM_Import)->Apply(pl::bench::Sizes<200, 2000>).
template <int... kSizes>
void Sizes(benchmark::internal::Benchmark* benchmark) {
  for (const int size : SizesToRun({kSizes...})) benchmark->Arg(size);
}

// Fits the growth of the benchmark's times over its sizes, when more than
// one runs.
inline void ComplexityOfSizes(benchmark::internal::Benchmark* benchmark) {
  if (!SmallestOnly()) benchmark->Complexity();
}

}  // namespace pl::bench
