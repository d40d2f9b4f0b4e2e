// The main of the benchmarks that lay out a project home: the home is ended
// before the program's statics go.
#include <benchmark/benchmark.h>

#include "bench/pump_project_home.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  pl::bench::EndBenchHome();
  return 0;
}
