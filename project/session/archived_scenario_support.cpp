#include "project/session/archived_scenario_support.h"

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/rename.h"
#include "platform/fs/resolve.h"
#include "platform/fs/temp.h"
#include "platform/fs/tree.h"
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
  auto resolved_root = pl::fs::ResolveExisting(root);
  if (!resolved_root.ok()) return resolved_root.status();
  if (!IsScenarioLockPath(path->string(), resolved_root->string())) {
    return Status::InvalidArgument(lock_path + " is not a scenario lock file");
  }
  if (HoldsLockFile(path->string())) return Status::InvalidArgument(lock_path + " is held by this process");
  return ReleaseLockFile(path->string());
}

Status ReplaceTree(const std::string& source, const std::string& target, const std::string& root) {
  const std::string parent = pl::fs::ParentPath(target);
  if (Status made = pl::fs::MakeDirectories(parent); !made.ok()) return made;
  auto staging = pl::fs::MakeTempDirectory("copying", parent);
  if (!staging.ok()) return staging.status();
  Status copied = pl::fs::CopyTree(source, staging->string(), root);
  if (copied.ok() && pl::fs::Exists(target)) copied = pl::fs::DeleteTree(target, root);
  if (copied.ok() && !pl::fs::RenamePath(*staging, target).ok()) {
    copied = Status::IoError("cannot move the copy into " + target);
  }
  if (!copied.ok()) pl::IgnoreFailure(pl::fs::DeleteTree(staging->string(), root), "cleanup; the failure is reported");
  return copied;
}

}  // namespace pl::session
