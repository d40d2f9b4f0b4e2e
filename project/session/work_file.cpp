/*
 * Names a scenario's work file and finds out by a trial lock whether it is held.
 */
#include "project/session/work_file.h"

#include <fcntl.h>

#include "platform/fs/file_lock.h"
#include "platform/fs/path_text.h"
#include "platform/fs/regular_file.h"

namespace pl::session {

std::string WorkFilePath(const std::string& cache_dir, const char* project) {
  return pl::fs::Join(cache_dir, std::string(project) + ".TQW");
}

bool IsWorkFileHeld(const std::string& path) {
  const auto file = pl::fs::RegularFile::Open(path, O_RDONLY);
  if (!file.ok()) return false;
  // An exclusive try fails against shared and exclusive holders alike. A file that cannot be
  // opened counts as not held.
  const auto locked = pl::fs::TryLockFile(file->fd(), pl::fs::LockMode::kExclusive, file->path());
  return locked.ok() && !*locked;
}

}  // namespace pl::session
