#include "tools/plhost/main_road.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/lists/tlist.h"
#include "platform/settings/registry.h"
#include "project/api/pl_api.h"
#include "project/core/class_ids.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"

namespace plhost {
namespace {

constexpr const char* kProduct = "Velora Pelorin";
constexpr const char* kTemplateProject = "US_IP";
constexpr const char* kTemplateScenario = "BaseCase";
constexpr const char* kAreaName = "Main Area";
constexpr const char* kComponentName = "P-101";
constexpr const char* kComponentModel = "DCP CENTRIF";
constexpr const char* kComponentDescription = "Feed pump";
using pl::classes::kAreaClass;
using pl::classes::kComponentClass;
constexpr int kPathSize = 512;

struct Names {
  std::string project = "MainRoad";
  std::string scenario = "Design";
};

// Steps are announced on standard error as they start, so a slow one shows
// where the road is; failures say what failed.
class Road {
 public:
  explicit Road(int steps) : steps_(steps) {}
  void Step(const std::string& what) { std::fprintf(stderr, "main-road [%d/%d] %s\n", ++done_, steps_, what.c_str()); }
  static int Fail(const std::string& why) {
    std::fprintf(stderr, "main-road: error: %s\n", why.c_str());
    return 1;
  }

 private:
  int steps_;
  int done_ = 0;
};

std::string SlotText(CplValueObject& object, const char* slot) {
  char text[kPathSize] = {};
  return object.GetValue(slot, text, sizeof text) != 0 ? text : "";
}

std::string ScenarioDirectory(const Names& names, int archive) {
  char dir[kPathSize] = {};
  std::string scenario = names.scenario;
  CplOVRLib::GetProjectDir(names.project.c_str(), dir, 0, scenario.data(), archive);
  return dir;
}

// A path as this system shows it to people: with '/' only.
std::string Shown(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The module started, the user logged in and the archive of the
// installation made the current project location.
int Start(Road& road) {
  road.Step(std::string("initialising the module for \"") + kProduct + "\" and logging in");
  if (plInit(kProduct) != 1) return Road::Fail("the module could not be initialised (is the installation laid out?)");
  if (plLogin(nullptr, nullptr) != 1) return Road::Fail("the login was refused");
  char archive[kPathSize] = {};
  if (PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) != 1 ||
      CplOVRLib::SetCurrentProjectLocation(archive) != 1) {
    return Road::Fail("the installation names no project archive");
  }
  std::printf("project location: %s\n", Shown(archive).c_str());
  return 0;
}

// Locks the archived scenario, copies it into the cache and unpacks it there.
int OpenScenario(Road& road, const Names& names) {
  road.Step("checking the scenario out of the archive into the cache under its lock");
  if (plCacheCreateProject(names.project.c_str(), names.scenario.c_str(), 0, 0) != 1) {
    return Road::Fail("the scenario could not be locked and copied into the cache");
  }
  const std::string cache = ScenarioDirectory(names, 0);
  const std::string archive = ScenarioDirectory(names, 1);
  CorePlUnzip(cache.c_str(), names.scenario.c_str(), archive.c_str());
  if (Pre_OpenCheck(cache.c_str()) != 1) {
    ovrlock_unlock_project(names.project.c_str(), names.scenario.c_str(), nullptr);
    return Road::Fail("the cached scenario " + cache + " is not ready to open");
  }
  std::printf("cache copy: %s\n", Shown(cache).c_str());
  return 0;
}

int CreateScenario(Road& road, const Names& names) {
  road.Step("creating project " + names.project + ", scenario " + names.scenario + " from the template project " +
            kTemplateProject);
  if (CplOVRLib::ProjectExists(names.project.c_str(), 0, names.scenario.c_str(), 1) != 0) {
    return Road::Fail("the archive holds " + names.project + "/" + names.scenario + " already");
  }
  const CplProject creator(0, names.project.c_str(), names.scenario.c_str(), 1, kTemplateProject, kTemplateScenario, 0);
  if (creator.IsValid() == 0) return Road::Fail("the scenario could not be created from the template project");
  std::printf("created: %s\n", Shown(ScenarioDirectory(names, 1)).c_str());
  return 0;
}

int AddAreaAndComponent(Road& road, CplProject& project) {
  road.Step(std::string("adding the area \"") + kAreaName + "\" and the component \"" + kComponentName + "\"");
  CplProjectObject area(kAreaName, kAreaClass, project, 1);
  if (area.IsValid() == 0) return Road::Fail("the area could not be created");
  area.SetValue("ArAreaSubAreaTitle", kAreaName, 0);
  area.SetDefaultAreaSlots();
  area.Commit();

  CplProjectObject component(kComponentName, kComponentClass, kComponentModel, area, 1);
  if (component.IsValid() == 0) return Road::Fail("the component could not be created");
  // The description names the item on display too; its own name comes after.
  component.SetValue("CpItemDescription", kComponentDescription, 0);
  component.SetValue("Display Name", kComponentName, 0);
  component.Commit();
  return 0;
}

void PrintContents(CplProject& project) {
  TList<CplObjectInfoNode> areas;
  project.GetAreas(&areas, 1);
  std::printf("project %s, scenario %s: %lu area(s)\n", project.ProjectName(), project.ScenarioName(),
              areas.GetLength());
  for (unsigned long i = 0; i < areas.GetLength(); ++i) {
    const std::unique_ptr<CplProjectObject> area(areas.ItemAt(i)->Instantiate(project, 0));
    if (!area) continue;
    std::printf("  area \"%s\" (report group %s)\n", SlotText(*area, "Display Name").c_str(),
                SlotText(*area, "ArReportGroupNumber").c_str());
    TList<CplObjectInfoNode> items;
    area->GetEquipment(&items, 1);
    for (unsigned long j = 0; j < items.GetLength(); ++j) {
      const std::unique_ptr<CplProjectObject> item(items.ItemAt(j)->Instantiate(*area, 0));
      if (!item) continue;
      const char* model = item->Model();
      std::printf("    component \"%s\" (model \"%s\", reference %s, description \"%s\")\n",
                  SlotText(*item, "Display Name").c_str(), model != nullptr ? model : "",
                  SlotText(*item, "__pl__REFERENCE_NUMBER").c_str(), SlotText(*item, "CpItemDescription").c_str());
    }
  }
}

// The first session: create, open, change, save, close, terminate.
int BuildProject(Road& road, const Names& names) {
  if (const int failed = Start(road); failed != 0) return failed;
  if (const int failed = CreateScenario(road, names); failed != 0) return failed;
  if (const int failed = OpenScenario(road, names); failed != 0) return failed;
  {
    CplProject project(0, names.project.c_str(), names.scenario.c_str(), 0, nullptr, nullptr, 0);
    if (project.IsValid() == 0) return Road::Fail("the cached scenario could not be opened");
    if (const int failed = AddAreaAndComponent(road, project); failed != 0) return failed;
    road.Step("saving the scenario to the archive");
    if (project.Save(nullptr, 0) != 1) return Road::Fail("the scenario could not be saved to the archive");
    road.Step("closing the scenario");
    if (project.Close() != 1) return Road::Fail("the scenario's lock could not be released");
  }
  road.Step("terminating the module");
  plTerminate();
  return 0;
}

// The second session: open again from the archive and show the contents.
int ReopenProject(Road& road, const Names& names) {
  if (const int failed = Start(road); failed != 0) return failed;
  if (const int failed = OpenScenario(road, names); failed != 0) return failed;
  {
    CplProject project(0, names.project.c_str(), names.scenario.c_str(), 0, nullptr, nullptr, 0);
    if (project.IsValid() == 0) return Road::Fail("the reopened scenario could not be opened");
    PrintContents(project);
    if (project.Close() != 1) return Road::Fail("the scenario's lock could not be released");
  }
  plTerminate();
  return 0;
}

int MainRoad(const Names& names) {
  Road road(9);
  if (const int failed = BuildProject(road, names); failed != 0) {
    plTerminate();
    return failed;
  }
  std::printf("saved and closed; opening it again from the archive\n");
  if (const int failed = ReopenProject(road, names); failed != 0) {
    plTerminate();
    return failed;
  }
  std::printf("main road done\n");
  return 0;
}

}  // namespace

void AddMainRoadCommand(CLI::App& app, Action& chosen) {
  const auto names = std::make_shared<Names>();
  CLI::App& road =
      AddCommand(app, "main-road", "create, change, save, close and reopen a project scenario on the installation",
                 chosen, [names] { return MainRoad(*names); });
  AddProjectOption(road, names->project, "the project to create")->capture_default_str();
  AddScenarioOption(road, names->scenario, "the scenario to create in it")->capture_default_str();
}

}  // namespace plhost
