// The deletion of an area through the shared module in a fresh installation
// home: an area of 500 and of 5,000 pumps, made in a new project at each
// size, deleted with its pumps, each of which leaves the area's list of
// children on the way. The time should grow with the pumps: 10 times the
// pumps within 12 times the time in the same run ("growth", an error when
// missed), and the steps of the object-file store's reading statements as
// well ("read_growth"). The times compared are the best of the iterations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "bench/pump_project_home.h"
#include "bench/verdict.h"
#include "platform/objstore/read_count.h"
#include "platform/ui/text_output.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_DeleteArea(benchmark::State& state) {
  static std::map<int, double> best_seconds;
  static std::map<int, double> reads_by_size;
  pl::bench::BenchHome& home = pl::bench::TheBenchHome();
  if (!home.ready()) return state.SkipWithError("the module could not be started");
  const int pumps = static_cast<int>(state.range(0));
  const auto previous = pl::ui::SetTextSink(nullptr);
  double best = 1e30;
  std::uint64_t reads = 0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string name = "Delete" + std::to_string(pumps) + "-" + std::to_string(++run);
    const std::unique_ptr<CplProject> project = pl::bench::MakeAreasProject(name, 1, pumps, false);
    if (!project) {
      state.SkipWithError("the project could not be made");
      break;
    }
    CplProjectObject area("Area 1", 155, *project, 0);
    state.ResumeTiming();
    const auto start = Clock::now();
    const std::uint64_t reads_before = pl::objstore::ReadStepCount();
    const int deleted = area.Delete();
    reads = pl::objstore::ReadStepCount() - reads_before;
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    if (deleted != 1) {
      state.SkipWithError("the area was not deleted");
      break;
    }
  }
  pl::ui::SetTextSink(previous);
  pl::bench::Verdict verdict(state);
  verdict.Note("seconds", best);
  verdict.Note("reads", static_cast<double>(reads));
  verdict.BoundGrowth("growth", best_seconds, pumps, best);
  verdict.BoundGrowth("read_growth", reads_by_size, pumps, static_cast<double>(reads));
}

BENCHMARK(BM_DeleteArea)->Apply(pl::bench::Sizes<500, 5000>)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
