// The cost write-back after a run over 10,000 and 100,000 components of one
// area: the engine's cost and weight texts read and written into the
// components, against writing the same values (six a component) as rows of
// one SQLite table in one transaction, in the same run. The write-back must
// stay within 10 times the baseline at both sizes. Each size has its own
// project, made once; only the write-back and the baseline are timed.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_timing.h"
#include "bench/pump_project_home.h"
#include "bench/sqlite_rows.h"
#include "bench/verdict.h"
#include "project/costengine/app_tasks.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"

namespace {

using pl::bench::kScenario;

constexpr double kBound = 10.0;

std::string Costs(int n) {
  return std::to_string(1000 * n) + "\n" + std::to_string(200 * n) + "\n" + std::to_string(1500 * n);
}
std::string Weights(int n) { return std::to_string(10 * n) + "\n" + std::to_string(25 * n); }

// The engine's two texts for pumps 1 to `components`.
void WriteEngineTexts(int components) {
  std::ofstream costs("eqp_cost.tmp");
  std::ofstream weights("eqp_wt.tmp");
  costs << "Object : Equipment Costs";
  weights << "Object : Equipment Weights";
  for (int n = 1; n <= components; ++n) {
    costs << "\nPUMP " << n << " : " << Costs(n);
    weights << "\nPUMP " << n << " : " << Weights(n);
  }
  costs << "\nEnd Object : Equipment Costs";
  weights << "\nUNITS : KG\nEnd Object : Equipment Weights";
}

// The six values the write-back gives each component, as rows.
bool WriteSqliteRows(const std::string& path, int components) {
  std::remove(path.c_str());
  pl::bench::SqliteRows rows(path, "CREATE TABLE costs(component TEXT, slot TEXT, value TEXT, PRIMARY KEY(component, slot))",
                             "INSERT OR REPLACE INTO costs VALUES(?1, ?2, ?3)");
  for (int n = 1; n <= components; ++n) {
    const std::string name = "P-" + std::to_string(n);
    const std::string costs = Costs(n);
    const std::string weights = Weights(n);
    rows.Insert({name, "SUMMARY COSTS", costs});
    rows.Insert({name, "WEIGHTS", weights});
    rows.Insert({name, "EQUIPMENT WEIGHT", std::to_string(10 * n) + "\nKG"});
    rows.Insert({name, "DIRECT COSTS", std::to_string(1500 * n) + "\n$"});
    rows.Insert({name, "TOTAL WEIGHT", std::to_string(25 * n) + "\nKG"});
    rows.Insert({name, "EQUIPMENT COSTS", std::to_string(1000 * n) + "\n$"});
  }
  return rows.Commit();
}

void BM_CostWriteBackAgainstSqlite(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  if (!pl::bench::TheBenchHome().ready()) return state.SkipWithError("the installation home could not be made");
  std::unique_ptr<CplProject>& project = pl::bench::TheBenchHome().projects()[components];
  if (!project) project = pl::bench::MakePumpProject(components);
  if (!project) return state.SkipWithError("the project could not be made");
  // A new accessor makes the scenario's directory current again.
  CplProject current(1, project->ProjectName(), kScenario, 0, nullptr, nullptr, 0);
  CplOVRLib::SetCurrentProjectScenario(project->ProjectName(), kScenario);
  WriteEngineTexts(components);
  double write_back = 0;
  double write_back_cpu = 0;
  double sqlite = 0;
  bool written = true;
  for (auto _ : state) {
    write_back_cpu += pl::bench::CpuSeconds(
        [&] { write_back += pl::bench::Seconds([] { CplAppTasks::UpdateProjCostsFromEqpObj("ITEM"); }); });
    sqlite += pl::bench::Seconds([&] { written = WriteSqliteRows("baseline.sqlite", components) && written; });
  }
  if (!written) return state.SkipWithError("the baseline rows were not written");
  pl::bench::Verdict verdict(state);
  verdict.Note("write_back_s", write_back);
  verdict.Note("write_back_cpu_s", write_back_cpu);
  verdict.Note("sqlite_s", sqlite);
  verdict.Bound("write_back_to_sqlite", write_back / sqlite, kBound);
}
BENCHMARK(BM_CostWriteBackAgainstSqlite)
    ->Apply(pl::bench::Sizes<10000, 100000>)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
