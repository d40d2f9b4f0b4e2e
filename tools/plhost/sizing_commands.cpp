/*
 * Sizes components of a scenario in batch and lists the errors of the last evaluation, and
 * supplies the helpers that open a scenario and its components. Both commands start a Session and
 * then call OpenScenario, which checks the scenario out, validates it and makes it the current one
 * before the costing tasks run. Sizing leaves its outcome in a list in the project file, which is
 * read back to print the sized components. The helpers print their own message and return null on
 * failure, so callers only pass on exit code 1.
 */
#include "tools/plhost/sizing_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/list2.h"
#include "platform/lists/str_list.h"
#include "platform/lists/str_list_index.h"
#include "platform/objstore/loader.h"
#include "project/core/class_ids.h"
#include "project/costengine/app_tasks.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_file_check.h"
#include "project/objecttree/project_object.h"
#include "tools/plhost/cost_commands.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

constexpr const char* kSizeEquipmentCommand = "cost size-equipment";
constexpr const char* kErrorsCommand = "cost collect-errors";
constexpr const char* kSizedList = "Sized Equipments";

// Used by both commands; collect-errors registers no components argument, so there the vector
// stays empty.
struct SizingOptions {
  std::string project;
  std::string scenario;
  std::vector<std::string> components;
};

int SizeEquipment(const SizingOptions& options) {
  Session session(kSizeEquipmentCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  // Declared after the session, so the project is destroyed before the session is.
  const std::unique_ptr<CplProject> project = OpenScenario(kSizeEquipmentCommand, options.project, options.scenario);
  if (!project) return 1;
  for (const std::string& name : options.components) {
    // Only tests that the component exists; the object returned is dropped at once. All names are
    // checked before sizing, so one wrong name stops the batch before it begins.
    if (!OpenComponent(kSizeEquipmentCommand, *project, name)) return 1;
  }
  const std::string file = project->FnWithPath();
  const char* path = file.c_str();
  // The list has to be in place before Sizing runs. The calls depend on their order, and the first
  // one that returns 0 skips the rest.
  if (_pl_ld_32(path) == 0 || _pl_ld_20(path, kSizedList, "") == 0 || _pl_ld_34(path) == 0) {
    return Fail(kSizeEquipmentCommand, "the list \"Sized Equipments\" could not be made");
  }
  // With no components named the list stays empty, which stands for every component.
  CStrList components;
  for (const std::string& name : options.components) components.Append(name.c_str());
  const int result = CplAppTasks::Sizing(nullptr, 1, options.project.c_str(), options.scenario.c_str(), components, 0);
  std::printf("result %d\n", result);
  // The list is loaded between this call and _pl_ld_33. The loaded copy belongs to the unique_ptr,
  // which frees it with list2_delete, and it is still used after _pl_ld_33.
  if (_pl_ld_31(path) == 0) return Fail(kSizeEquipmentCommand, "the project file cannot be read");
  const std::unique_ptr<CStrList, void (*)(CStrList*)> sized(lo_load_list2(path, kSizedList), list2_delete);
  _pl_ld_33(path);
  for (const std::string& name : components.Texts()) {
    // The loaded list may be null, in which case no component is printed as sized. A name missing
    // from the list is passed over silently; the exit code comes from result alone.
    if (sized && pl::lists::IsMemberIndexed(*sized, name)) std::printf("sized \"%s\"\n", name.c_str());
  }
  return ExitForResult(kSizeEquipmentCommand, result);
}

int CollectErrors(const SizingOptions& options) {
  Session session(kErrorsCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const std::unique_ptr<CplProject> project = OpenScenario(kErrorsCommand, options.project, options.scenario);
  if (!project) return 1;
  CStrList components;
  // The call is given no project or scenario name, so it relies on OpenScenario having set the
  // current one.
  CplAppTasks::GetErrorsSizingCosting(components, "PROJ");
  for (const std::string& name : components.Texts()) {
    CplProjectObject component(name.c_str(), pl::classes::kComponentClass, *project, 0);
    CplSlot value;
    const std::vector<std::string> messages =
        component.GetValue("Evaluation Error(s)", value) != 0 ? value.List().Texts() : std::vector<std::string>{};
    std::printf("component \"%s\": %zu error(s)\n", name.c_str(), messages.size());
    for (const std::string& message : messages) {
      std::string_view rest = message;
      // Prints each line of a message with its own indent. "a\nb" gives two lines, "a\n" gives one
      // because rest is then empty, and an empty message gives none.
      while (!rest.empty()) {
        const auto end = rest.find('\n');
        // The precision is required: the view is not zero-terminated at the newline, so a plain %s
        // would print on past the line's end. When end is npos, substr returns the whole rest.
        std::printf("  %.*s\n", static_cast<int>(rest.substr(0, end).size()), rest.data());
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
      }
    }
  }
  return 0;
}

}  // namespace

// The caller owns the project returned. The scenario is checked out first and is not released here
// when a later step fails.
std::unique_ptr<CplProject> OpenScenario(const char* command, const std::string& project_name,
                                         const std::string& scenario_name) {
  if (const std::string why = CheckOutScenario(project_name, scenario_name); !why.empty()) {
    Fail(command, why);
    return nullptr;
  }
  auto project = std::make_unique<CplProject>(1, project_name.c_str(), scenario_name.c_str(), 0, nullptr, nullptr, 0);
  if (project->IsValid() == 0) {
    Fail(command, project_name + "/" + scenario_name + " cannot be opened");
    return nullptr;
  }
  // A valid project object is not enough; its files must be readable as well before a command
  // works on it.
  if (const pl::Status readable = pl::objecttree::CheckProjectFilesReadable(*project); !readable.ok()) {
    Fail(command, readable.message());
    return nullptr;
  }
  // Set last, so a scenario that failed one of the checks does not become the current one.
  CplOVRLib::SetCurrentProjectScenario(project_name.c_str(), scenario_name.c_str());
  return project;
}

// The constructor yields an object even for an unknown name, so IsValid is what shows whether the
// component exists.
std::unique_ptr<CplProjectObject> OpenComponent(const char* command, CplProject& project, const std::string& name) {
  auto component = std::make_unique<CplProjectObject>(name.c_str(), pl::classes::kComponentClass, project, 0);
  if (component->IsValid() == 0) {
    Fail(command, "the scenario has no component \"" + name + "\"");
    return nullptr;
  }
  return component;
}

void AddSizingCommands(CLI::App& group, Action& chosen) {
  const auto size = std::make_shared<SizingOptions>();
  CLI::App& sizing = AddCommand(group, "size-equipment", "size components of a scenario in batch", chosen,
                                [size] { return SizeEquipment(*size); });
  AddProjectOption(sizing, size->project, "the project")->required();
  AddScenarioOption(sizing, size->scenario, "the scenario")->required();
  sizing.add_option("components", size->components, "the components' object names (none: every component)")
      ->type_name("COMPONENT");

  // A separate object from size, so parsing one command cannot fill the other's fields.
  const auto errors = std::make_shared<SizingOptions>();
  CLI::App& collect = AddCommand(group, "collect-errors", "list each component's errors of the last evaluation", chosen,
                                 [errors] { return CollectErrors(*errors); });
  AddProjectOption(collect, errors->project, "the project")->required();
  AddScenarioOption(collect, errors->scenario, "the scenario")->required();
}

}  // namespace plhost
