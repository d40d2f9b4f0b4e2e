// An exclusive flock held on a lock file beside the data it guards, for as
// long as the object lives: how read-change-replace sequences of files that
// several processes write (the settings, the project index) keep every
// update.
#pragma once

#include <sys/types.h>

#include <string_view>

#include "platform/fs/regular_file.h"
#include "platform/status.h"

namespace pl::fs {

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
