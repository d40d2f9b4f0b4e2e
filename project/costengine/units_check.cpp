// The simulator units check before a simulation's results are taken over:
// while a simulator unit is not defined in the project's simulator-units
// file "ZYRUNTUN", the user is warned and may have the units reloaded.
//
// A host that answers for the user (a batch host answers Yes) would ask for
// ever while a unit stays undefined, so the question is asked again only
// when the definitions of "ZYRUNTUN" changed since the last pass: otherwise
// nothing can have been defined and another reload would find the same.
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/lists/str_list.h"
#include "platform/ui/message_box.h"
#include "project/core/object_file_slots.h"
#include "project/core/project_dirs.h"
#include "project/costengine/app_tasks.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/simulation_support.h"

namespace {

constexpr const char* kUnitsFile = "ZYRUNTUN";
constexpr const char* kCaption = "WARNING!! Undefined Simulator units";
constexpr const char* kQuestion =
    "Some Simulator Units of measure are undefined.\n\n  Note that if the undefined units are for flowrate, duty \n"
    "temperature, pressure, or density values then results may be invalid.\n\nDo you wish to define Simulator "
    "Units now?\n";

// The definitions of the scenario's units file, names and values; none
// when the file cannot be read.
std::optional<std::string> UnitDefinitions(const char* project, const char* scenario) {
  const auto dir = pl::facade::ProjectDirectory(project, scenario, pl::facade::ProjectBase::kCache);
  if (!dir.ok()) return std::nullopt;
  CplGenericObject definitions(1, pl::facade::JoinPath(*dir, kUnitsFile).c_str(), "definitions object name");
  if (definitions.IsValid() == 0) return std::nullopt;
  CStrList names;
  CStrList values;
  definitions.LoadAllSlots(names, values, 0, 0);
  std::string text;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const char* value = values.GetTextAt(i);
    text += std::string(names.GetTextAt(i)) + '\0' + (value != nullptr ? value : "") + '\0';
  }
  return text;
}

// Reloads the project's units and checks them again; none when the project
// cannot be reached.
std::optional<int> ReloadAndCheck(int user_instance, const char* project, const char* scenario) {
  CplProject accessor(static_cast<unsigned long>(user_instance), project, scenario, 0, nullptr, nullptr, 0);
  if (accessor.IsValid() == 0) return std::nullopt;
  accessor.UnloadUnits();
  accessor.LoadUnits(1);
  return pl::objecttree::CheckSimUnitsSpecs(project, scenario);
}

}  // namespace

int CplAppTasks::sim_unit_verify(int user_instance, const char* project, const char* scenario) {
  if (pl::objecttree::CheckSimUnitsSpecs(project, scenario) == 1) return 0;
  std::optional<std::string> last_seen = UnitDefinitions(project, scenario);
  for (;;) {
    if (MessageBoxA(nullptr, kQuestion, kCaption, MB_ICONERROR | MB_YESNO) != IDYES) return 0;
    // What was edited in the open files is saved before the units are read again.
    pl::IgnoreFailure(pl::core::SaveAndCloseFile("proj"), "a file that is not open has nothing to save");
    pl::IgnoreFailure(pl::core::SaveAndCloseFile(kUnitsFile), "a file that is not open has nothing to save");
    std::optional<std::string> now = UnitDefinitions(project, scenario);
    const std::optional<int> checked = ReloadAndCheck(user_instance, project, scenario);
    if (!checked) return 0;
    if (*checked == 1) return 1;
    if (now == last_seen) return 0;
    last_seen = std::move(now);
  }
}
