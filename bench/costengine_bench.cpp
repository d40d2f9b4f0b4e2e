// The cost-engine tasks at two sizes each, for the growth between them (the
// target: ten times the input within twelve times the time): the message
// report and error index over 2,000 and 20,000 messages, and the cost
// write-back over 500 and 5,000 components of one area. Each size has its
// own project, made once in a fresh installation home with its reference
// cross file and the engine's files; only the task itself is timed.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include "bench/pump_project_home.h"
#include "bench/sizes.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/message_report.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"

namespace {

using pl::bench::kScenario;

std::string Record(char marker, const std::string& level, const std::string& component, const std::string& text) {
  std::string line(38, ' ');
  line[1] = marker;
  line.replace(2, level.size(), level);
  line.replace(14, 3, "101");
  line.replace(18, component.size(), component);
  return line + text;
}

void WriteMessages(int messages, int components) {
  std::ofstream("INPUTF.U000") << std::string(18, ' ') << "RUDAR PROJ\n";
  std::ofstream out("BENCH.MSG");
  const char* levels[] = {"WARN", "INFO", "ERROR"};
  for (int i = 0; i < messages; ++i) {
    out << Record('>', levels[i % 3], std::to_string(1 + i % components), "MESSAGE " + std::to_string(i)) << "\n";
    if (i % 4 == 0) out << Record('+', "", "", "MORE ON MESSAGE " + std::to_string(i)) << "\n";
  }
}

void WriteCosts(int components) {
  std::ofstream costs("eqp_cost.tmp");
  std::ofstream weights("eqp_wt.tmp");
  costs << "Object : Equipment Costs";
  weights << "Object : Equipment Weights";
  for (int n = 1; n <= components; ++n) {
    costs << "\nPUMP " << n << " : " << 1000 * n << "\n" << 200 * n << "\n" << 1500 * n;
    weights << "\nPUMP " << n << " : " << 10 * n << "\n" << 25 * n;
  }
  costs << "\nEnd Object : Equipment Costs";
  weights << "\nUNITS : KG\nEnd Object : Equipment Weights";
}

std::unique_ptr<CplProject>& ProjectOf(int components) {
  auto& project = pl::bench::TheBenchHome().projects()[components];
  if (!project) project = pl::bench::MakePumpProject(components);
  return project;
}

void BM_MessageReport(benchmark::State& state) {
  const int messages = static_cast<int>(state.range(0));
  if (!pl::bench::TheBenchHome().ready()) return state.SkipWithError("the installation home could not be made");
  const int components = 500;
  std::unique_ptr<CplProject>& project = ProjectOf(components);
  if (!project) return state.SkipWithError("the project could not be made");
  // A new accessor makes the scenario's directory current again.
  CplProject current(1, project->ProjectName(), kScenario, 0, nullptr, nullptr, 0);
  CplOVRLib::SetCurrentProjectScenario(project->ProjectName(), kScenario);
  WriteMessages(messages, components);
  for (auto _ : state) {
    const int answer = write_error_message_report("BENCH.MG1", "INPUTF.U000", "BENCH.MSG", "BENCH.FATAL");
    if (answer != 2) state.SkipWithError("the report was not built");
  }
  state.counters["messages"] = messages;
}

void BM_CostWriteBack(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  if (!pl::bench::TheBenchHome().ready()) return state.SkipWithError("the installation home could not be made");
  std::unique_ptr<CplProject>& project = ProjectOf(components);
  if (!project) return state.SkipWithError("the project could not be made");
  // A new accessor makes the scenario's directory current again.
  CplProject current(1, project->ProjectName(), kScenario, 0, nullptr, nullptr, 0);
  CplOVRLib::SetCurrentProjectScenario(project->ProjectName(), kScenario);
  WriteCosts(components);
  for (auto _ : state) CplAppTasks::UpdateProjCostsFromEqpObj("ITEM");
  state.counters["components"] = components;
}

BENCHMARK(BM_MessageReport)->Apply(pl::bench::Sizes<2000, 20000>)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CostWriteBack)->Apply(pl::bench::Sizes<500, 5000>)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
