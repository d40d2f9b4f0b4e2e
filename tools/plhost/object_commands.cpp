/*
 * Makes a small demonstration project from a template, and prints the areas and components of an
 * existing project. Both commands open a CplProject, reach areas through it and components through
 * their area; the project is declared before them and so destroyed after them. Wrong arguments
 * answer 2, a failed step 1, and a listing that meets an object it cannot open says so and goes
 * on.
 */
#include "tools/plhost/object_commands.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/lists/str_list.h"
#include "project/core/class_ids.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"
#include "project/session/cpl_project.h"

namespace plhost {
namespace {

constexpr const char* kScenario = "BaseCase";
constexpr const char* kTemplateProject = "US_IP";
using pl::classes::kAreaClass;
using pl::classes::kPipelineAreaClass;
using pl::classes::kComponentClass;

// Takes two steps, fetching the slot and then reading it as text. A zero from either gives "-", so
// a slot that cannot be read still fills its place in the printed line.
std::string SlotText(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "-";
  return text.str();
}

// The constructor gives an object even when opening fails, so IsValid decides. On null the reason
// has already been printed, and the caller need only return its status.
std::unique_ptr<CplProject> OpenProject(const std::string& name, const char* scenario) {
  auto project = std::make_unique<CplProject>(0, name.c_str(), scenario, 0, nullptr, nullptr, 0);
  if (project->IsValid() == 0) {
    std::fprintf(stderr, "error: project %s, scenario %s cannot be opened\n", name.c_str(), scenario);
    return nullptr;
  }
  return project;
}

}  // namespace

int CreateDemoProject(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) {
    std::fprintf(stderr, "usage: plhost create-demo-project <project>\n");
    return 2;
  }
  const std::string& name = arguments[0];
  if (CplOVRLib::ProjectExists(name.c_str(), 0, kScenario, 0) != 0) {
    std::fprintf(stderr, "error: project %s exists already\n", name.c_str());
    return 1;
  }
  // These writable copies must hold the same text as kScenario, because the project is opened
  // under kScenario right after the copy.
  char from_scenario[] = "BaseCase";
  char to_scenario[] = "BaseCase";
  if (CplOVRLib::CopyProject(kTemplateProject, name.c_str(), 1, from_scenario, to_scenario, 0) == 0) {
    std::fprintf(stderr, "error: project %s could not be made from the template project %s\n", name.c_str(),
                 kTemplateProject);
    return 1;
  }
  const std::unique_ptr<CplProject> project = OpenProject(name, kScenario);
  if (!project) return 1;

  // The last argument 1 makes the object; ListObjects passes 0 to open one that exists.
  CplProjectObject area("Area 1", kAreaClass, *project, 1);
  if (area.IsValid() == 0) {
    std::fprintf(stderr, "error: the area could not be created\n");
    return 1;
  }
  // The title and default slots are set before Commit, and the area is committed before the pump
  // is made in it.
  area.SetValue("ArAreaSubAreaTitle", "Area 1", 0);
  area.SetDefaultAreaSlots();
  area.Commit();

  CplProjectObject pump("P-1", kComponentClass, "DCP CENTRIF", area, 1);
  if (pump.IsValid() == 0) {
    std::fprintf(stderr, "error: the component could not be created\n");
    return 1;
  }
  // The description names the item on display too; its own name comes after.
  pump.SetValue("CpItemDescription", "Feed pump", 0);
  pump.SetValue("Display Name", "P-1", 0);
  pump.AddConnector("Suction");
  pump.AddConnector("Discharge");
  pump.Commit();
  std::printf("project %s (scenario %s) created with the area \"%s\" and the component \"%s\"\n", name.c_str(),
              kScenario, area.ObjectName(), pump.ObjectName());
  return 0;
}

int ListObjects(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.size() > 2) {
    std::fprintf(stderr, "usage: plhost list-objects <project> [<scenario>]\n");
    return 2;
  }
  const char* scenario = arguments.size() == 2 ? arguments[1].c_str() : kScenario;
  const std::unique_ptr<CplProject> project = OpenProject(arguments[0], scenario);
  if (!project) return 1;

  // The project file lists its areas by internal name.
  CplGenericObject area_list(project->UserInstance(), project->FnWithPath().c_str(), "List of area items");
  // When the area list cannot be opened, the names stay empty: the listing then reports 0 areas
  // and still answers 0.
  CStrList internal_names;
  CStrList unused;
  if (area_list.IsValid() != 0) area_list.LoadAllSlots(internal_names, unused, 0, 0);
  std::printf("project %s, scenario %s: %lu area(s)\n", arguments[0].c_str(), scenario,
              internal_names.GetLength());
  for (unsigned long i = 0; i < internal_names.GetLength(); ++i) {
    const char* internal = internal_names.GetTextAt(i);
    auto area = std::make_unique<CplProjectObject>(internal, kAreaClass, *project, 0);
    // The list gives a name without a class, so the area is tried as a plain area first and then
    // as a pipeline area.
    if (area->IsValid() == 0) area = std::make_unique<CplProjectObject>(internal, kPipelineAreaClass, *project, 0);
    if (area->IsValid() == 0) {
      std::printf("  area \"%s\": cannot be opened\n", internal);
      continue;
    }
    std::printf("  area \"%s\" (class %lu, display name \"%s\")\n", area->ObjectName(), area->ClassId(),
                SlotText(*area, "Display Name").c_str());
    TList<CplObjectInfoNode> items;
    area->GetEquipment(&items, 1);
    for (unsigned long j = 0; j < items.GetLength(); ++j) {
      // The instantiated item belongs to this loop and is freed on each pass, while its node stays
      // in the list, which is why the name can still be printed when the item is null.
      const std::unique_ptr<CplProjectObject> item(items.ItemAt(j)->Instantiate(*area, 0));
      if (!item) {
        std::printf("    \"%s\": cannot be opened\n", items.ItemAt(j)->ObjectName());
        continue;
      }
      // Model may answer null, which printf must not be given for %s, so empty text is printed
      // instead.
      const char* model = item->Model();
      std::printf("    component \"%s\" (class %lu, model \"%s\", reference %s, order %s, description \"%s\")\n",
                  item->ObjectName(), item->ClassId(), model != nullptr ? model : "",
                  SlotText(*item, "__pl__REFERENCE_NUMBER").c_str(), SlotText(*item, "__pl__ORDER_NUMBER").c_str(),
                  SlotText(*item, "CpItemDescription").c_str());
    }
  }
  return 0;
}

}  // namespace plhost
