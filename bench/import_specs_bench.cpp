// The deck import of a project at two sizes, through the shared module in a
// fresh installation home: ImportSpecs of a deck of 10 areas of 20 and of
// 200 pumps (200 and 2,000 components, exported from a project made for it)
// into a new project each run. The time should grow with the work: 10 times
// the components within 12 times the time in the same run ("growth", an
// error when missed). The times compared are the best of the iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "bench/pump_project_home.h"
#include "bench/verdict.h"
#include "platform/ui/text_output.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAreas = 10;

double Growth(int size, double best) {
  static std::map<int, double> times;
  times[size] = best;
  const auto smaller = times.find(size / 10);
  return smaller == times.end() ? 0 : best / smaller->second;
}

void BM_ImportSpecs(benchmark::State& state) {
  pl::bench::BenchHome& home = pl::bench::TheBenchHome();
  if (!home.ready()) return state.SkipWithError("the module could not be started");
  const int components = static_cast<int>(state.range(0));
  const std::string size = std::to_string(components);
  std::unique_ptr<CplProject> source = pl::bench::MakeAreasProject("Specs" + size, kAreas, components / kAreas, true);
  if (source == nullptr) return state.SkipWithError("the project could not be made");
  const std::string deck = std::string(source->Path()) + "/export.txt";
  if (source->ExportToPL2000(deck.c_str(), 1) == 0) return state.SkipWithError("the deck could not be written");
  const auto previous = pl::ui::SetTextSink(nullptr);
  double best = 1e30;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string name = "Into" + size + "-" + std::to_string(++run);
    char from[] = "BaseCase";
    char to[] = "BaseCase";
    if (CplOVRLib::CopyProject("US_IP", name.c_str(), 1, from, to, 0) == 0) {
      return state.SkipWithError("the target project could not be made");
    }
    auto target = std::make_unique<CplProject>(1, name.c_str(), pl::bench::kScenario, 0, nullptr, nullptr, 0);
    state.ResumeTiming();
    const auto start = Clock::now();
    if (target->ImportSpecs(deck.c_str(), PL_SPECS_PL2, 0, 0) != 1) state.SkipWithError("nothing was imported");
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  pl::ui::SetTextSink(previous);
  pl::bench::Verdict verdict(state);
  verdict.Note("seconds", best);
  if (const double growth = Growth(components, best); growth > 0) verdict.Bound("growth", growth, 12.0);
  home.projects()[components] = std::move(source);
}

BENCHMARK(BM_ImportSpecs)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
