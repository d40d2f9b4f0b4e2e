// The first object files of a project and of a simulation case, objects
// confirmed in a file, and project and simulation-case accessors.
//
// The files are named by full paths built from the scenario directory (or,
// for CreateProjFile, from the directory of the path given), never by bare
// names that would depend on the current directory.
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_files.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/fs/path_text.h"
#include "platform/proplib/proplib.h"
#include "platform/settings/registry.h"
#include "platform/units/units_calls.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"
#include "project/core/scenario_tests.h"
#include "project/core/sizer_options.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/sim_case.h"

namespace {

using pl::facade::JoinPath;
using pl::facade::ObjectFileUse;

// One slot name serves both the project information read and the project file written, so changing
// it here changes where the units are looked for as well.
constexpr const char* kUnitsSlot = "units of measure";

using pl::objecttree::IsEmpty;

// Creates empty objects in an open file; false at the first that fails.
bool CreateObjects(const std::string& file, std::initializer_list<const char*> objects) {
  for (const char* object : objects) {
    // Objects created before the failing one stay in the file; nothing is rolled back.
    if (!pl::core::CreateObject(file, object).ok()) return false;
  }
  return true;
}

// The units of measure recorded in the scenario's project information.
std::string ProjectInfoUnits(const std::string& projinfo) {
  // The file is held open for the read. If it cannot be opened the result is empty text, which
  // CreateProjFile stores like any other units text instead of failing.
  const ObjectFileUse use(projinfo, ObjectFileUse::Mode::kRead);
  if (!use.ok()) return {};
  return pl::core::ReadTextOr(projinfo, "Project Information", kUnitsSlot, "");
}

}  // namespace

namespace pl::objecttree {

// Answers 1 both for an object already there and for one just created. The file is opened for
// writing even when nothing needs adding, so a file that cannot be opened that way gives 0 even if
// it holds the object.
int ConfirmObject(const char* file, const char* object) {
  if (IsEmpty(file) || IsEmpty(object)) return 0;
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  if (pl::core::ObjectExists(file, object)) return 1;
  return pl::core::CreateObject(file, object).ok() ? 1 : 0;
}

// Starts from a copy of the EMPTY template and then adds the objects to it. A failure after the
// copy returns 0 but leaves the partly filled file at `path`.
int CreateProjFile(const char* path) {
  if (IsEmpty(path)) return 0;
  const auto templates = pl::facade::InstallDirectory("TemplatesDir");
  if (!templates.ok()) return 0;
  const std::string empty_file = JoinPath(*templates, "EMPTY");
  if (!pl::core::CopyObjectFile(empty_file, path).ok()) return 0;
  pwd_set_proj_file_security(path);

  const std::string dir = pl::fs::ParentPath(path);
  // A path of "a/b" gives the projinfo beside it in "a"; when the path has no directory part, the
  // relative name "projinfo" is used.
  const std::string units = ProjectInfoUnits(dir.empty() ? std::string("projinfo") : JoinPath(dir, "projinfo"));

  const std::string file = path;
  const ObjectFileUse use(file, ObjectFileUse::Mode::kWrite);
  if (!use.ok() || !CreateObjects(file, {"__________"})) return 0;
  ob_display_rect2(path);
  // The || order matters: the object is created before the units text is put into it.
  if (!CreateObjects(file, {"Project File Information"}) ||
      !pl::core::PutText(path, "Project File Information", kUnitsSlot, units).ok()) {
    return 0;
  }
  return CreateObjects(file, {"List of area items", "Area display names", "Project Info"}) ? 1 : 0;
}

int CreateSimCase(const char* project, const char* scenario, PL_SIMULATOR_TYPE type) {
  if (type == PL_SIMULATOR_NONE) return 0;
  const auto dir = pl::facade::ExistingScenarioDirectory(project, scenario);
  if (!dir.ok()) return 0;
  const std::string proc = JoinPath(*dir, "proc");
  if (!pl::core::CreateObjectFile(proc).ok()) return 0;
  ob_display_rect2(proc.c_str());

  char version[256] = {};
  PlRegGetCurrentVersionNumber(version, sizeof version);
  // The chain stops at the first failure, but the result is kept and not returned at once, so that
  // the file is still saved and closed below.
  const bool made = CreateObjects(proc, {"OVR Information"}) &&
                    pl::core::PutText(proc, "OVR Information", "version", version).ok() &&
                    CreateObjects(proc, {"_parent_object_", "_other_object_", "stream_list", "_units_object_"});
  ob_display_rect2(proc.c_str());
  // The save is tested before `made` so that it runs even after a failed creation; with the
  // operands swapped, a failure would skip the close.
  if (!pl::core::SaveAndCloseFile(proc).ok() || !made) return 0;
  pwd_set_proj_file_security(proc.c_str());
  return pl::facade::AddSizerOptions(proc.c_str(), type, project);
}

// The accessor is owned here until it proves valid: an invalid one is deleted on return, and a
// valid one passes to the caller, who must delete it.
CplProject* InstantiateProject(unsigned long user_instance, const char* project, const char* scenario) {
  if (IsEmpty(project)) return nullptr;
  auto accessor = std::make_unique<CplProject>(user_instance, project, scenario, 0, nullptr, nullptr, 0);
  return accessor->IsValid() ? accessor.release() : nullptr;
}

CplSimCase* InstantiateSimCase(unsigned long user_instance, const char* project, const char* scenario,
                               const char* case_name) {
  if (IsEmpty(project) || pl::facade::IsSimProject(project, scenario) == 0) return nullptr;
  // A null or empty case name opens the case called "Process".
  const char* name = IsEmpty(case_name) ? "Process" : case_name;
  auto sim_case = std::make_unique<CplSimCase>(user_instance, name, project, scenario, 0, PL_SIMULATOR_B);
  return sim_case->IsValid() ? sim_case.release() : nullptr;
}

}  // namespace pl::objecttree
