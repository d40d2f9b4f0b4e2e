/*
 * Resolves path text to a real path first, then acts on it through the standard library or a
 * system call. Failures come back as a status, except in the two yes-or-no queries, which answer
 * false. Removing and copying also call MakeHeldFilesWhole on the resolved names before they touch
 * the files. The current directory belongs to the whole process, so setting it or letting a guard
 * restore it affects every thread.
 */
#include "platform/fs/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "platform/fs/atomic_file.h"
#include "platform/fs/held_files.h"
#include "platform/fs/os_error.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/resolve.h"

namespace pl::fs {

namespace stdfs = std::filesystem;
using detail::OsError;

bool Exists(std::string_view path) { return ResolveExisting(path).ok(); }

bool IsDirectory(std::string_view path) {
  const auto resolved = ResolveExistingEntry(path);
  return resolved.ok() && resolved->type == stdfs::file_type::directory;
}

Status MakeDirectories(std::string_view path) {
  auto resolved = ResolveForWrite(path);
  if (!resolved.ok()) return resolved.status();
  std::error_code error;
  stdfs::create_directories(*resolved, error);
  if (error) return OsError("create directory", *resolved, error);
  // An entry that already has the name need not make create_directories report an error, so the
  // type is checked apart.
  if (!stdfs::is_directory(*resolved, error)) {
    return Status::IoError("cannot create directory '" + resolved->string() + "': a file of that name exists");
  }
  return Status::Ok();
}

Result<std::vector<std::string>> ListDirectory(std::string_view path) {
  auto resolved = ResolveExisting(path);
  if (!resolved.ok()) return resolved.status();
  std::vector<std::string> names;
  std::error_code error;
  // A failed increment also makes the iterator equal to end, so only the error tells a broken
  // listing from a finished one.
  for (stdfs::directory_iterator it(*resolved, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  if (error) return OsError("list directory", *resolved, error);
  std::sort(names.begin(), names.end());
  return names;
}

Status CheckWritableTree(std::string_view path) {
  auto resolved = ResolveExisting(path);
  if (!resolved.ok()) return resolved.status();
  // AT_EACCESS asks for the effective user and group, which real writes are judged by; the default
  // is the real ones.
  if (::faccessat(AT_FDCWD, resolved->c_str(), W_OK, AT_EACCESS) != 0) return detail::ErrnoError("write", *resolved);
  std::error_code error;
  for (stdfs::recursive_directory_iterator it(*resolved, error), end; !error && it != end; it.increment(error)) {
    // faccessat would follow the link and judge its target, which may lie outside the tree.
    if (it->is_symlink(error)) continue;
    if (::faccessat(AT_FDCWD, it->path().c_str(), W_OK, AT_EACCESS) != 0) {
      return detail::ErrnoError("write", it->path());
    }
  }
  if (error) return OsError("list directory", *resolved, error);
  return Status::Ok();
}

Result<std::string> ReadFile(std::string_view path) { return ReadRegularFile(path); }

Status RemoveFile(std::string_view path) {
  auto resolved = ResolveForWrite(path);
  if (!resolved.ok()) return resolved.status();
  std::error_code error;
  // Looks at the entry itself, so a link whose target is gone still counts as existing and can be
  // removed.
  const auto status = stdfs::symlink_status(*resolved, error);
  if (!stdfs::exists(status)) return Status::NotFound("not found: '" + std::string(path) + "'");
  if (stdfs::is_directory(status)) {
    return Status::InvalidArgument("cannot remove '" + resolved->string() + "': it is a directory");
  }
  MakeHeldFilesWhole(*resolved);
  if (!stdfs::remove(*resolved, error)) return OsError("remove", *resolved, error);
  return Status::Ok();
}

Status RemoveEmptyDirectory(std::string_view path) {
  auto resolved = ResolveExisting(path);
  if (!resolved.ok()) return resolved.status();
  // rmdir itself refuses a directory with entries, which leaves no gap between a check and the
  // removal.
  if (::rmdir(resolved->c_str()) != 0) return detail::ErrnoError("remove", *resolved);
  return Status::Ok();
}

Status CopyFile(std::string_view source, std::string_view target) {
  // A name that does not resolve is passed over here; the read or the write below reports it.
  if (auto from = ResolveExisting(source); from.ok()) MakeHeldFilesWhole(*from);
  if (auto to = ResolveForWrite(target); to.ok()) MakeHeldFilesWhole(*to);
  // The source is read whole into memory before the target is written, so a failed read leaves the
  // target as it was.
  auto content = ReadFile(source);
  if (!content.ok()) return content.status();
  return AtomicWriteFile(target, *content);
}

Result<std::filesystem::path> CurrentDirectory() {
  std::error_code error;
  auto current = stdfs::current_path(error);
  if (error) return OsError("get", "current directory", error);
  return current;
}

Status SetCurrentDirectory(std::string_view path) {
  auto resolved = ResolveExisting(path);
  if (!resolved.ok()) return resolved.status();
  std::error_code error;
  stdfs::current_path(*resolved, error);
  if (error) return OsError("change to directory", *resolved, error);
  return Status::Ok();
}

CurrentDirectoryGuard::CurrentDirectoryGuard() {
  std::error_code error;
  // On failure this is an empty path, which tells the destructor to restore nothing.
  saved_ = stdfs::current_path(error);
}

CurrentDirectoryGuard::~CurrentDirectoryGuard() {
  if (saved_.empty()) return;
  std::error_code error;
  // The overload with an error code does not throw on a failed change; an exception leaving a
  // destructor would end the process.
  stdfs::current_path(saved_, error);
}

}  // namespace pl::fs
