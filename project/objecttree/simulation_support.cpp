// Support of a project's simulation case: the check of its units against the
// project's unit file, the model map kept across a new map file, the
// template of a configuration object, and interactive sizing.
#include "project/objecttree/simulation_support.h"

#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/fs/path_text.h"
#include "platform/lists/text_compare.h"
#include "platform/proplib/proplib.h"
#include "project/core/buffers.h"
#include "project/core/object_file_slots.h"
#include "project/core/project_dirs.h"
#include "project/core/scenario_dirs.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/sim_case.h"
#include "project/templates/cpl_template.h"

namespace {

constexpr const char* kMappedModels = "Mapped Models (Source-PELORIN)";

// The template object names of the configuration classes that have one.
const char* NamedTemplate(unsigned long class_id) {
  switch (class_id) {
    case 1805:
      return "Raw Material Spec";
    case 1905:
      return "Product Spec";
    case 2005:
      return "Utility Spec";
    case 2105:
      return "Design Criteria Specs";
    case 2205:
      return "Standard Basis Specs - OVR specific";
    case 2305:
      return "Operating Unit Cost Specs";
    case 2405:
      return "Investment Specs";
    default:
      return nullptr;
  }
}

// "International" of "spreadsheet info" in `file` is "yes".
bool IsInternational(const char* file) {
  if (file == nullptr || *file == '\0' || !pl::core::OpenFileForReading(file).ok()) return false;
  const auto text = pl::core::ReadText(file, "spreadsheet info", "International");
  pl::IgnoreFailure(pl::core::CloseFile(file), "nothing was written; the text is read");
  return text.ok() && pl::lists::CompareNoCase(*text, "yes") == 0;
}

}  // namespace

// Passes whenever the two objects cannot be reached; fails only on a unit of
// the simulation that the project's unit file does not define.
namespace pl::objecttree {

int CheckSimUnitsSpecs(const char* project, const char* scenario) {
  if (project == nullptr) return 1;
  std::string scenario_name = scenario != nullptr ? scenario : "";
  char dir[pl::facade::kPathBufferSize] = {};
  if (pl::facade::GetProjectDir(project, dir, 0, scenario != nullptr ? scenario_name.data() : nullptr, 0) == 0) return 1;
  CplGenericObject units(1, pl::facade::JoinPath(dir, "proc").c_str(), "_units_object_");
  CplGenericObject definitions(1, pl::facade::JoinPath(dir, "ZYRUNTUN").c_str(), "definitions object name");
  if (!units.IsValid() || !definitions.IsValid()) return 1;
  CStrList names;
  CStrList values;
  units.LoadAllSlots(names, values, 0, 0);
  CStrList defined;
  definitions.GetSlots(defined);
  for (const std::string& name : names.Texts()) {
    if (!name.empty() && defined.IsMember(name.c_str()) == 0) return 0;
  }
  return 1;
}

// A user's mapping survives a new map file unless it differs from the new
// file's value only in letter case; models missing from the new file go.
int ProcessCustomMappings(unsigned long user_instance, const char* new_file) {
  if (new_file == nullptr || *new_file == '\0') return 0;
  CplODB map(user_instance, "map");
  CplODB replacement(user_instance, new_file);
  CStrList old_names;
  CStrList old_values;
  map.LoadAllSlots(kMappedModels, old_names, old_values);
  CStrList new_names;
  CStrList new_values;
  replacement.LoadAllSlots(kMappedModels, new_names, new_values);
  const int copied = replacement.Copy("map");
  for (unsigned long i = 0; i < old_names.GetLength(); ++i) {
    const char* name = old_names.GetTextAt(i);
    const long at = new_names.GetIndex(name);
    if (at < 0) continue;
    const char* old_value = old_values.GetTextAt(i);
    const char* new_value = new_values.GetTextAt(static_cast<unsigned long>(at));
    if (old_value == nullptr || new_value == nullptr) continue;
    if (pl::lists::CompareNoCase(old_value, new_value) != 0) map.SetValue(kMappedModels, name, old_value, 0, 0);
  }
  return copied;
}

CplTemplate* GetTemplateFile(CplValueObject* object, int flag, const char* international_file) {
  if (object == nullptr || !object->IsValid()) return nullptr;
  const unsigned long class_id = object->ClassId();
  const char* name = NamedTemplate(class_id);
  std::unique_ptr<CplTemplate> found;
  if (name != nullptr) {
    if (class_id == 2205 && IsInternational(international_file)) name = "International Standard Basis Expert";
    found = std::make_unique<CplTemplate>(CplString(name), flag == 0 ? 1 : 0, 0);
  } else {
    found = std::make_unique<CplTemplate>(object, 0);
  }
  return found->IsValid() ? found.release() : nullptr;
}

std::string SizingWorkFile(const char* scenario_dir) {
  return pl::fs::Join(scenario_dir != nullptr ? scenario_dir : "", "ZYR10000");
}

int SizeComponent(const char* sizing_file, const char* project, const char* scenario, unsigned long user_instance,
                  const char* /*unused*/, HWND window, int mode) {
  CplProject accessor(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  if (!accessor.IsValid()) return 0;
  CplSimCase sim_case(user_instance, "proc", project, scenario, 0, PL_SIMULATOR_B);
  return pxlhxst_ovr(mode, sizing_file, SizingWorkFile(accessor.Path()).c_str(), "size", "", window, &accessor,
                     sim_case.IsValid() ? &sim_case : nullptr);
}

}  // namespace pl::objecttree
