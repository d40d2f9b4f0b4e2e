// Error collection after an evaluation at two sizes, for the growth between
// them (the target: ten times the components within twelve times the time):
// GetErrorsSizingCosting over every component of a project of 1,000 and of
// 10,000 components, each with an error and a warning in the error index.
// Each size has its own project, made once in a fresh installation home;
// only the collection is timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/pump_project_home.h"
#include "bench/sizes.h"
#include "platform/objstore/loader.h"
#include "project/costengine/app_tasks.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"

namespace {

using pl::bench::kScenario;

// The error index of an evaluation: an error and a warning for each component.
bool WriteErrorIndex(CplProject& project, int components) {
  if (_pl_ld_22("Errors") == 0) return false;
  _pl_ld_20("Errors", "Errors", "");
  for (int number = 1; number <= components; ++number) {
    const std::string n = std::to_string(number);
    const std::string component = "DCP CENTRIF   P-" + n;
    _pl_ld_13("Errors", "Errors", ("Error " + n).c_str(), ("ERROR> '101 " + n + "' PUMP ERROR").c_str());
    _pl_ld_13("Errors", "Errors", ("Warn " + n).c_str(), ("WARN > '102 " + n + "' PUMP WARNING").c_str());
    _pl_ld_20("Errors", component.c_str(), "");
    _pl_ld_13("Errors", component.c_str(), "CpErrors", ("Error " + n + "\nWarn " + n).c_str());
  }
  return _pl_ld_34("Errors") != 0 && project.IsValid() != 0;
}

std::unique_ptr<CplProject>& ProjectOf(int components) {
  auto& project = pl::bench::TheBenchHome().projects()[components];
  if (!project) {
    project = pl::bench::MakePumpProject(components);
    if (project && !WriteErrorIndex(*project, components)) project.reset();
  }
  return project;
}

void BM_CollectErrors(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  if (!pl::bench::TheBenchHome().ready()) return state.SkipWithError("the installation home could not be made");
  std::unique_ptr<CplProject>& project = ProjectOf(components);
  if (!project) return state.SkipWithError("the project could not be made");
  // A new accessor makes the scenario's directory current again.
  CplProject current(1, project->ProjectName(), kScenario, 0, nullptr, nullptr, 0);
  CplOVRLib::SetCurrentProjectScenario(project->ProjectName(), kScenario);
  for (auto _ : state) {
    CStrList all;
    CplAppTasks::GetErrorsSizingCosting(all, "PROJ");
    if (static_cast<int>(all.GetLength()) != components) state.SkipWithError("not every component was listed");
  }
  state.counters["components"] = components;
}

BENCHMARK(BM_CollectErrors)->Apply(pl::bench::Sizes<1000, 10000>)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
