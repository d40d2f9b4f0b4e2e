#include "project/session/cpl_archived_project.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/tree.h"
#include "project/session/archive_paths.h"
#include "project/session/lock_files.h"
#include "project/session/project_names.h"
#include "project/session/scenario_lock.h"

namespace {

// The stale locks this user left on this computer in the project's
// scenarios, each held (and so kept from anyone else) while the project
// goes; none when a scenario holds a lock of a running process other than
// this one, or of someone else.
std::optional<std::vector<pl::session::StaleLockHold>> HoldLeftOverLocks(const char* project,
                                                                         const std::string& project_dir) {
  std::vector<pl::session::StaleLockHold> held;
  const auto scenarios = pl::session::SubdirectoryNames(project_dir);
  if (!scenarios.ok()) return held;
  for (const std::string& scenario : *scenarios) {
    const auto lock = pl::session::ScenarioLockPath(project, scenario.c_str(), nullptr);
    if (!lock.ok()) return std::nullopt;
    if (!pl::fs::Exists(*lock) || pl::session::HoldsLockFile(*lock)) continue;
    auto stale = pl::session::StaleLockHold::Hold(*lock);
    if (!stale.ok()) return std::nullopt;
    held.push_back(std::move(*stale));
  }
  return held;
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
  // Deleting the project takes its scenarios' left-over locks over, as
  // deleting one scenario does.
  const auto left_over = HoldLeftOverLocks(m_projectName.Text(), path.Text());
  if (!left_over) return 0;
  ReleaseOwnLocks(m_projectName.Text(), path.Text());
  return pl::fs::DeleteTree(path.Text(), *location).ok() ? 1 : 0;
}
