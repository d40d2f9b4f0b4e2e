// The project upgrade driver on unstamped projects of 200 and 2,000 pumps in
// one area, through the shared module in a fresh installation home: every
// older-project step runs (counters, areas, every component with its
// internal-number check and equipment update, the P&ID step). The stamp is
// taken off again before each run. The time should grow with the work: 10
// times the components within 12 times the time in the same run ("growth",
// an error when missed). The times compared are the best of the iterations;
// the first run gives every pump its internal number.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include "bench/pump_project_home.h"
#include "bench/verdict.h"
#include "platform/base/generic_object.h"
#include "platform/ui/text_output.h"
#include "project/facade/cpl_ovr_lib.h"

namespace {

using Clock = std::chrono::steady_clock;

double Growth(int size, double best) {
  static std::map<int, double> times;
  times[size] = best;
  const auto smaller = times.find(size / 10);
  return smaller == times.end() ? 0 : best / smaller->second;
}

void BM_UpgradeUnstampedProject(benchmark::State& state) {
  pl::bench::BenchHome& home = pl::bench::TheBenchHome();
  if (!home.ready()) return state.SkipWithError("the module could not be started");
  const int components = static_cast<int>(state.range(0));
  std::unique_ptr<CplProject> project = pl::bench::MakePumpProject(components);
  if (project == nullptr) return state.SkipWithError("the project could not be made");
  const auto previous = pl::ui::SetTextSink(nullptr);
  double best = 1e30;
  for (auto _ : state) {
    state.PauseTiming();
    {
      CplGenericObject information(1, project->FnWithPath().c_str(), "Project File Information", 1);
      information.DeleteAttribute("Explosion Build Number");
    }
    state.ResumeTiming();
    const auto start = Clock::now();
    if (CplOVRLib::UpdateProjectToCurVer(project.get()) != 1) state.SkipWithError("the upgrade failed");
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  pl::ui::SetTextSink(previous);
  pl::bench::Verdict verdict(state);
  verdict.Note("seconds", best);
  verdict.Note("components", components);
  if (const double growth = Growth(components, best); growth > 0) verdict.Bound("growth", growth, 12.0);
  home.projects()[components] = std::move(project);
}

BENCHMARK(BM_UpgradeUnstampedProject)->Apply(pl::bench::Sizes<200, 2000>)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
