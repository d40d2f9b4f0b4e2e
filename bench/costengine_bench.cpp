// The cost-engine tasks at two sizes each, for the growth between them (the
// target: ten times the input within twelve times the time): the message
// report and error index over 2,000 and 20,000 messages, and the cost
// write-back over 500 and 5,000 components of one area. Each size has its
// own project, made once in a fresh installation home with its reference
// cross file and the engine's files; only the task itself is timed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/base/project_path.h"
#include "platform/installation/layout.h"
#include "platform/objstore/loader.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/api/pl_api.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/message_report.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/cpl_project.h"

namespace {

namespace stdfs = std::filesystem;

constexpr const char* kScenario = "BaseCase";
constexpr unsigned long kAreaClass = 155;
constexpr unsigned long kComponentClass = 1705;

// The installation home of the run, the module started and logged in.
class Home {
 public:
  Home() {
    char pattern[] = "/tmp/pl_costengine_bench_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return;
    path_ = pattern;
    if (!pl::installation::LayOut(PL_DEFAULT_INSTALLATION_DIR, path_).ok() || !pl::settings::SetHome(path_).ok()) {
      return;
    }
    started_ = plInit("Velora Pelorin") == 1;
    char archive[1024] = {};
    ready_ = started_ && plLogin(nullptr, nullptr) == 1 &&
             PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) == 1 &&
             CplOVRLib::SetCurrentProjectLocation(archive) == 1;
  }
  ~Home() {
    if (started_) plTerminate();
    std::error_code ignored;
    if (!path_.empty()) stdfs::remove_all(path_, ignored);
  }
  bool ready() const { return ready_; }

 private:
  std::string path_;
  bool started_ = false;
  bool ready_ = false;
};

Home& TheHome() {
  static Home home;
  return home;
}

// A current project of `components` pumps in one area, its reference cross
// file written; the project's directory is the current directory.
std::unique_ptr<CplProject> MakeProject(int components) {
  const std::string name = "Bench" + std::to_string(components);
  char from[] = "BaseCase";
  char to[] = "BaseCase";
  if (CplOVRLib::CopyProject("US_IP", name.c_str(), 1, from, to, 0) == 0) return nullptr;
  auto project = std::make_unique<CplProject>(1, name.c_str(), kScenario, 0, nullptr, nullptr, 0);
  if (project->IsValid() == 0) return nullptr;
  CplOVRLib::SetCurrentProjectScenario(name.c_str(), kScenario);
  // One transaction for all the components.
  const std::string file = project->FnWithPath();
  _pl_ld_32(file.c_str());
  {
    CplProjectObject area("Area 1", kAreaClass, *project, 1);
    area.SetValue("ArAreaSubAreaTitle", "Area 1", 0);
    area.Commit();
    for (int number = 1; number <= components; ++number) {
      const std::string pump_name = "P-" + std::to_string(number);
      CplProjectObject pump(pump_name.c_str(), kComponentClass, "DCP CENTRIF", area, 1);
      pump.SetValue("__pl__REFERENCE_NUMBER", std::to_string(number).c_str(), 0);
      pump.SetValue("CpItemDescription", "Feed pump", 0);
    }
  }
  if (_pl_ld_33(file.c_str()) == 0) return nullptr;
  if (project->GenerateNumbersRef() == 0) return nullptr;
  return project;
}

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
  static std::map<int, std::unique_ptr<CplProject>> projects;
  auto& project = projects[components];
  if (!project) project = MakeProject(components);
  return project;
}

void BM_MessageReport(benchmark::State& state) {
  const int messages = static_cast<int>(state.range(0));
  if (!TheHome().ready()) return state.SkipWithError("the installation home could not be made");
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
  if (!TheHome().ready()) return state.SkipWithError("the installation home could not be made");
  std::unique_ptr<CplProject>& project = ProjectOf(components);
  if (!project) return state.SkipWithError("the project could not be made");
  // A new accessor makes the scenario's directory current again.
  CplProject current(1, project->ProjectName(), kScenario, 0, nullptr, nullptr, 0);
  CplOVRLib::SetCurrentProjectScenario(project->ProjectName(), kScenario);
  WriteCosts(components);
  for (auto _ : state) CplAppTasks::UpdateProjCostsFromEqpObj("ITEM");
  state.counters["components"] = components;
}

BENCHMARK(BM_MessageReport)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CostWriteBack)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
