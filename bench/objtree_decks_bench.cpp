// The card decks of the object tree, through the shared module in a fresh
// installation home, each against its own yardstick in the same run:
//   - the export of an area with its items (aTS) for areas of 200 and 2,000
//     pumps with decks: ten times the pumps within twelve times the time
//     ("growth", an error when missed);
//   - ExplodeProject over 20 areas of 50 pumps with decks against a walk
//     that instantiates each area and pump, reads its stored cards and
//     writes them back: within three times the walk ("ratio");
//   - the explosion of a pump whose deck ends in 2,000 and 20,000 "NB2"
//     bulk cards, more than their set holds (the cards are kept, no set is
//     built): ten times the cards within twelve times the time ("growth").
// The times compared are the best of the iterations.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "bench/bench_timing.h"
#include "bench/pump_project_home.h"
#include "bench/verdict.h"
#include "platform/base/generic_object.h"
#include "platform/lists/tlist.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/text_output.h"
#include "platform/util/string_lib.h"
#include "project/objecttree/object_info_node.h"

namespace {

constexpr int kAreas = 20;
constexpr int kPumpsPerArea = 50;

// The area with its export, which the object tree keeps to its own family.
class ExportedArea : public CplProjectObject {
 public:
  using CplProjectObject::CplProjectObject;
  using CplProjectObject::aTS;
};

// The time of `size` against that of a tenth of it in the same series;
// 0 before there is one.
double Growth(const std::string& series, int size, double best) {
  static std::map<std::pair<std::string, int>, double> times;
  times[{series, size}] = best;
  const auto smaller = times.find({series, size / 10});
  return smaller == times.end() ? 0 : best / smaller->second;
}

void BM_AreaExport(benchmark::State& state) {
  pl::bench::BenchHome& home = pl::bench::TheBenchHome();
  if (!home.ready()) return state.SkipWithError("the module could not be started");
  const int pumps = static_cast<int>(state.range(0));
  const auto previous = pl::ui::SetTextSink(nullptr);
  std::unique_ptr<CplProject> project =
      pl::bench::MakeAreasProject("Export" + std::to_string(pumps), 1, pumps, true);
  if (project == nullptr) {
    pl::ui::SetTextSink(previous);
    return state.SkipWithError("the project could not be made");
  }
  // Outside the project: an output a caller names is not written over a
  // file of the cache.
  char out_dir[] = "/tmp/pl_area_export_bench_XXXXXX";
  if (::mkdtemp(out_dir) == nullptr) {
    pl::ui::SetTextSink(previous);
    return state.SkipWithError("no temporary folder");
  }
  const std::string output = std::string(out_dir) + "/area.spc";
  double best = 1e30;
  for (auto _ : state) {
    ExportedArea area("Area 1", 155, *project, 0);
    CStrList names;
    int exported = 0;
    best = std::min(best, pl::bench::Seconds([&] {
      exported = area.aTS(output.c_str(), PL_SPECS_SCAN, 0, &names, nullptr, 1);
    }));
    if (exported == 0 || static_cast<int>(names.GetLength()) != pumps) state.SkipWithError("not every pump was exported");
  }
  std::error_code ignored;
  std::filesystem::remove_all(out_dir, ignored);
  pl::ui::SetTextSink(previous);
  pl::bench::Verdict verdict(state);
  verdict.Note("seconds", best);
  const double growth = Growth("export", pumps, best);
  if (growth > 0) verdict.Bound("growth", growth, 12.0);
  home.projects()[pumps] = std::move(project);
}

// Reads an item's stored cards and writes them back.
void RewriteCards(CplProjectObject& item) {
  const std::string file = item.FnWithPath();
  char* cards = CplOVRLib::GetObjectCards(file.c_str(), item.ObjectName());
  CplOVRLib::SetObjectCards(file.c_str(), item.ObjectName(), cards != nullptr ? cards : "");
  CplStringLib::Free(cards);
}

// Every area and pump instantiated, its cards read and written back.
void Walk(CplProject& project) {
  const std::unique_ptr<TList<CplObjectInfoNode>> areas(project.GetRelatives(1000001, 0));
  for (unsigned long a = 0; areas && a < areas->GetLength(); ++a) {
    const std::unique_ptr<CplProjectObject> area(areas->ItemAt(a)->Instantiate(project, 0));
    if (!area) continue;
    RewriteCards(*area);
    const std::unique_ptr<TList<CplObjectInfoNode>> pumps(area->GetRelatives(1000001, 0));
    for (unsigned long p = 0; pumps && p < pumps->GetLength(); ++p) {
      const std::unique_ptr<CplProjectObject> pump(pumps->ItemAt(p)->Instantiate(*area, 0));
      if (pump) RewriteCards(*pump);
    }
  }
}

void BM_ExplodeProjectAgainstWalk(benchmark::State& state) {
  pl::bench::BenchHome& home = pl::bench::TheBenchHome();
  if (!home.ready()) return state.SkipWithError("the module could not be started");
  const auto previous = pl::ui::SetTextSink(nullptr);
  std::unique_ptr<CplProject> project = pl::bench::MakeAreasProject("Explode", kAreas, kPumpsPerArea, true);
  if (project == nullptr) {
    pl::ui::SetTextSink(previous);
    return state.SkipWithError("the project could not be made");
  }
  double best_explode = 1e30;
  double best_walk = 1e30;
  for (auto _ : state) {
    CplGenericObject information(1, project->FnWithPath().c_str(), "Project File Information", 1);
    information.SetValue("Explosion Build Number", "4000", 0);
    int exploded = 0;
    best_explode = std::min(best_explode, pl::bench::Seconds([&] { exploded = project->ExplodeProject(); }));
    if (exploded != 1) state.SkipWithError("nothing was exploded");
    best_walk = std::min(best_walk, pl::bench::Seconds([&] { Walk(*project); }));
  }
  pl::ui::SetTextSink(previous);
  pl::bench::Verdict verdict(state);
  verdict.Note("explode_seconds", best_explode);
  verdict.Note("walk_seconds", best_walk);
  verdict.Bound("ratio", best_explode / best_walk, 3.0);
  home.projects()[-1] = std::move(project);
}

void BM_BulkCardExplosion(benchmark::State& state) {
  pl::bench::BenchHome& home = pl::bench::TheBenchHome();
  if (!home.ready()) return state.SkipWithError("the module could not be started");
  const int cards = static_cast<int>(state.range(0));
  const auto previous = pl::ui::SetTextSink(nullptr);
  std::unique_ptr<CplProject> project = pl::bench::MakeAreasProject("Bulks" + std::to_string(cards), 1, 1, true);
  if (project == nullptr) {
    pl::ui::SetTextSink(previous);
    return state.SkipWithError("the project could not be made");
  }
  CplProjectObject area("Area 1", 155, *project, 0);
  CplProjectObject pump("P-1-1", 1705, "DCP CENTRIF", area, 0);
  const std::string file = pump.FnWithPath();
  char* own = CplOVRLib::GetObjectCards(file.c_str(), pump.ObjectName());
  std::string deck = own != nullptr ? own : "";
  CplStringLib::Free(own);
  for (int i = 1; i <= cards; ++i) deck += "\nNB2  PIPE SUPPORT " + std::to_string(i);
  const pl::ui::ScopedBoxRecorder refusals;
  double best = 1e30;
  for (auto _ : state) {
    CplOVRLib::SetObjectCards(file.c_str(), pump.ObjectName(), deck.c_str());
    int exploded = 0;
    best = std::min(best, pl::bench::Seconds([&] { exploded = pump.ExplodeCards(); }));
    if (exploded != 1 || refusals.boxes().empty()) state.SkipWithError("the set beyond its maximum was built");
  }
  pl::ui::SetTextSink(previous);
  pl::bench::Verdict verdict(state);
  verdict.Note("seconds", best);
  const double growth = Growth("bulk cards", cards, best);
  if (growth > 0) verdict.Bound("growth", growth, 12.0);
  home.projects()[-1 - cards] = std::move(project);
}

BENCHMARK(BM_AreaExport)->Apply(pl::bench::Sizes<200, 2000>)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExplodeProjectAgainstWalk)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BulkCardExplosion)->Apply(pl::bench::Sizes<2000, 20000>)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
