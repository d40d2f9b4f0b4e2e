// Opening an archived scenario: lock it, copy it into the cache, unpack it
// there, and clear the lock files the copy brought along.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/services/display_mapper.h"
#include "platform/services/error_mode.h"
#include "platform/ui/message_box.h"
#include "platform/ui/progress.h"
#include "platform/ui/project_dialog.h"
#include "project/api/pl_api.h"
#include "project/core/current_project.h"
#include "project/session/archive_paths.h"
#include "project/session/archived_scenario_support.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/session/tree_save.h"

namespace {

constexpr std::size_t kProjectNameSize = 260;
constexpr std::size_t kMaxBaseName = 255;
constexpr const char* kDefaultScenario = "BaseCase";

bool HasLockExtension(const std::string& name) {
  return name.size() > 4 && pl::fs::EqualsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".lck");
}

// Unpacks the cached copy of the scenario; 1 when it is ready to open.
int UnpackInCache(const char* project, const char* scenario) {
  const auto cache_dir = pl::session::CacheScenarioDirectory(project, scenario);
  const auto archive_dir = pl::session::ArchiveScenarioDirectory(project, scenario, nullptr);
  if (!cache_dir.ok() || !archive_dir.ok()) return 0;
  if (CorePlUnzip(cache_dir->c_str(), scenario, archive_dir->c_str()) == 0) return 0;
  return Pre_OpenCheck(cache_dir->c_str());
}

}  // namespace

int CplArchivedScenario::Open_Project(const char* location, const char* project, const char* scenario) {
  Quenlo_SetUserMode(1);
  status_set_handles(0, m_hostWindow);
  pl::facade::SetCurrentProjectLocation(location);

  const int opened = pl::core::IsEmptyText(project) ? OpenChosen() : OpenNamed(project, scenario);

  SweepLockFiles();
  if (const auto cache_dir = pl::session::CacheScenarioDirectory(ProjectName(), ScenarioName()); cache_dir.ok()) {
    DisplayMapper::OpenCreate(cache_dir->c_str());
  }
  return opened;
}

int CplArchivedScenario::OpenNamed(const char* project, const char* scenario) {
  SetProjectName(project);
  SetScenarioName(scenario);
  // A scenario that a killed replacement set aside is back before it is
  // looked for.
  pl::session::RemoveAbandonedArchiveWork(project, nullptr);
  if (Exists() == 0) return 0;

  char current_project[kProjectNameSize] = {};
  char current_scenario[kProjectNameSize] = {};
  pl::facade::GetCurrentProjectScenario(current_project, current_scenario);
  if (std::strcmp(current_project, project) == 0) {
    MessageBoxA(pl::session::HostWindowOf(m_hostWindow), "Project is locked", "STATUS", MB_OK);
    return 0;
  }
  if (plCacheCreateProject(project, scenario, 0, static_cast<std::uintptr_t>(m_hostWindow)) == 0) return 0;
  const int ready = UnpackInCache(project, scenario);
  if (ready == 0) ovrlock_unlock_project(ProjectName(), ScenarioName(), nullptr);
  pl::facade::SetCurrentProjectScenario(project, scenario);
  return ready;
}

int CplArchivedScenario::OpenChosen() {
  char project[kProjectNameSize] = {};
  char scenario[kProjectNameSize] = {};
  if (TqwDlg_ProjScenario(1, project, scenario) == 0) return 0;
  project[kProjectNameSize - 1] = '\0';
  scenario[kProjectNameSize - 1] = '\0';
  SetProjectName(project);
  SetScenarioName(scenario[0] != '\0' ? scenario : kDefaultScenario);
  if (plCacheCreateProject(ProjectName(), ScenarioName(), 0, 0) == 0) return 0;
  const int ready = UnpackInCache(ProjectName(), ScenarioName());
  // A scenario that cannot be opened is not kept locked.
  if (ready == 0) ovrlock_unlock_project(ProjectName(), ScenarioName(), nullptr);
  return ready;
}

// Lock files in the cache copy are copies and go. The archive's lock of the
// same name goes only when it is a scenario lock that no process holds and
// that names this user on this computer: the archive's "PROJECT.LCK" may be
// this process's own lock of the scenario just opened, or another user's.
void CplArchivedScenario::SweepLockFiles() {
  const auto cache_dir = pl::session::CacheScenarioDirectory(ProjectName(), ScenarioName());
  const auto archive_dir = pl::session::ArchiveScenarioDirectory(ProjectName(), ScenarioName(), nullptr);
  const auto archive_root = pl::session::ArchiveLocation(nullptr);
  if (!cache_dir.ok() || !archive_dir.ok() || !archive_root.ok()) return;
  const auto names = pl::fs::ListDirectory(*cache_dir);
  if (!names.ok()) return;
  for (const std::string& name : *names) {
    if (!HasLockExtension(name)) continue;
    pl::IgnoreFailure(pl::fs::RemoveFile(pl::fs::Join(*cache_dir, name)), "a copied lock file is only litter");
    const std::string base = name.substr(0, std::min(name.rfind('.'), kMaxBaseName));
    pl::IgnoreFailure(pl::session::ReleaseFoundLock(pl::fs::Join(*archive_dir, base + ".lck"), *archive_root),
                      "only a lock of this user that no one holds is released");
  }
}
