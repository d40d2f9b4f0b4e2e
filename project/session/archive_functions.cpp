// Deleting a project from the archive and copying an archived scenario to
// another name in the installation's archive root. The copy never carries
// the source's lock file along, and never pours into a scenario that
// someone else has locked.
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/rename.h"
#include "platform/fs/tree.h"
#include "platform/settings/registry.h"
#include "project/api/pl_api.h"
#include "project/core/project_dirs.h"
#include "project/core/text_tests.h"
#include "project/session/archive_paths.h"
#include "project/session/cpl_archived_project.h"
#include "project/session/lock_files.h"
#include "project/session/scenario_lock.h"
#include "project/session/tree_save.h"

namespace {

using pl::core::IsEmptyText;

// Whether the scenario directory holds a lock file this process does not hold.
bool LockedByAnother(const char* project, const char* scenario, const std::string& root) {
  const auto lock = pl::session::ScenarioLockPath(project, scenario, root.c_str());
  return !lock.ok() || (pl::fs::Exists(*lock) && !pl::session::HoldsLockFile(*lock));
}

// Copies `source` to `target` inside `root` through a work directory
// beside the target (tree_save.h), from which the copied lock file is
// dropped; a new target appears whole or not at all.
bool CopyWithoutLock(const std::string& source, const std::string& target, const std::string& root) {
  auto work = pl::session::SaveWorkDirectory::Create(pl::fs::ParentPath(target), root);
  if (!work.ok()) return false;
  const std::string staged = work->ScenarioPath();
  if (!pl::fs::CopyTree(source, staged, root).ok()) return false;
  const std::string copied_lock = pl::fs::Join(staged, pl::session::kLockFileName);
  if (pl::fs::Exists(copied_lock) && !pl::fs::RemoveFile(copied_lock).ok()) return false;
  if (pl::fs::Exists(target)) return pl::fs::CopyTree(staged, target, root).ok();
  return pl::fs::RenamePath(staged, target).ok();
}

}  // namespace

int plArchiveDeleteProject(const char* project) {
  if (IsEmptyText(project)) return 0;
  CplArchivedProject archived(project);
  return archived.Exists() != 0 ? archived.Delete() : 0;
}

int plArchiveCopyProject(const char* source_project, const char* source_scenario, const char* target_project,
                         const char* target_scenario) {
  if (IsEmptyText(source_project) || IsEmptyText(source_scenario) || IsEmptyText(target_project) || IsEmptyText(target_scenario)) {
    return 0;
  }
  const auto source = pl::session::ArchiveScenarioDirectory(source_project, source_scenario, nullptr);
  if (!source.ok() || !pl::fs::IsDirectory(*source)) return 0;
  const auto root = pl::facade::InstallDirectory(PlRegGetProjectArchiveDir());
  if (!root.ok()) return 0;
  const auto target = pl::session::ArchiveScenarioDirectory(target_project, target_scenario, root->c_str());
  if (!target.ok() || LockedByAnother(target_project, target_scenario, *root)) return 0;
  return CopyWithoutLock(*source, *target, *root) ? 1 : 0;
}
