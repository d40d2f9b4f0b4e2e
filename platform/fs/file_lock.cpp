#include "platform/fs/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace pl::fs {

Result<ExclusiveFileLock> ExclusiveFileLock::Take(std::string_view path, mode_t mode) {
  auto file = RegularFile::Open(path, O_RDWR | O_CREAT, mode);
  if (!file.ok()) return file.status();
  while (::flock(file->fd(), LOCK_EX) != 0) {
    if (errno != EINTR) {
      return Status::IoError("cannot lock '" + file->path().string() + "': " + std::strerror(errno));
    }
  }
  return ExclusiveFileLock(std::move(*file));
}

}  // namespace pl::fs
