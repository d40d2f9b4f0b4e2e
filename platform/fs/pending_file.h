// A new file that appears under its name whole or not at all. It is made in
// the directory of its name but without that name: unnamed (O_TMPFILE), or,
// where the file system cannot make unnamed files, under a temporary name of
// its own that no one looks for. The caller writes, locks and flushes it
// through its descriptor; Publish then gives it its name in one step that
// fails when the name exists, so no existing file is ever replaced and no
// reader ever finds the name bearing less than the whole content. A process
// killed before Publish leaves no file under the name (and, on the fallback,
// at most a temporary beside it).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "platform/fs/unique_fd.h"
#include "platform/status.h"

namespace pl::fs {

class PendingFile {
 public:
  enum class Method {
    kUnnamed,        // unnamed where the file system allows, else kTemporaryName
    kTemporaryName,  // always under a temporary name
  };

  // Starts the file that is to bear `path` (resolved with ResolveForWrite, so
  // an existing file of that name in another letter case counts as taken).
  // The file gets `mode` less the umask. Fails when the directory does not
  // exist or cannot take a new file.
  static Result<PendingFile> Create(std::string_view path, mode_t mode, Method method = Method::kUnnamed);

  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&& other) noexcept;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  // Removes the temporary name, if any; an unpublished file goes with it.
  ~PendingFile();

  int fd() const { return fd_.get(); }
  // The name the file is to bear, as resolved.
  const std::filesystem::path& path() const { return path_; }

  // Gives the file its name. Fails, leaving the file unpublished, when the
  // name exists. REQUIRES: not yet published.
  Status Publish();

  // The descriptor of the published file, which the caller keeps open.
  // REQUIRES: published.
  UniqueFd TakeDescriptor() &&;

 private:
  PendingFile(std::filesystem::path path, std::filesystem::path temporary, UniqueFd fd)
      : path_(std::move(path)), temporary_(std::move(temporary)), fd_(std::move(fd)) {}
  void RemoveTemporary();

  std::filesystem::path path_;
  std::filesystem::path temporary_;  // empty for an unnamed file, or once published
  UniqueFd fd_;
};

}  // namespace pl::fs
