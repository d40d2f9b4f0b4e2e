/*
 * Opens files so that only a regular one is handed on. RegularFile::Open resolves the path, opens
 * it without waiting or following a final link, and then examines the open descriptor; the
 * reading, checking and stream functions all go through it and pass its errors on.
 */
#include "platform/fs/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "platform/fs/os_error.h"
#include "platform/fs/resolve.h"

namespace pl::fs {

using detail::ErrnoError;

Result<RegularFile> RegularFile::Open(std::string_view path, int flags, mode_t mode) {
  // With O_CREAT the file may be missing; otherwise it has to exist.
  auto resolved = (flags & O_CREAT) != 0 ? ResolveForWrite(path) : ResolveExisting(path);
  if (!resolved.ok()) {
    // A link whose target is gone names no missing file: it is refused as
    // any link is, not read as a file to be.
    if (resolved.status().code() == StatusCode::kNotFound) {
      std::error_code error;
      const auto at = ResolveForWrite(path);
      if (at.ok() && std::filesystem::is_symlink(std::filesystem::symlink_status(*at, error))) {
        return Status::InvalidArgument("'" + at->string() + "' is not a regular file");
      }
    }
    return resolved.status();
  }
  // O_NONBLOCK keeps the open from waiting for the other end of a FIFO.
  UniqueFd fd(::open(resolved->c_str(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, mode));
  if (!fd.valid()) {
    // A symbolic link (ELOOP) and a FIFO nobody reads (ENXIO, on a write
    // open) are refused like any other entry that is not a regular file.
    if (errno == ELOOP || errno == ENXIO) {
      return Status::InvalidArgument("'" + resolved->string() + "' is not a regular file");
    }
    return ErrnoError("open", *resolved);
  }
  struct stat info {};
  // Asks the descriptor, not the path, so the answer is about the file actually opened, even if
  // the name has since changed hands.
  if (::fstat(fd.get(), &info) != 0) return ErrnoError("examine", *resolved);
  if (!S_ISREG(info.st_mode)) return Status::InvalidArgument("'" + resolved->string() + "' is not a regular file");
  // Non-blocking mode was wanted for the open alone. F_SETFL replaces the settable flags together,
  // so the current ones are read first to keep others, such as O_APPEND.
  const int status_flags = ::fcntl(fd.get(), F_GETFL);
  if (status_flags < 0 || ::fcntl(fd.get(), F_SETFL, status_flags & ~O_NONBLOCK) != 0) {
    return ErrnoError("set up", *resolved);
  }
  return RegularFile(std::move(fd), std::move(*resolved));
}

Result<std::string> ReadRegularFile(std::string_view path, std::size_t limit) {
  auto file = RegularFile::Open(path, O_RDONLY);
  if (!file.ok()) return file.status();
  std::string content;
  char buffer[64 * 1024];
  // A longer file is cut at `limit` without an error. With a limit of 100000 the first read asks
  // for 65536 bytes and, if filled, the next for 34464.
  while (content.size() < limit) {
    const ssize_t count = ::read(file->fd(), buffer, std::min(sizeof buffer, limit - content.size()));
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return ErrnoError("read", file->path());
    }
    content.append(buffer, static_cast<std::size_t>(count));
  }
  return content;
}

std::optional<std::string> WhyNotReadable(std::string_view path) {
  const auto file = RegularFile::Open(path, O_RDONLY);
  if (file.ok()) return std::nullopt;
  return file.status().message();
}

Result<StdioFile> OpenRegularStream(std::string_view path, std::string_view mode) {
  // Takes the leading run of r, w and a: "rb+" gives "r" with update set, while "rw" matches no
  // branch and is refused.
  const std::string_view access = mode.substr(0, mode.find_first_not_of("rwa"));
  const bool update = mode.find('+') != std::string_view::npos;
  int flags = 0;
  if (access == "r") {
    flags = update ? O_RDWR : O_RDONLY;
  } else if (access == "w") {
    flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
  } else if (access == "a") {
    flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
  } else {
    return Status::InvalidArgument("no stream mode \"" + std::string(mode) + "\"");
  }
  auto file = RegularFile::Open(path, flags);
  if (!file.ok()) return file.status();
  // Copied for the error message below, before the descriptor is taken out of `file`.
  const std::filesystem::path resolved = file->path();
  UniqueFd fd = std::move(*file).TakeDescriptor();
  // Until fdopen succeeds `fd` remains the owner and closes the descriptor on the error return.
  StdioFile stream(::fdopen(fd.get(), std::string(mode).c_str()));
  if (!stream) return ErrnoError("open", resolved);
  static_cast<void>(fd.Release());  // the stream closes it now
  return stream;
}

}  // namespace pl::fs
