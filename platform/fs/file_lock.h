// flock locks on open files. A lock belongs to the open file (not to the
// name, nor to the process), lives until the file is closed, and is seen by
// every process that opens the same file: how read-change-replace sequences
// of files that several processes write (the settings, the project index,
// the session file) keep every update, and how a lock file shows whether its
// owner still runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string_view>

#include "platform/fs/regular_file.h"
#include "platform/status.h"

namespace pl::fs {

enum class LockMode { kShared, kExclusive };

// Takes `mode` on the open file `fd` without waiting: true when taken, false
// when another open file holds a lock that conflicts. A failure (a file
// system without flock, say) names `path`, the file's name for messages.
Result<bool> TryLockFile(int fd, LockMode mode, const std::filesystem::path& path);

// The same, waiting for the other holder to let go until `deadline` at most:
// false when the lock is still held then. The lock is polled rather than
// waited for, so that a holder that never lets go costs the caller the time
// it chose and not its life.
Result<bool> LockFileBefore(int fd, LockMode mode, std::chrono::steady_clock::time_point deadline,
                            const std::filesystem::path& path);

// A lock on the bytes [offset, offset + length) of the open file `fd`, of
// the kind fcntl(F_OFD_SETLK) takes: it belongs to the open file, as a flock
// lock does, and it conflicts with the record locks (fcntl F_SETLK) that any
// process, this one included, takes on those bytes, as SQLite does. Without
// waiting: true when taken, false when a conflicting lock is held.
Result<bool> TryLockRange(int fd, off_t offset, off_t length, LockMode mode, const std::filesystem::path& path);
// Releases this open file's lock on those bytes, if it holds one.
Status UnlockRange(int fd, off_t offset, off_t length, const std::filesystem::path& path);

// An exclusive lock held on a lock file beside the data it guards, for as
// long as the object lives.
class ExclusiveFileLock {
 public:
  // Opens (making it when missing) the lock file at `path` and waits for its
  // exclusive lock. The file is opened as RegularFile opens, so a FIFO or a
  // link in its place is refused rather than waited on. A lock file made
  // here gets `mode` less the umask.
  static Result<ExclusiveFileLock> Take(std::string_view path, mode_t mode = 0644);

 private:
  explicit ExclusiveFileLock(RegularFile file) : file_(std::move(file)) {}

  RegularFile file_;  // closing it releases the lock
};

}  // namespace pl::fs
