// The archived scenario's names, paths, deletion, templates and status flag.
// Opening, creating and saving are in archived_scenario_open.cpp,
// archived_scenario_new.cpp and archived_scenario_save_as.cpp.
#include "project/session/cpl_archived_scenario.h"

#include "platform/fs/files.h"
#include "platform/fs/tree.h"
#include "platform/settings/registry.h"
#include "platform/ui/progress.h"
#include "project/api/pl_api.h"
#include "project/core/buffers.h"
#include "project/core/current_project.h"
#include "project/core/project_dirs.h"
#include "project/session/archive_paths.h"
#include "project/session/archived_scenario_support.h"
#include "project/session/lock_files.h"

// A static member: one value shared by all archived scenario objects, not one for each scenario.
PL_SIMULATOR_TYPE CplArchivedScenario::m_simulator = PL_SIMULATOR_NONE;

CplArchivedScenario::CplArchivedScenario(const char* project, const char* scenario)
    : m_projectName(project), m_scenarioName(scenario) {}

CplArchivedScenario::~CplArchivedScenario() = default;

void CplArchivedScenario::SetProjectName(const char* project) { m_projectName = project; }

void CplArchivedScenario::SetScenarioName(const char* scenario) { m_scenarioName = scenario; }

int CplArchivedScenario::NamesSpecified() const {
  return m_projectName.IsEmpty() == 0 && m_scenarioName.IsEmpty() == 0 ? 1 : 0;
}

// Needs both names and a current project location. On each failure it returns 0 before assigning,
// so the caller's `path` keeps its old content.
int CplArchivedScenario::GetPath(CplString& path) {
  if (NamesSpecified() == 0) return 0;
  char location[pl::facade::kPathBufferSize] = {};
  if (pl::facade::GetCurrentProjectLocation(location) == 0 || location[0] == '\0') return 0;
  const auto dir = pl::session::ArchiveScenarioDirectory(ProjectName(), ScenarioName(), location);
  if (!dir.ok()) return 0;
  path = dir->c_str();
  return 1;
}

int CplArchivedScenario::Exists() {
  CplString path;
  return GetPath(path) != 0 && pl::fs::IsDirectory(path.str()) ? 1 : 0;
}

int CplArchivedScenario::Delete() {
  CplString path;
  if (GetPath(path) == 0) return 0;
  const auto root = pl::session::ArchiveLocation(nullptr);
  if (!root.ok()) return 0;
  // A scenario open here is unlocked first; one locked by anyone else stays.
  if (const auto lock = pl::session::ExistingScenarioLock(path.str()); lock.ok()) {
    if (pl::session::HoldsLockFile(*lock)) {
      ovrlock_unlock_project(ProjectName(), ScenarioName(), nullptr);
    } else if (!pl::session::ReleaseFoundLock(*lock, *root).ok()) {
      return 0;
    }
  }
  return pl::fs::DeleteTree(path.str(), *root).ok() ? 1 : 0;
}

int CplArchivedScenario::Lock(int /*mode*/) { return 0; }
int CplArchivedScenario::UnLock() { return 0; }
int CplArchivedScenario::IsLocked() { return 0; }
int CplArchivedScenario::IsReadLocked() { return 0; }

// Adds the BaseCase directory under each of the two system directories to the list, behind what it
// already holds. The result is 1 even for a null list or when the install directory is not found;
// `dir` is then empty.
int CplArchivedScenario::Get_Templates(CStrList* templates) {
  char dir[260] = {};
  if (PlRegGetInstallDir("OVRSimTemplatesDir", dir, sizeof dir) == 0) dir[0] = '\0';
  if (templates != nullptr) {
    for (const char* system : {"OVRSim_IP", "OVRSim_Metric"}) {
      templates->AddTextList(pl::facade::JoinPath(pl::facade::JoinPath(dir, system), "BaseCase").c_str());
    }
  }
  return 1;
}

void CplArchivedScenario::SetStatusFlag(int flag) {
  // The current flag must be read before the new one is set. Only one earlier value is kept, so a
  // second call replaces it with the flag in force at that moment.
  m_previousStatusFlag = status_get_flag();
  status_set(flag);
}
