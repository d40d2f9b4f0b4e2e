/*
 * Builds a small archived scenario from a template and leaves it unlocked. CreateArchivedScenario
 * works in a strict order: refuse an existing name, create in the archive, check out, open the
 * cached copy, add one area with one component, save, then close. The first step that fails ends
 * the run, since the later steps rely on the earlier ones. The session is opened by the command's
 * lambda and not by the function, so another caller must hold one already.
 */
#include "tools/plhost/archived_project_command.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

#include "project/api/pl_api.h"
#include "project/core/class_ids.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/scenario_commands.h"

namespace plhost {
namespace {

constexpr const char* kCreateArchivedCommand = "project create-archived";
constexpr const char* kTemplateProject = "US_IP";
constexpr const char* kTemplateScenario = "BaseCase";
constexpr const char* kAreaName = "Main Area";
constexpr const char* kComponentName = "P-101";
constexpr const char* kComponentModel = "DCP CENTRIF";
constexpr const char* kComponentDescription = "Feed pump";

struct CreateArchivedNames {
  std::string project;
  std::string scenario;
};

// The area is filled and committed before the component, which takes it as its parent. A failure
// is reported here, so the caller only passes on the result.
int AddAreaAndComponent(const char* command, CplProject& project) {
  CplProjectObject area(kAreaName, pl::classes::kAreaClass, project, 1);
  if (area.IsValid() == 0) return Fail(command, "the area could not be created");
  area.SetValue("ArAreaSubAreaTitle", kAreaName, 0);
  area.SetDefaultAreaSlots();
  area.Commit();

  CplProjectObject component(kComponentName, pl::classes::kComponentClass, kComponentModel, area, 1);
  if (component.IsValid() == 0) return Fail(command, "the component could not be created");
  // The description names the item on display too; its own name comes after.
  component.SetValue("CpItemDescription", kComponentDescription, 0);
  component.SetValue("Display Name", kComponentName, 0);
  component.Commit();
  return 0;
}

}  // namespace

int CreateArchivedScenario(const char* command, const std::string& project_name, const std::string& scenario_name) {
  const std::string named = project_name + "/" + scenario_name;
  if (CplOVRLib::ProjectExists(project_name.c_str(), 0, scenario_name.c_str(), 1) != 0) {
    return Fail(command, "the archive holds " + named + " already");
  }
  {
    // The inner scope destroys the creating object before the scenario is checked out and opened
    // again below.
    const CplProject creator(0, project_name.c_str(), scenario_name.c_str(), 1, kTemplateProject, kTemplateScenario,
                             0);
    if (creator.IsValid() == 0) return Fail(command, named + " could not be created from the template project");
  }
  if (CheckOutInSession(command, project_name, scenario_name) != 0) return 1;
  // Opened with 0 where the creator had 1, to work on the cached copy. No template is given,
  // because the scenario exists by now.
  CplProject project(0, project_name.c_str(), scenario_name.c_str(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return Fail(command, "the cached scenario " + named + " could not be opened");
  if (AddAreaAndComponent(command, project) != 0) return 1;
  // The changes must be saved to the archive before Close gives up the lock.
  if (project.Save(nullptr, 0) != 1) return Fail(command, named + " could not be saved to the archive");
  if (project.Close() != 1) return Fail(command, "the lock of " + named + " could not be released");
  std::printf("created %s in the archive with the area \"%s\" and the component \"%s\"\n", named.c_str(), kAreaName,
              kComponentName);
  return 0;
}

void AddCreateArchivedCommand(CLI::App& group, Action& chosen) {
  const auto names = std::make_shared<CreateArchivedNames>();
  CLI::App& command = AddCommand(
      group, "create-archived", "make an archived project scenario with an area and a component", chosen, [names] {
        Session session(kCreateArchivedCommand);
        if (!session.ready()) return 1;
        return CreateArchivedScenario(kCreateArchivedCommand, names->project, names->scenario);
      });
  AddProjectOption(command, names->project, "the project to create")->required();
  AddScenarioOption(command, names->scenario, "the scenario to create in it")->required();
}

}  // namespace plhost
