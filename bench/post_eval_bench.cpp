// Error collection after an evaluation at two sizes, for the growth between
// them (the target: ten times the components within twelve times the time):
// GetErrorsSizingCosting over every component of a project of 1,000 and of
// 10,000 components, each with an error and a warning in the error index.
// Each size has its own project, made once in a fresh installation home;
// only the collection is timed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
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
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"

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

// Made on first use and ended by main before the program's statics go, so
// that the module's last commit still finds the loader's own state.
std::unique_ptr<Home>& HomeHolder() {
  static std::unique_ptr<Home> home;
  return home;
}

Home& TheHome() {
  if (!HomeHolder()) HomeHolder() = std::make_unique<Home>();
  return *HomeHolder();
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

std::map<int, std::unique_ptr<CplProject>>& Projects() {
  static std::map<int, std::unique_ptr<CplProject>> projects;
  return projects;
}

std::unique_ptr<CplProject>& ProjectOf(int components) {
  auto& project = Projects()[components];
  if (!project) {
    project = MakeProject(components);
    if (project && !WriteErrorIndex(*project, components)) project.reset();
  }
  return project;
}

void BM_CollectErrors(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  if (!TheHome().ready()) return state.SkipWithError("the installation home could not be made");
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

BENCHMARK(BM_CollectErrors)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Projects().clear();
  HomeHolder().reset();
  return 0;
}
