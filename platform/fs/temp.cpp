/*
 * Builds an absolute mkstemp pattern from a checked prefix and a directory, then lets the system
 * fill in the name and create the entry in one step. TempDirectory adds ownership to the directory
 * variant: a non-empty path_ means that this object still has a tree to delete. Moving hands that
 * duty on by emptying the source, so one tree has one owner.
 */
#include "platform/fs/temp.h"

#include <fcntl.h>
#include <stdlib.h>

#include <string>
#include <system_error>
#include <utility>

#include "platform/fs/name_check.h"
#include "platform/fs/os_error.h"
#include "platform/fs/resolve.h"
#include "platform/fs/unique_fd.h"

namespace pl::fs {

namespace stdfs = std::filesystem;

namespace {

// The mkstemp pattern "<dir>/<prefix>XXXXXX".
Result<std::string> Pattern(std::string_view prefix, std::string_view dir) {
  // Checked before anything else: a prefix such as "a/b" would move the entry into another
  // directory.
  if (Status name = CheckName(prefix); !name.ok()) return name;
  stdfs::path parent;
  if (dir.empty()) {
    std::error_code error;
    parent = stdfs::temp_directory_path(error);
    if (error) return detail::OsError("find", "the temporary directory", error);
  } else {
    auto resolved = ResolveExisting(dir);
    if (!resolved.ok()) return resolved.status();
    parent = std::move(*resolved);
  }
  // Absolute, so that a later change of the current directory cannot
  // redirect the removal of a TempDirectory.
  std::error_code error;
  parent = stdfs::absolute(parent, error);
  if (error) return detail::OsError("find", parent, error);
  return (parent / (std::string(prefix) + "XXXXXX")).string();
}

}  // namespace

Result<stdfs::path> MakeTempFile(std::string_view prefix, std::string_view dir) {
  auto pattern = Pattern(prefix, dir);
  if (!pattern.ok()) return pattern.status();
  // The call overwrites the six X's inside the string, so *pattern is the real path from here on.
  UniqueFd fd(::mkostemp(pattern->data(), O_CLOEXEC));
  if (!fd.valid()) return detail::ErrnoError("create a temporary file like", *pattern);
  return stdfs::path(*pattern);
}

Result<stdfs::path> MakeTempDirectory(std::string_view prefix, std::string_view dir) {
  auto pattern = Pattern(prefix, dir);
  if (!pattern.ok()) return pattern.status();
  if (::mkdtemp(pattern->data()) == nullptr) return detail::ErrnoError("create a temporary directory like", *pattern);
  return stdfs::path(*pattern);
}

Result<TempDirectory> TempDirectory::Create(std::string_view prefix, std::string_view dir) {
  auto path = MakeTempDirectory(prefix, dir);
  if (!path.ok()) return path.status();
  return TempDirectory(std::move(*path));
}

// The exchange leaves the source definitely empty, which a plain move of a path does not promise;
// otherwise its destructor could delete the tree.
TempDirectory::TempDirectory(TempDirectory&& other) noexcept : path_(std::exchange(other.path_, {})) {}

TempDirectory& TempDirectory::operator=(TempDirectory&& other) noexcept {
  // Without this test a self-move would delete the object's own tree.
  if (this != &other) {
    Remove();
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

TempDirectory::~TempDirectory() { Remove(); }

// Errors are dropped, as the destructor and the noexcept move cannot report them. Clearing the
// path makes a second call do nothing.
void TempDirectory::Remove() {
  if (path_.empty()) return;
  std::error_code error;
  stdfs::remove_all(path_, error);
  path_.clear();
}

}  // namespace pl::fs
