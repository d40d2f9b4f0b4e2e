/*
 * Finds a scenario's lock file on disk and deletes one that a sweep met, working on resolved paths
 * and handing back the status of the first step that fails.
 */
#include "project/session/archived_scenario_support.h"

#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "project/session/lock_files.h"

namespace pl::session {

Result<std::string> ExistingScenarioLock(const std::string& scenario_dir) {
  auto lock = pl::fs::ResolveExisting(pl::fs::Join(scenario_dir, kLockFileName));
  if (!lock.ok()) return lock.status();
  return lock->string();
}

Status ReleaseFoundLock(const std::string& lock_path, const std::string& root) {
  auto path = pl::fs::ResolveExisting(lock_path);
  if (!path.ok()) return path.status();
  // The root is resolved like the lock, so that the two paths are compared in the same form.
  auto resolved_root = pl::fs::ResolveExisting(root);
  if (!resolved_root.ok()) return resolved_root.status();
  if (!IsScenarioLockPath(path->string(), resolved_root->string())) {
    return Status::InvalidArgument(lock_path + " is not a scenario lock file");
  }
  // This comes before the release, so a lock in use here never reaches it.
  if (HoldsLockFile(path->string())) return Status::InvalidArgument(lock_path + " is held by this process");
  return ReleaseLockFile(path->string());
}

}  // namespace pl::session
