/*
 * Builds a Status from a system error: a missing file or directory becomes NotFound, any other
 * error IoError, both with the same form of message.
 */
#include "platform/fs/os_error.h"

#include <cerrno>
#include <string>

namespace pl::fs::detail {

Status OsError(std::string_view action, const std::filesystem::path& path, std::error_code error) {
  std::string message = "cannot " + std::string(action) + " '" + path.string() + "': " + error.message();
  if (error == std::errc::no_such_file_or_directory) return Status::NotFound(std::move(message));
  return Status::IoError(std::move(message));
}

Status ErrnoError(std::string_view action, const std::filesystem::path& path) {
  // errno is read only here, so call this before anything else can change it.
  return OsError(action, path, std::error_code(errno, std::generic_category()));
}

}  // namespace pl::fs::detail
