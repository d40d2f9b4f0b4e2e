// Saving the open scenario under another location, project and scenario.
#include <string>

#include "platform/base/odb.h"
#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/services/display_mapper.h"
#include "platform/settings/registry.h"
#include "project/api/pl_api.h"
#include "project/core/buffers.h"
#include "project/core/current_project.h"
#include "project/core/project_dirs.h"
#include "project/session/archive_paths.h"
#include "project/session/archived_scenario_support.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/session/lock_files.h"
#include "project/session/scenario_lock.h"
#include "project/session/tree_save.h"

namespace {

// The scenario's object files, closed before it is packed and copied, with
// the save flag each is closed with.
struct ClosedFile {
  const char* name;
  int save;
};
constexpr ClosedFile kFilesClosedOnSaveAs[] = {{"proj", 1},    {"proc", 1},   {"PROJNCN", 1},  {"PROJNAZ", 1},
                                               {"ovrproj", 1}, {"DESIGN", 0}, {"ovrprojCN", 1}};

void CloseScenarioFiles(unsigned long user_instance, const std::string& cache_dir) {
  CplODB file(user_instance, pl::fs::Join(cache_dir, kFilesClosedOnSaveAs[0].name).c_str());
  for (const ClosedFile& closed : kFilesClosedOnSaveAs) {
    file.SetDB(pl::fs::Join(cache_dir, closed.name).c_str());
    file.Close(closed.save);
  }
}

}  // namespace

int CplArchivedScenario::SaveAs_Api(unsigned long user_instance, const char* location, const char* project,
                                    const char* scenario) {
  if (NamesSpecified() == 0 || pl::core::IsEmptyText(location) || project == nullptr || scenario == nullptr ||
      !pl::fs::IsPortableName(project) || !pl::fs::IsPortableName(scenario)) {
    return 0;
  }
  const std::string old_project = ProjectName();
  const std::string old_scenario = ScenarioName();
  const auto cache_root = pl::session::CacheRoot();
  const auto old_cache = pl::session::CacheScenarioDirectory(old_project.c_str(), old_scenario.c_str());
  const auto new_cache = pl::session::CacheScenarioDirectory(project, scenario);
  const auto new_lock = pl::session::ScenarioLockPath(project, scenario, location);
  if (!cache_root.ok() || !old_cache.ok() || !new_cache.ok() || !new_lock.ok()) return 0;

  CloseScenarioFiles(user_instance, *old_cache);
  char old_location[pl::facade::kPathBufferSize] = {};
  pl::facade::GetCurrentProjectLocation(old_location);
  const auto old_archive_dir = pl::facade::InstallDirectory(PlRegGetProjectArchiveDir());
  if (Archive_InZipFormat() != 0) CorePlZip(cache_root->c_str(), old_project.c_str(), old_scenario.c_str(), 3);

  // The new location becomes the installation's archive directory too, as
  // the next start finds it.
  PlRegSetInstallDir(PlRegGetProjectArchiveDir(), location);
  pl::facade::SetCurrentProjectLocation(location);
  pl::facade::SetCurrentProjectScenario(project, scenario);
  SetProjectName(project);
  SetScenarioName(scenario);

  const int saved = plCacheArchiveProject(old_project.c_str(), project, old_scenario.c_str(), scenario,
                                          old_location[0] != '\0' ? old_location : nullptr, 0, 0);
  if (saved == 0 && !pl::session::HoldsLockFile(*new_lock)) {
    // The lock did not move: the scenario stays where and what it was.
    if (old_archive_dir.ok()) PlRegSetInstallDir(PlRegGetProjectArchiveDir(), old_archive_dir->c_str());
    pl::facade::SetCurrentProjectLocation(old_location);
    pl::facade::SetCurrentProjectScenario(old_project.c_str(), old_scenario.c_str());
    SetProjectName(old_project.c_str());
    SetScenarioName(old_scenario.c_str());
    return 0;
  }

  DisplayMapper::Close();
  // The old cache copy goes only once the new one is whole, and its project
  // with it when it held no other scenario.
  if (*old_cache != *new_cache && pl::session::ReplaceScenarioTree(*old_cache, *new_cache, *cache_root).ok()) {
    plCacheDeleteProject(old_project.c_str(), old_scenario.c_str());
  }
  pl::IgnoreFailure(pl::fs::SetCurrentDirectory(*new_cache), "the save's answer does not depend on it");
  DisplayMapper::OpenCreate(new_cache->c_str());
  return saved;
}
