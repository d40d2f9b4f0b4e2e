// The deck side of a whole-project evaluation at two sizes, for the growth
// between them (the target: ten times the components within twelve times
// the time): the project's deck written for the engine (eTS), its
// reference-number file (GenerateNumbersRef, file only), and the object
// lists rebuilt with every component looked up by its reference number,
// over 200 and 2,000 components in 20 areas. Each size has its own project,
// made once in a fresh installation home; only the three steps are timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_timing.h"
#include "bench/pump_project_home.h"
#include "bench/verdict.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "platform/objstore/loader.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::bench::kScenario;

constexpr int kAreas = 20;

// The accessor's deck and reference-number writers.
class DeckAccess : public CplProject {
 public:
  using CplProject::CplProject;
  using CplProject::eTS;
  using CplProject::GenerateNumbersRef;
};

// Numbers the components 1..N in list order; false when there are not N.
bool NumberComponents(CplProject& project, int components) {
  project.InitObjectList();
  TList<CplObjectInfoNode>* list = CplProject::GetObjList();
  const std::string file = project.FnWithPath();
  _pl_ld_32(file.c_str());
  int number = 0;
  for (unsigned long i = 0; list != nullptr && i < list->GetLength(); ++i) {
    if (list->ItemAt(i)->ClassId() != 1705) continue;
    _pl_ld_13(file.c_str(), list->ItemAt(i)->ObjectName(), "__pl__REFERENCE_NUMBER", std::to_string(++number).c_str());
  }
  return _pl_ld_33(file.c_str()) != 0 && number == components;
}

std::unique_ptr<CplProject>& ProjectOf(int components) {
  auto& project = pl::bench::TheBenchHome().projects()[components];
  if (!project) {
    project = pl::bench::MakeAreasProject("Deck" + std::to_string(components), kAreas, components / kAreas, true);
    if (project && !NumberComponents(*project, components)) project.reset();
  }
  return project;
}

void BM_EvaluationDeck(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  if (!pl::bench::TheBenchHome().ready()) return state.SkipWithError("the installation home could not be made");
  std::unique_ptr<CplProject>& project = ProjectOf(components);
  if (!project) return state.SkipWithError("the project could not be made");
  double best = 1e30;
  for (auto _ : state) {
    best = std::min(best, pl::bench::Seconds([&] {
      DeckAccess access(1, project->ProjectName(), kScenario, 0, nullptr, nullptr, 0);
      const std::string deck = std::string(access.Path()) + "\\BENCH.SPC";
      CStrList names;
      CStrList display_names;
      access.eTS(deck.c_str(), PL_SPECS_SCAN, 1, 1, 0, &names, &display_names);
      if (static_cast<int>(names.GetLength()) != components) state.SkipWithError("not every component was written");
      if (access.GenerateNumbersRef("ZPROJID", names, display_names, true) == 0) state.SkipWithError("no ZPROJID");
      access.InitObjectList();
      for (int number = 1; number <= components; ++number) {
        const std::unique_ptr<CplProjectObject> found(access.FindObjectByRefID(number));
        if (!found) state.SkipWithError("a component was not found by its number");
      }
    }));
  }
  pl::bench::Verdict verdict(state);
  verdict.Note("components", components);
  verdict.Note("seconds", best);
  static std::map<int, double> best_by_size;
  best_by_size[components] = best;
  if (const auto smaller = best_by_size.find(components / 10); smaller != best_by_size.end()) {
    verdict.Bound("growth", best / smaller->second, 12.0);
  }
}

BENCHMARK(BM_EvaluationDeck)->Apply(pl::bench::Sizes<200, 2000>)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
