// What the cost-engine benchmarks share: a fresh installation home with the
// module started and logged in, and projects of N pumps in one area made
// from the inch-pound template project. The home is made on first use and
// ended by EndBenchHome before the program's statics go, so that the
// module's last commit still finds the loader's own state.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "platform/installation/layout.h"
#include "platform/objstore/loader.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "project/api/pl_api.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/testing/reference_numbers_access.h"

namespace pl::bench {

inline constexpr const char* kScenario = "BaseCase";

class BenchHome {
 public:
  BenchHome() {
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
  ~BenchHome() {
    projects_.clear();
    if (started_) plTerminate();
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchHome(const BenchHome&) = delete;
  BenchHome& operator=(const BenchHome&) = delete;

  bool ready() const { return ready_; }
  // The projects the benchmarks made, by size; ended before the module.
  std::map<int, std::unique_ptr<CplProject>>& projects() { return projects_; }

 private:
  std::string path_;
  bool started_ = false;
  bool ready_ = false;
  std::map<int, std::unique_ptr<CplProject>> projects_;
};

inline std::unique_ptr<BenchHome>& BenchHomeHolder() {
  static std::unique_ptr<BenchHome> home;
  return home;
}

inline BenchHome& TheBenchHome() {
  if (!BenchHomeHolder()) BenchHomeHolder() = std::make_unique<BenchHome>();
  return *BenchHomeHolder();
}

inline void EndBenchHome() { BenchHomeHolder().reset(); }

// A current project of `components` pumps in one area, its reference cross
// file written; the project's directory is the current directory.
inline std::unique_ptr<CplProject> MakePumpProject(int components) {
  constexpr unsigned long kAreaClass = 155;
  constexpr unsigned long kComponentClass = 1705;
  const std::string name = "Bench" + std::to_string(components);
  char from[] = "BaseCase";
  char to[] = "BaseCase";
  if (CplOVRLib::CopyProject("US_IP", name.c_str(), 1, from, to, 0) == 0) return nullptr;
  auto project = std::make_unique<pl::project::testing::ReferenceNumbersAccess>(1, name.c_str(), kScenario, 0, nullptr,
                                                                                nullptr, 0);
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
  if (project->WriteAllReferenceNumbers() == 0) return nullptr;
  return project;
}

// A project `name` of `areas` areas ("Area 1", ...) of `per_area` pumps
// each ("P-<area>-<n>"), made from the inch-pound template project in one
// transaction; with `cards` every area and pump is committed, so that each
// holds its deck.
inline std::unique_ptr<CplProject> MakeAreasProject(const std::string& name, int areas, int per_area, bool cards) {
  char from[] = "BaseCase";
  char to[] = "BaseCase";
  if (CplOVRLib::CopyProject("US_IP", name.c_str(), 1, from, to, 0) == 0) return nullptr;
  auto project = std::make_unique<CplProject>(1, name.c_str(), kScenario, 0, nullptr, nullptr, 0);
  if (project->IsValid() == 0) return nullptr;
  const std::string file = project->FnWithPath();
  _pl_ld_32(file.c_str());
  for (int a = 1; a <= areas; ++a) {
    CplProjectObject area(("Area " + std::to_string(a)).c_str(), 155, *project, 1);
    area.Commit();
    for (int number = 1; number <= per_area; ++number) {
      const std::string pump = "P-" + std::to_string(a) + "-" + std::to_string(number);
      CplProjectObject component(pump.c_str(), 1705, "DCP CENTRIF", area, 1);
      if (!cards) continue;
      component.SetValue("CpItemDescription", "Feed pump", 0);
      component.Commit();
    }
  }
  if (_pl_ld_33(file.c_str()) == 0) return nullptr;
  return project;
}

}  // namespace pl::bench
