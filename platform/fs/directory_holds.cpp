#include "platform/fs/directory_holds.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "platform/fs/file_lock.h"
#include "platform/fs/os_error.h"
#include "platform/fs/resolve.h"
#include "platform/fs/unique_fd.h"

namespace pl::fs {

struct detail::HeldDirectory {
  std::filesystem::path path;  // absolute: where the directory stood when it was taken
  dev_t device = 0;
  ino_t inode = 0;
  UniqueFd fd;        // its flock is the hold; closing it lets the hold go
  int exclusive = 0;  // the DirectoryLocks of this process that hold it so
};

namespace {

using detail::ErrnoError;
using detail::HeldDirectory;

// How often a bounded wait for a hold looks at the directory again.
constexpr std::chrono::milliseconds kHoldPollInterval{1};

struct RefusedChanges {
  std::uint64_t count = 0;
  std::string last;
};

RefusedChanges& Refusals() {
  static RefusedChanges refused;
  return refused;
}

std::vector<std::unique_ptr<HeldDirectory>>& Held() {
  static std::vector<std::unique_ptr<HeldDirectory>> held;
  return held;
}

bool Names(const std::filesystem::path& path, const HeldDirectory& held) {
  struct stat named {};
  return ::stat(path.c_str(), &named) == 0 && named.st_dev == held.device && named.st_ino == held.inode;
}

HeldDirectory* Find(const struct stat& directory) {
  for (const auto& held : Held()) {
    if (held->device == directory.st_dev && held->inode == directory.st_ino) return held.get();
  }
  return nullptr;
}

void Forget(const HeldDirectory* gone) {
  std::erase_if(Held(), [gone](const std::unique_ptr<HeldDirectory>& held) { return held.get() == gone; });
}

// Lets go the shared holds of directories removed or replaced since: no
// change of this process can reach them by their paths any more.
void ForgetDirectoriesGone() {
  std::erase_if(Held(), [](const std::unique_ptr<HeldDirectory>& held) {
    return held->exclusive == 0 && !Names(held->path, *held);
  });
}

// The directory `path` names, opened and remembered without a hold yet.
Result<HeldDirectory*> Remember(const std::filesystem::path& path) {
  auto held = std::make_unique<HeldDirectory>();
  held->path = std::filesystem::absolute(path);
  held->fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!held->fd.valid()) return ErrnoError("open the directory", path);
  struct stat opened {};
  if (::fstat(held->fd.get(), &opened) != 0) return ErrnoError("examine the directory", path);
  held->device = opened.st_dev;
  held->inode = opened.st_ino;
  ForgetDirectoriesGone();
  Held().push_back(std::move(held));
  return Held().back().get();
}

// Makes the hold exclusive, waiting until `deadline` at most. A conversion
// refused can let the shared hold go on the way: it is taken back then, and
// the directory forgotten when that fails too.
Result<bool> MakeExclusiveBefore(HeldDirectory& held, bool was_shared, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    auto taken = TryLockFile(held.fd.get(), LockMode::kExclusive, held.path);
    if (!taken.ok() || *taken) return taken;
    if (was_shared) {
      auto back = TryLockFile(held.fd.get(), LockMode::kShared, held.path);
      if (!back.ok() || !*back) {
        Forget(&held);
        return false;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kHoldPollInterval);
  }
}

// Back from exclusive to shared, which no other process can hold meanwhile.
void MakeShared(HeldDirectory* held) {
  const auto shared = TryLockFile(held->fd.get(), LockMode::kShared, held->path);
  if (!shared.ok() || !*shared) Forget(held);
}

}  // namespace

Status HoldForChanges(const std::filesystem::path& named) {
  const std::filesystem::path dir = named.empty() ? std::filesystem::path(".") : named;
  struct stat directory {};
  // A directory that is not there is not changed: what was to change it meets that itself.
  if (::stat(dir.c_str(), &directory) != 0 || Find(directory) != nullptr) return Status::Ok();
  auto held = Remember(dir);
  if (!held.ok()) return held.status();
  auto taken = TryLockFile((*held)->fd.get(), LockMode::kShared, dir);
  if (taken.ok() && *taken) return Status::Ok();
  Forget(*held);
  if (!taken.ok()) return taken.status();
  Refusals().last = "'" + dir.string() +
                    "' is held by another process that puts a new state of it in place; try again when it has "
                    "finished";
  ++Refusals().count;
  return Status::IoError(Refusals().last);
}

std::uint64_t RefusedChangeCount() { return Refusals().count; }

std::string LastRefusedChange() { return Refusals().last; }

Result<std::optional<DirectoryLock>> DirectoryLock::TakeBefore(std::string_view path,
                                                               std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    auto resolved = ResolveExisting(path);
    if (!resolved.ok()) return resolved.status();
    struct stat directory {};
    if (::stat(resolved->c_str(), &directory) != 0) return ErrnoError("examine the directory", *resolved);
    if (!S_ISDIR(directory.st_mode)) return Status::InvalidArgument("'" + resolved->string() + "' is no directory");
    HeldDirectory* held = Find(directory);
    const bool was_shared = held != nullptr;
    if (held != nullptr && held->exclusive > 0) {
      ++held->exclusive;
      return std::optional<DirectoryLock>(DirectoryLock(held));
    }
    if (held == nullptr) {
      auto remembered = Remember(*resolved);
      if (!remembered.ok()) return remembered.status();
      held = *remembered;
    }
    auto taken = MakeExclusiveBefore(*held, was_shared, deadline);
    if (!taken.ok() || !*taken) {
      if (!was_shared) Forget(held);
      if (!taken.ok()) return taken.status();
      return std::optional<DirectoryLock>();
    }
    // The holder waited for may have put another directory in its place
    // meanwhile: the hold is then taken again on the one the path names.
    if (Names(*resolved, *held)) {
      held->exclusive = 1;
      return std::optional<DirectoryLock>(DirectoryLock(held));
    }
    if (was_shared) {
      MakeShared(held);
    } else {
      Forget(held);
    }
  }
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept : held_(std::move(other.held_)) { other.held_.clear(); }

DirectoryLock::~DirectoryLock() {
  for (HeldDirectory* held : held_) {
    if (--held->exclusive == 0) MakeShared(held);
  }
}

Status DirectoryLock::HoldReplacement(const std::filesystem::path& replacement) {
  struct stat directory {};
  if (::stat(replacement.c_str(), &directory) != 0) return ErrnoError("examine the directory", replacement);
  HeldDirectory* held = Find(directory);
  const bool was_shared = held != nullptr;
  if (held == nullptr) {
    auto remembered = Remember(replacement);
    if (!remembered.ok()) return remembered.status();
    held = *remembered;
  }
  if (held->exclusive == 0) {
    auto taken = MakeExclusiveBefore(*held, was_shared, std::chrono::steady_clock::now());
    if (!taken.ok() || !*taken) {
      if (!was_shared) Forget(held);
      if (!taken.ok()) return taken.status();
      return Status::IoError("'" + replacement.string() + "' is held by another process");
    }
  }
  ++held->exclusive;
  held_.push_back(held);
  return Status::Ok();
}

}  // namespace pl::fs
