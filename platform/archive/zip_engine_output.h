// The file a new archive is written into before it replaces the old one.
//
// It sits in the archive's directory under the name ".packing.<pid>.<n>",
// made with the mode of a new file there (0666 less the umask, as the
// archive keeps it), and its owner holds an exclusive flock on it until it
// is renamed over the archive or removed. A pack that was killed leaves its
// file behind with nobody holding that lock, which is how the next pack into
// the directory tells it from one still being written (by any process, on
// any computer that shares the directory).
#pragma once

#include <zip.h>

#include <filesystem>
#include <string_view>

#include "platform/fs/unique_fd.h"
#include "platform/status.h"

namespace pl::archive {

class ArchiveOutput {
 public:
  // Creates and locks a new output file in `dir`.
  static Result<ArchiveOutput> Create(const std::filesystem::path& dir);

  ArchiveOutput(ArchiveOutput&& other) noexcept;
  ArchiveOutput& operator=(ArchiveOutput&& other) noexcept;
  ArchiveOutput(const ArchiveOutput&) = delete;
  ArchiveOutput& operator=(const ArchiveOutput&) = delete;
  // Removes the file unless it was committed.
  ~ArchiveOutput();

  const std::filesystem::path& path() const { return path_; }

  // A libzip source over this file, empty at first, for zip_open_from_source;
  // what libzip writes through it goes into the file. This object must
  // outlive the source. nullptr (with `error` set) when none could be made.
  zip_source_t* NewZipSource(zip_error_t* error);

  // Appends bytes at the end of the file.
  Status Append(std::string_view bytes);

  // Flushes the file to disk, renames it over `target` and flushes the
  // directory; on failure the target is untouched.
  Status Commit(const std::filesystem::path& target);

 private:
  ArchiveOutput(std::filesystem::path path, pl::fs::UniqueFd fd) : path_(std::move(path)), fd_(std::move(fd)) {}
  void Discard();
  static zip_int64_t ZipSourceCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command);

  std::filesystem::path path_;  // empty once committed or discarded
  pl::fs::UniqueFd fd_;
  zip_error_t zip_error_{};
};

// Removes the output files left in `dir` by packs whose owner is gone; files
// whose lock is held are left alone. Best effort: a file that cannot be
// tested or removed stays.
void RemoveAbandonedArchiveOutputs(const std::filesystem::path& dir);

}  // namespace pl::archive
