#include "project/session/cpl_archived_project.h"

#include <string>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/tree.h"
#include "project/session/archive_paths.h"
#include "project/session/lock_files.h"
#include "project/session/project_names.h"
#include "project/session/scenario_lock.h"

namespace {

// Whether a scenario of the project holds a lock file that is not this
// process's.
bool HasForeignLock(const char* project, const std::string& project_dir) {
  const auto scenarios = pl::session::SubdirectoryNames(project_dir);
  if (!scenarios.ok()) return false;
  for (const std::string& scenario : *scenarios) {
    const auto lock = pl::session::ScenarioLockPath(project, scenario.c_str(), nullptr);
    if (!lock.ok()) return true;
    if (pl::fs::Exists(*lock) && !pl::session::HoldsLockFile(*lock)) return true;
  }
  return false;
}

// Releases, with their session records, the locks this process holds on
// scenarios of the project, which are about to go.
void ReleaseOwnLocks(const char* project, const std::string& project_dir) {
  const auto scenarios = pl::session::SubdirectoryNames(project_dir);
  if (!scenarios.ok()) return;
  for (const std::string& scenario : *scenarios) {
    const auto lock = pl::session::ScenarioLockPath(project, scenario.c_str(), nullptr);
    if (lock.ok() && pl::session::HoldsLockFile(*lock)) pl::session::UnlockScenario(project, scenario.c_str(), nullptr);
  }
}

}  // namespace

CplArchivedProject::CplArchivedProject(const char* project) : m_projectName(project) {}

const char* CplArchivedProject::ProjectName() const { return m_projectName.Text(); }

void CplArchivedProject::SetProjectName(const char* project) { m_projectName = project; }

int CplArchivedProject::GetPath(CplString& path) const {
  const auto dir = pl::session::ArchiveProjectDirectory(m_projectName.Text(), nullptr);
  if (!dir.ok()) return 0;
  path = dir->c_str();
  return 1;
}

int CplArchivedProject::Exists() const {
  CplString path;
  return GetPath(path) != 0 && pl::fs::IsDirectory(path.Text()) ? 1 : 0;
}

int CplArchivedProject::ScenarioExists(const char* scenario) const {
  const auto dir = pl::session::ArchiveScenarioDirectory(m_projectName.Text(), scenario, nullptr);
  return dir.ok() && pl::fs::IsDirectory(*dir) ? 1 : 0;
}

int CplArchivedProject::GetScenarios(CStrList& scenarios) const {
  CplString path;
  if (GetPath(path) == 0) return 0;
  const auto names = pl::session::SubdirectoryNames(path.Text());
  if (!names.ok()) return 0;
  for (const std::string& name : *names) scenarios.Append(name.c_str());
  return 1;
}

int CplArchivedProject::Delete() {
  CplString path;
  const auto location = pl::session::ArchiveLocation(nullptr);
  if (GetPath(path) == 0 || !location.ok() || !pl::fs::IsDirectory(path.Text())) return 0;
  if (HasForeignLock(m_projectName.Text(), path.Text())) return 0;
  ReleaseOwnLocks(m_projectName.Text(), path.Text());
  return pl::fs::DeleteTree(path.Text(), *location).ok() ? 1 : 0;
}
