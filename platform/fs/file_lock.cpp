/*
 * Takes whole-file locks with flock and byte-range locks with fcntl's open-file commands. The try
 * functions keep three outcomes apart: taken is true, a conflict is false, and any other failure
 * is an error status naming the path. The bounded wait repeats the single try, while
 * ExclusiveFileLock blocks in the kernel. A call cut short by a signal is made again.
 */
#include "platform/fs/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "platform/fs/os_error.h"

namespace pl::fs {
namespace {

// How often a bounded wait looks at the lock again.
constexpr std::chrono::milliseconds kPollInterval{1};

int FlockOperation(LockMode mode) { return mode == LockMode::kShared ? LOCK_SH : LOCK_EX; }

}  // namespace

Result<bool> TryLockFile(int fd, LockMode mode, const std::filesystem::path& path) {
  while (::flock(fd, FlockOperation(mode) | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return false;
    if (errno != EINTR) return detail::ErrnoError("lock", path);
  }
  return true;
}

Result<bool> LockFileBefore(int fd, LockMode mode, std::chrono::steady_clock::time_point deadline,
                            const std::filesystem::path& path) {
  for (;;) {
    auto locked = TryLockFile(fd, mode, path);
    // The try comes before the look at the clock, so a deadline already past still gets one
    // attempt.
    if (!locked.ok() || *locked || std::chrono::steady_clock::now() >= deadline) return locked;
    std::this_thread::sleep_for(kPollInterval);
  }
}

namespace {

int SetRangeLock(int fd, short type, off_t offset, off_t length) {
  // The braces zero l_pid, which must be 0 for the F_OFD commands; otherwise fcntl fails with
  // EINVAL.
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = offset;
  range.l_len = length;
  int rc;
  do {
    rc = ::fcntl(fd, F_OFD_SETLK, &range);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

}  // namespace

Result<bool> TryLockRange(int fd, off_t offset, off_t length, LockMode mode, const std::filesystem::path& path) {
  // A shared range needs a descriptor open for reading and an exclusive one for writing; otherwise
  // fcntl gives EBADF, reported as an error and not as false.
  const short type = mode == LockMode::kShared ? F_RDLCK : F_WRLCK;
  if (SetRangeLock(fd, type, offset, length) == 0) return true;
  // POSIX allows either value for a conflicting lock.
  if (errno == EAGAIN || errno == EACCES) return false;
  return detail::ErrnoError("lock", path);
}

Status UnlockRange(int fd, off_t offset, off_t length, const std::filesystem::path& path) {
  if (SetRangeLock(fd, F_UNLCK, offset, length) == 0) return Status::Ok();
  return detail::ErrnoError("unlock", path);
}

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
