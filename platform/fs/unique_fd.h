// An owned POSIX file descriptor, closed on destruction: the one guard of a
// raw descriptor wherever a layer beneath the project layer opens files
// itself. A descriptor of a file SQLite holds locks on here is kept open
// until SQLite lets the file go (kept_locks.h).
#pragma once

#include <unistd.h>

#include <utility>

#include "platform/fs/kept_locks.h"

namespace pl::fs {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

  // Closes now and reports close()'s own result (0, or -1 with errno set);
  // a write-back error may surface only here.
  int Close() {
    if (fd_ < 0) return 0;
    return CloseKeepingLocks(std::exchange(fd_, -1));
  }

  // Gives the descriptor up to the caller, who closes it from now on.
  int Release() { return std::exchange(fd_, -1); }

 private:
  void Reset() {
    if (fd_ >= 0) CloseKeepingLocks(std::exchange(fd_, -1));
  }

  int fd_ = -1;
};

}  // namespace pl::fs
