// Scenario locks: "PROJECT.LCK" in the archive's scenario directory.
//
// NOTE: the least the project accessor and the host need until scenario
// locks are built with their session file and messages. Safe already: a
// lock file is created exclusively and held under flock by this process
// until it is released; a process releases only the locks it holds, so a
// lock file of another process or a stale one is never deleted here, and a
// record that cannot be written whole leaves no lock file behind.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "project/api/pl_api.h"
#include "project/session/archive_paths.h"
#include "project/session/local_identity.h"

namespace {

constexpr const char* kLockFileName = "PROJECT.LCK";
constexpr const char* kUnreadableName = "[ERROR]";

class LockHandle {
 public:
  explicit LockHandle(int fd) : fd_(fd) {}
  LockHandle(LockHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  LockHandle& operator=(LockHandle&&) = delete;
  LockHandle(const LockHandle&) = delete;
  LockHandle& operator=(const LockHandle&) = delete;
  ~LockHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// The locks this process holds, by lock file path.
std::map<std::string, LockHandle>& HeldLocks() {
  static std::map<std::string, LockHandle> held;
  return held;
}

std::string OrError(std::string name) { return name.empty() ? kUnreadableName : name; }

std::string LockRecord(std::uintptr_t lock_number, const std::string& path) {
  char number[16];
  std::snprintf(number, sizeof number, "%8X", static_cast<unsigned int>(lock_number & 0xFFFFFFFFu));
  return std::string(number) + "|" + OrError(pl::session::CurrentUserName()) + "|" +
         OrError(pl::session::ComputerName()) + "|" + path;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return ::fsync(fd) == 0;
}

bool TakeLock(const std::string& path, std::uintptr_t lock_number) {
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  LockHandle handle(fd);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !WriteAll(fd, LockRecord(lock_number, path))) {
    ::unlink(path.c_str());
    return false;
  }
  HeldLocks().emplace(path, std::move(handle));
  return true;
}

std::string LockPath(const std::string& scenario_dir) { return pl::fs::Join(scenario_dir, kLockFileName); }

}  // namespace

int ovrlock_lock_project(const char* project, const char* scenario, int /*unused*/, std::uintptr_t lock_number) {
  const auto dir = pl::session::ArchiveScenarioDirectory(project, scenario, nullptr);
  if (!dir.ok() || !pl::fs::MakeDirectories(*dir).ok()) return 0;
  return TakeLock(LockPath(*dir), lock_number) ? 1 : 0;
}

int ovrlock_unlock_project(const char* project, const char* scenario, const char* location) {
  const auto dir = pl::session::ArchiveScenarioDirectory(project, scenario, location);
  if (!dir.ok()) return 0;
  auto& held = HeldLocks();
  const auto lock = held.find(LockPath(*dir));
  if (lock == held.end()) return 0;
  const bool removed = ::unlink(lock->first.c_str()) == 0;
  held.erase(lock);
  return removed ? 1 : 0;
}
