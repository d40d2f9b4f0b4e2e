// The project accessor's scenario life: create from a template, save into
// the archive, close, and delete from the archive.
#include <cstring>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/tree.h"
#include "platform/objstore/loader.h"
#include "platform/settings/registry.h"
#include "platform/util/app_files.h"
#include "platform/util/file_functions.h"
#include "project/api/pl_api.h"
#include "project/bulks/install_bulk_files.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_use.h"
#include "project/core/scenario_dirs.h"
#include "project/core/scenario_tests.h"
#include "project/core/text_tests.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_file_check.h"
#include "project/objecttree/project_files.h"
#include "project/session/archive_paths.h"
#include "project/session/cache_functions.h"
#include "project/session/scenario_file_work.h"

namespace {

constexpr const char* kProjectObject = "__PROJECT_OBJECT";
using pl::classes::kClassIdSlot;
using pl::classes::kProjectClass;
constexpr std::size_t kScenarioNameLength = 255;
constexpr int kPackBoth = 3;

// Closed, saving, before a scenario is packed or copied to the archive.
constexpr const char* kFilesClosedOnSave[] = {"proj", "PROJNCN", "PROJNAZ", "ovrproj", "DESIGN", "ovrprojCN"};

using pl::core::IsEmptyText;

// Whether the archived project directory holds a scenario directory; an
// unreadable directory counts as holding none.
bool HoldsScenarios(const std::string& project_dir) {
  const auto entries = pl::fs::ListDirectory(project_dir);
  if (!entries.ok()) return false;
  for (const std::string& entry : *entries) {
    if (pl::fs::IsDirectory(pl::fs::Join(project_dir, entry))) return true;
  }
  return false;
}

}  // namespace

void pl::session::ScenarioFileWork::ImportStandardBasis(CplProject& project) {
  char temporary[kTempNameBufferSize] = {};
  char name[CplAppFiles::kPathSize] = {};
  if (dir_get_temp_file_prefix_ext(project.HasPath() != 0 ? project.Path() : ".", "STDT", ".TMP", temporary) == 0)
    return;
  if (CplAppFiles::GetStdTextFile(name) != 0 && pl::fs::CopyFile(project.ScenarioFile(name), temporary).ok()) {
    // The accessor is not valid yet while it creates its scenario.
    project.TakeStandardTextFile(temporary, 1);
  }
  pl::IgnoreFailure(pl::fs::RemoveFile(temporary), "removes a temporary");
}

int pl::session::ScenarioFileWork::CreateFromTemplate(CplProject& project) {
  if (project.TemplateProject() == nullptr || project.CaseName() == nullptr) return 0;
  if (pl::facade::ProjectExists(project.CaseName(), 0, project.ScenarioName(), 0) != 0) return 0;
  if (project.TemplateScenario() == nullptr) return 0;
  std::string from = project.TemplateScenario();
  std::string to = project.ScenarioName() != nullptr ? project.ScenarioName() : "";
  if (pl::facade::CopyProject(project.TemplateProject(), project.CaseName(), 1, from.data(), to.data(), 1) == 0 ||
      project.Save(nullptr, 1) == 0) {
    // Nothing of a failed creation stays: the cache copy goes (a lock the
    // save took it let go already), so a later creation starts afresh and
    // no scenario is taken as created that the archive does not hold. The
    // copy is this accessor's own, whoever holds the scenario's lock.
    pl::session::DeleteCachedScenario(project.CaseName(), project.ScenarioName(), false);
    return 0;
  }
  pl::facade::ToProjectDir(project.CaseName(), project.ScenarioName(), 0, 0);

  const std::string project_file = project.FnWithPath();
  if (!pl::facade::ObjectFileUse(project_file, pl::facade::ObjectFileUse::Mode::kRead).ok()) {
    if (pl::objecttree::CreateProjFile(project_file.c_str()) == 0) return 0;
    project.ImportStandardBasis();
  }
  {
    CplGenericObject project_object(project.UserInstance(), project_file.c_str(), kProjectObject, 0, nullptr, 1);
    if (project_object.IsValid() != 0) {
      project_object.SetValue(kClassIdSlot, static_cast<double>(kProjectClass), "", 0);
    }
  }
  if (pl::facade::IsProjectExploded(project.CaseName(), project.ScenarioName()) == 0) {
    pl::facade::ExplodeProject(project.CaseName(), project.ScenarioName());
  }
  if (pl::bulks::IsProjectNBInitialized(project.CaseName(), project.ScenarioName()) != 0) return 1;
  return pl::bulks::ProjectNBInitialize(project.CaseName(), project.ScenarioName());
}

int pl::session::ScenarioFileWork::Save(CplProject& project, const char* scenario, int tree_copy) {
  const char* name = !IsEmptyText(scenario) ? scenario : project.ScenarioName();
  if (IsEmptyText(name) || std::strlen(name) > kScenarioNameLength) return 0;
  const std::string target = name;

  char projects[260] = {};
  PlRegGetInstallDir("ProjectsDir", projects, sizeof projects);
  for (const char* file : kFilesClosedOnSave) _pl_af3_4(project.ScenarioFile(file).c_str());
  // A damaged project file in the cache never replaces the archive's copy.
  if (pl::objecttree::IsRefusedObjectFile(project.FnWithPath())) return 0;
  if (Archive_InZipFormat() != 0) CorePlZip(projects, project.ProjectName(), project.ScenarioName(), kPackBoth);
  return plCacheArchiveProject(project.ProjectName(), project.ProjectName(), project.ScenarioName(), target.c_str(),
                               nullptr, tree_copy, 0);
}

int pl::session::ScenarioFileWork::Close(CplProject& project) {
  return plCloseProject(project.ProjectName(), project.ScenarioName());
}

int pl::session::ScenarioFileWork::DeleteArchive(CplProject& project) {
  const auto root = pl::session::ArchiveLocation(nullptr);
  if (!root.ok()) return 0;
  int result = 0;
  const auto scenario_dir =
      pl::session::ArchiveScenarioDirectory(project.ProjectName(), project.ScenarioName(), nullptr);
  if (scenario_dir.ok() && pl::fs::IsDirectory(*scenario_dir)) {
    result = pl::fs::DeleteTree(*scenario_dir, *root).ok() ? 1 : 0;
  }
  const auto project_dir = pl::session::ArchiveProjectDirectory(project.ProjectName(), nullptr);
  if (project_dir.ok() && pl::fs::IsDirectory(*project_dir) && !HoldsScenarios(*project_dir)) {
    result = pl::fs::DeleteTree(*project_dir, *root).ok() ? 1 : 0;
  }
  return result;
}
