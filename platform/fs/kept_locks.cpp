/*
 * Delays the close of descriptors whose file is marked, using one table keyed by device and inode
 * and guarded by a mutex. A KeptLocks adds a mark when built from a device and inode, and takes it
 * away in Release. CloseKeepingLocks parks a descriptor under its file's entry, and the Release
 * that takes the last mark closes what was parked there.
 */
#include "platform/fs/kept_locks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace pl::fs {
namespace {

struct MarkedFile {
  int marks = 0;
  std::vector<int> kept;  // descriptors whose close waits for the last mark
};

struct Marks {
  std::mutex mutex;
  std::map<std::pair<dev_t, ino_t>, MarkedFile> files;
  // Spares the examination of every descriptor closed while no file is marked.
  std::atomic<int> marked_files{0};
};

Marks& TheMarks() {
  static Marks* marks = new Marks;  // closes may still come while statics go
  return *marks;
}

}  // namespace

KeptLocks::KeptLocks(dev_t device, ino_t inode) : marked_(true), device_(device), inode_(inode) {
  Marks& marks = TheMarks();
  const std::lock_guard lock(marks.mutex);
  // Only the first mark of a file raises marked_files, which counts files and not marks: two marks
  // on one file leave it at 1.
  if (marks.files[{device, inode}].marks++ == 0) marks.marked_files.fetch_add(1);
}

KeptLocks::KeptLocks(KeptLocks&& other) noexcept
    : marked_(std::exchange(other.marked_, false)), device_(other.device_), inode_(other.inode_) {}

KeptLocks& KeptLocks::operator=(KeptLocks&& other) noexcept {
  // Without this test a move onto itself would end the mark it should keep.
  if (this != &other) {
    Release();
    marked_ = std::exchange(other.marked_, false);
    device_ = other.device_;
    inode_ = other.inode_;
  }
  return *this;
}

KeptLocks::~KeptLocks() { Release(); }

void KeptLocks::Release() {
  // Clearing the flag here makes a second Release, or the destructor after one, do nothing.
  if (!std::exchange(marked_, false)) return;
  std::vector<int> closing;
  {
    Marks& marks = TheMarks();
    const std::lock_guard lock(marks.mutex);
    const auto file = marks.files.find({device_, inode_});
    if (file == marks.files.end() || --file->second.marks > 0) return;
    closing = std::move(file->second.kept);
    marks.files.erase(file);
    marks.marked_files.fetch_sub(1);
  }
  // Closed after the mutex is let go, so these calls hold up no other thread that needs the table.
  for (const int fd : closing) ::close(fd);
}

int CloseKeepingLocks(int fd) {
  Marks& marks = TheMarks();
  if (marks.marked_files.load() > 0) {
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
      const std::lock_guard lock(marks.mutex);
      if (const auto file = marks.files.find({info.st_dev, info.st_ino}); file != marks.files.end()) {
        // The table owns the descriptor from here on; the caller must treat it as closed, although
        // its number stays in use.
        file->second.kept.push_back(fd);
        return 0;
      }
    }
  }
  return ::close(fd);
}

std::size_t KeptDescriptorCount() {
  Marks& marks = TheMarks();
  const std::lock_guard lock(marks.mutex);
  std::size_t count = 0;
  for (const auto& [key, file] : marks.files) count += file.kept.size();
  return count;
}

}  // namespace pl::fs
