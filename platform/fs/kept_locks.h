// The system ends every POSIX lock a process holds on a file when the
// process closes any descriptor of that file, whichever descriptor took the
// lock. SQLite holds its locks on a database file as such locks, and keeps
// its own descriptors of the file open until its last connection to it
// closes. A descriptor opened beside SQLite's (to check the file's header,
// to read or copy its bytes) must be kept open as long: closed earlier, it
// silently ends SQLite's locks, and another process may then fold in and
// remove the log this process still writes to, or change pages it reads.
//
// While a KeptLocks mark of a file lives, closing a UniqueFd of that file
// keeps the descriptor open; the kept descriptors are closed when the
// file's last mark goes.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "platform/export.h"

namespace pl::fs {

class PL_EXPORT KeptLocks {
 public:
  KeptLocks() = default;
  // Marks the file of that device and inode: a connection of this process
  // holds locks on it.
  KeptLocks(dev_t device, ino_t inode);
  KeptLocks(KeptLocks&& other) noexcept;
  KeptLocks& operator=(KeptLocks&& other) noexcept;
  KeptLocks(const KeptLocks&) = delete;
  KeptLocks& operator=(const KeptLocks&) = delete;
  ~KeptLocks();

  // Ends the mark now (after the connection has closed).
  void Release();

 private:
  bool marked_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// Closes `fd`, or keeps it open while a KeptLocks mark of its file lives.
// Answers close()'s result: 0, or -1 with errno set (0 when kept).
PL_EXPORT int CloseKeepingLocks(int fd);

// How many descriptors are kept open for marked files.
PL_EXPORT std::size_t KeptDescriptorCount();

}  // namespace pl::fs
