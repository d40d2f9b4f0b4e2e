/*
 * Flushes a file, a directory or a whole file system to disk. Each request is counted and shown to
 * the observer before the system call, so failed attempts count too, and an observer can stop the
 * process with the flush not yet made.
 */
#include "platform/fs/sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

#include "platform/fs/unique_fd.h"

namespace pl::fs {
namespace {

std::atomic<std::uint64_t> sync_count{0};
std::atomic<SyncObserver> sync_observer{nullptr};

void Count(SyncKind kind) {
  sync_count.fetch_add(1, std::memory_order_relaxed);
  // The acquire load pairs with the release store in SetSyncObserver, so whatever was written
  // before the observer was set is visible to it.
  if (const SyncObserver observer = sync_observer.load(std::memory_order_acquire)) observer(kind);
}

}  // namespace

bool SyncFile(int fd) {
  Count(SyncKind::kFile);
  return ::fsync(fd) == 0;
}

bool SyncDirectory(const std::filesystem::path& dir) {
  Count(SyncKind::kDirectory);
  const UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.valid() && ::fsync(fd.get()) == 0;
}

bool SyncFileSystem(const std::filesystem::path& path) {
  Count(SyncKind::kFileSystem);
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  return fd.valid() && ::syncfs(fd.get()) == 0;
}

void CountSyncMadeElsewhere(SyncKind kind) { Count(kind); }

std::uint64_t SyncCount() { return sync_count.load(std::memory_order_relaxed); }

void SetSyncObserver(SyncObserver observer) { sync_observer.store(observer, std::memory_order_release); }

}  // namespace pl::fs
