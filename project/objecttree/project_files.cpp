// The first object files of a project and of a simulation case, objects
// confirmed in a file, and project and simulation-case accessors.
//
// The files are named by full paths built from the scenario directory (or,
// for CreateProjFile, from the directory of the path given), never by bare
// names that would depend on the current directory.
#include "project/objecttree/project_files.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "platform/settings/registry.h"
#include "platform/units/units_calls.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/core/scenario_tests.h"
#include "project/core/sizer_options.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/sim_case.h"

namespace {

using pl::facade::JoinPath;
using pl::facade::ObjectFileUse;

constexpr const char* kUnitsSlot = "units of measure";

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// Creates empty objects in an open file; false at the first that fails.
bool CreateObjects(const std::string& file, std::initializer_list<const char*> objects) {
  for (const char* object : objects) {
    if (_pl_ld_20(file.c_str(), object, "") == 0) return false;
  }
  return true;
}

// The units of measure recorded in the scenario's project information.
std::string ProjectInfoUnits(const std::string& projinfo) {
  const ObjectFileUse use(projinfo, ObjectFileUse::Mode::kRead);
  if (!use.ok()) return {};
  std::string units(kSlotTextBufferSize, '\0');
  if (pl::objstore::ReadSlotText(projinfo.c_str(), "Project Information", kUnitsSlot, units.data(), units.size(), "") ==
      0) {
    return {};
  }
  units.resize(units.find('\0'));
  return units;
}

}  // namespace

namespace pl::objecttree {

int ConfirmObject(const char* file, const char* object) {
  if (IsEmpty(file) || IsEmpty(object)) return 0;
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  if (_pl_ld_27(file, object) != 0) return 1;
  return _pl_ld_20(file, object, "");
}

int CreateProjFile(const char* path) {
  if (IsEmpty(path)) return 0;
  const auto templates = pl::facade::InstallDirectory("TemplatesDir");
  if (!templates.ok()) return 0;
  const std::string empty_file = JoinPath(*templates, "EMPTY");
  if (_pl_ld_36(empty_file.c_str(), path) == 0) return 0;
  pwd_set_proj_file_security(path);

  const std::string dir = pl::fs::ParentPath(path);
  const std::string units = ProjectInfoUnits(dir.empty() ? std::string("projinfo") : JoinPath(dir, "projinfo"));

  const std::string file = path;
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok() || !CreateObjects(file, {"__________"})) return 0;
  ob_display_rect2(path);
  if (!CreateObjects(file, {"Project File Information"}) ||
      _pl_ld_13(path, "Project File Information", kUnitsSlot, units.c_str()) == 0) {
    return 0;
  }
  return CreateObjects(file, {"List of area items", "Area display names", "Project Info"}) ? 1 : 0;
}

int CreateSimCase(const char* project, const char* scenario, PL_SIMULATOR_TYPE type) {
  if (type == PL_SIMULATOR_NONE) return 0;
  const auto dir = pl::facade::ExistingScenarioDirectory(project, scenario);
  if (!dir.ok()) return 0;
  const std::string proc = JoinPath(*dir, "proc");
  if (_pl_ld_22(proc.c_str()) == 0) return 0;
  ob_display_rect2(proc.c_str());

  char version[256] = {};
  PlRegGetCurrentVersionNumber(version, sizeof version);
  const bool made = CreateObjects(proc, {"OVR Information"}) &&
                    _pl_ld_13(proc.c_str(), "OVR Information", "version", version) != 0 &&
                    CreateObjects(proc, {"_parent_object_", "_other_object_", "stream_list", "_units_object_"});
  ob_display_rect2(proc.c_str());
  if (_pl_ld_34(proc.c_str()) == 0 || !made) return 0;
  pwd_set_proj_file_security(proc.c_str());
  return pl::facade::AddSizerOptions(proc.c_str(), type, project);
}

CplProject* InstantiateProject(unsigned long user_instance, const char* project, const char* scenario) {
  if (IsEmpty(project)) return nullptr;
  auto accessor = std::make_unique<CplProject>(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  return accessor->IsValid() ? accessor.release() : nullptr;
}

CplSimCase* InstantiateSimCase(unsigned long user_instance, const char* project, const char* scenario,
                               const char* case_name) {
  if (IsEmpty(project) || pl::facade::IsSimProject(project, scenario) == 0) return nullptr;
  const char* name = IsEmpty(case_name) ? "Process" : case_name;
  auto sim_case = std::make_unique<CplSimCase>(user_instance, name, project, scenario, 0, PL_SIMULATOR_B);
  return sim_case->IsValid() ? sim_case.release() : nullptr;
}

}  // namespace pl::objecttree
