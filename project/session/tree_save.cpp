#include "project/session/tree_save.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/fs/temp.h"
#include "platform/fs/tree.h"
#include "project/session/lock_files.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;

constexpr stdfs::perms kDirectoryMode = stdfs::perms::owner_all | stdfs::perms::group_read |
                                        stdfs::perms::group_exec | stdfs::perms::others_read |
                                        stdfs::perms::others_exec;

// Removes the staging directory whatever it holds by then, unless released.
struct Staging {
  std::string path;
  std::string root;
  ~Staging() {
    if (!path.empty()) pl::fs::DeleteTree(path, root);
  }
};

}  // namespace

Status ReplaceScenarioTree(const std::string& cache_dir, const std::string& archive_dir, const std::string& root) {
  const std::string parent = pl::fs::ParentPath(pl::fs::NormalizeSeparators(archive_dir));
  if (Status made = pl::fs::MakeDirectories(parent); !made.ok()) return made;
  auto made = pl::fs::MakeTempDirectory(".saving", parent);
  if (!made.ok()) return made.status();
  Staging staging{made->string(), root};
  std::error_code ignored;
  stdfs::permissions(*made, kDirectoryMode, stdfs::perm_options::replace, ignored);

  if (Status copied = pl::fs::CopyTree(cache_dir, staging.path, root); !copied.ok()) return copied;
  const std::string copied_lock = pl::fs::Join(staging.path, kLockFileName);
  if (pl::fs::Exists(copied_lock)) {
    if (Status removed = pl::fs::RemoveFile(copied_lock); !removed.ok()) return removed;
  }

  if (!pl::fs::Exists(archive_dir)) {
    stdfs::rename(staging.path, archive_dir, ignored);
    if (ignored) return Status::IoError("cannot save into " + archive_dir);
    staging.path.clear();
    return Status::Ok();
  }
  // The lock file goes into the new tree as a second name of the same file,
  // so it stays held and in place across the exchange.
  if (const auto lock = pl::fs::ResolveExisting(pl::fs::Join(archive_dir, kLockFileName)); lock.ok()) {
    const std::string linked = pl::fs::Join(staging.path, lock->filename().string());
    if (::link(lock->c_str(), linked.c_str()) != 0) return Status::IoError("cannot keep the lock of " + archive_dir);
  }
  const auto target = pl::fs::ResolveExisting(archive_dir);
  if (!target.ok()) return target.status();
  if (::renameat2(AT_FDCWD, staging.path.c_str(), AT_FDCWD, target->c_str(), RENAME_EXCHANGE) != 0) {
    return Status::IoError("cannot save into " + archive_dir);
  }
  // The staging name now holds the old tree, which goes with it.
  return Status::Ok();
}

}  // namespace pl::session
