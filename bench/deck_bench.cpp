// The project's deck explosion and its card-group walk at two sizes each,
// through the shared module in a fresh installation home:
//   - ExplodeProject over 20 areas of 50 and of 500 pumps (the project's
//     stamp set back before each run, so that every run explodes);
//   - ProcessGroupedCards over a standard basis holding 200 and 2,000 "W2"
//     craft-wage records (grouped and cleaned before the timed walk).
// The time should grow with the work: 10 times the components or records
// within 12 times the time in the same run ("growth", an error when missed).
// The times compared are the best of the iterations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/pump_project_home.h"
#include "bench/verdict.h"
#include "platform/base/odb.h"
#include "platform/base/generic_object.h"
#include "platform/lists/str_list.h"
#include "platform/ui/text_output.h"
#include "project/decks/project_card_groups.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAreas = 20;

// Best times by benchmark and size, and the growth from the smaller size.
double Growth(const char* which, int size, double best) {
  static std::map<std::pair<std::string, int>, double> times;
  times[{which, size}] = best;
  const auto smaller = times.find({which, size / 10});
  return smaller == times.end() ? 0 : best / smaller->second;
}

void Report(benchmark::State& state, const char* which, int size, double best) {
  pl::bench::Verdict verdict(state);
  verdict.Note("seconds", best);
  const double growth = Growth(which, size, best);
  if (growth > 0) verdict.Bound("growth", growth, 12.0);
}

void BM_ExplodeProject(benchmark::State& state) {
  pl::bench::BenchHome& home = pl::bench::TheBenchHome();
  if (!home.ready()) return state.SkipWithError("the module could not be started");
  const int per_area = static_cast<int>(state.range(0));
  std::unique_ptr<CplProject> project =
      pl::bench::MakeAreasProject("Deck" + std::to_string(per_area), kAreas, per_area, false);
  if (project == nullptr) return state.SkipWithError("the project could not be made");
  const auto previous = pl::ui::SetTextSink(nullptr);
  double best = 1e30;
  for (auto _ : state) {
    state.PauseTiming();
    CplGenericObject information(1, project->FnWithPath().c_str(), "Project File Information", 1);
    information.SetValue("Explosion Build Number", "4000", 0);
    state.ResumeTiming();
    const auto start = Clock::now();
    if (project->ExplodeProject() != 1) state.SkipWithError("nothing was exploded");
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  pl::ui::SetTextSink(previous);
  Report(state, "explode", per_area, best);
  home.projects()[per_area] = std::move(project);
}

// A standard-basis deck of one general wage card and `records` craft wages,
// five to a "W2" card.
CStrList WageDeck(int records) {
  CStrList deck;
  deck.Append("W1         25.00");
  for (int first = 0; first < records; first += 5) {
    std::string card = "W2";
    card.resize(10, ' ');
    for (int r = first; r < std::min(records, first + 5); ++r) {
      char record[15];
      std::snprintf(record, sizeof record, "%-4.4s%10.2f", ("C" + std::to_string(r % 999)).c_str(), 40.0 + r % 7);
      card += record;
    }
    deck.Append(card.c_str());
  }
  return deck;
}

void BM_ProcessGroupedCards(benchmark::State& state) {
  pl::bench::BenchHome& home = pl::bench::TheBenchHome();
  if (!home.ready()) return state.SkipWithError("the module could not be started");
  const int records = static_cast<int>(state.range(0));
  const std::string name = "Wages" + std::to_string(records);
  char from[] = "BaseCase";
  char to[] = "BaseCase";
  if (CplOVRLib::CopyProject("US_IP", name.c_str(), 1, from, to, 0) == 0) {
    return state.SkipWithError("the project could not be made");
  }
  auto project = std::make_unique<CplProject>(1, name.c_str(), pl::bench::kScenario, 0, nullptr, nullptr, 0);
  if (project->IsValid() == 0) return state.SkipWithError("the project could not be opened");
  const std::string basis = std::string(project->Path()) + "/STD";
  CStrList deck = WageDeck(records);
  const auto previous = pl::ui::SetTextSink(nullptr);
  double best = 1e30;
  for (auto _ : state) {
    state.PauseTiming();
    CplODB file(1, basis.c_str());
    file.Open();
    ProcessProjectCardUsingGroups(&deck, &file, 1);
    CplProject::CleanGroupedCards(&file);
    state.ResumeTiming();
    const auto start = Clock::now();
    CplProject::ProcessGroupedCards(&file, project->Path(), PL_SPECS_CST, name.c_str(), pl::bench::kScenario);
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    state.PauseTiming();
    file.Close();
    state.ResumeTiming();
  }
  pl::ui::SetTextSink(previous);
  Report(state, "walk", records, best);
  home.projects()[-records] = std::move(project);
}

BENCHMARK(BM_ExplodeProject)->Apply(pl::bench::Sizes<50, 500>)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ProcessGroupedCards)->Apply(pl::bench::Sizes<200, 2000>)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
