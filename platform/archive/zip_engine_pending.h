// The files an unpack writes before it moves them over their targets.
//
// Each unpack has an owner file ".unpacking.<token>" in the directory it
// unpacks into, holding an exclusive flock for as long as the unpack runs,
// and writes its files as ".unpacking.<token>.<n>" beside their targets,
// anywhere below that directory. A killed unpack leaves its files and its
// owner file behind with no one holding the lock, which is how the next
// unpack into the directory tells them from those of an unpack under way
// (by any process, on any computer that shares the directory).
#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/fs/unique_fd.h"
#include "platform/status.h"

namespace pl::archive {

class PendingFiles {
 public:
  // Creates and locks the owner file in `root`.
  static Result<PendingFiles> Start(const std::filesystem::path& root);

  PendingFiles(PendingFiles&& other) noexcept;
  PendingFiles& operator=(PendingFiles&&) = delete;
  PendingFiles(const PendingFiles&) = delete;
  PendingFiles& operator=(const PendingFiles&) = delete;
  // Removes whatever was not moved into place, then the owner file.
  ~PendingFiles();

  // A new, empty temporary file in `dir` for `target`, open for writing,
  // with the target's mode when it is a file already (else the usual mode
  // of a new file); an invalid descriptor when none could be made.
  pl::fs::UniqueFd Open(const std::filesystem::path& dir, const std::filesystem::path& target);

  // Flushes everything written under the root to disk, then moves each
  // file over its target.
  Status Commit();

 private:
  PendingFiles(std::filesystem::path root, std::filesystem::path owner, pl::fs::UniqueFd owner_fd)
      : root_(std::move(root)), owner_(std::move(owner)), owner_fd_(std::move(owner_fd)) {}

  std::filesystem::path root_;
  std::filesystem::path owner_;  // empty once moved from
  pl::fs::UniqueFd owner_fd_;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> files_;
};

// Removes, from `root` and below, the files of unpacks whose owner is gone
// (and their owner files); those of an unpack under way are left alone.
// Best effort: what cannot be tested or removed stays.
void RemoveAbandonedUnpackFiles(const std::filesystem::path& root);

}  // namespace pl::archive
