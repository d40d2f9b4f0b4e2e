// Opening a file whose name other people can also write to: a FIFO would
// hold a plain open (or the first read) forever, a device or a directory is
// no file to read records from, and a symbolic link points somewhere else.
// So the open never waits, never follows a link at the last name, and
// anything but a regular file is refused at once. Paths are resolved as
// everywhere in platform/fs (resolve.h).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/export.h"
#include "platform/fs/unique_fd.h"
#include "platform/status.h"

namespace pl::fs {

// An open regular file; the descriptor is closed with the object.
class RegularFile {
 public:
  // Opens `path` with the open(2) access and creation `flags` (O_RDONLY,
  // O_WRONLY or O_RDWR, with O_CREAT, O_EXCL, O_APPEND, O_TRUNC as needed;
  // O_NONBLOCK, O_NOFOLLOW and O_CLOEXEC are added). A file made here gets
  // `mode` less the umask. The descriptor handed back is an ordinary,
  // blocking one. NotFound when there is no entry and none is to be made;
  // InvalidArgument, naming the file, when the entry is not a regular file.
  static Result<RegularFile> Open(std::string_view path, int flags, mode_t mode = 0666);

  int fd() const { return fd_.get(); }
  // The descriptor, which the caller keeps open from now on.
  UniqueFd TakeDescriptor() && { return std::move(fd_); }
  // The file as resolved.
  const std::filesystem::path& path() const { return path_; }

 private:
  RegularFile(UniqueFd fd, std::filesystem::path path) : fd_(std::move(fd)), path_(std::move(path)) {}

  UniqueFd fd_;
  std::filesystem::path path_;
};

// The content of the regular file at `path`, opened as above: the whole of
// it, or its first `limit` bytes.
Result<std::string> ReadRegularFile(std::string_view path, std::size_t limit = SIZE_MAX);

// Why the file at `path` cannot be read, opened as above: the refusal's
// message ("'...' is not a regular file", or of a file missing or not to
// be read); none when it opens. For a host that is given a file by name and
// says why it will not read it before handing it on.
PL_EXPORT std::optional<std::string> WhyNotReadable(std::string_view path);

// A C stream, closed with its holder.
struct StdioFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioFileCloser>;

// A C stream over the regular file at `path`, opened as above. `mode` is
// fopen's: "r", "w" or "a", each with "+" and "b" as fopen takes them; "w"
// empties the file, and "w" and "a" make it when it is missing. So a writer
// through a stream never writes into, or replaces, a pipe, a device or a
// link either.
Result<StdioFile> OpenRegularStream(std::string_view path, std::string_view mode);

}  // namespace pl::fs
