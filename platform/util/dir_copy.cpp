#include "platform/util/dir_copy.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/fs/tree.h"

namespace {

namespace stdfs = std::filesystem;

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// The entry the text names when it is one of `type` itself, not reached
// through a symbolic link at its last name.
bool IsEntryOf(const char* path, stdfs::file_type type, stdfs::path& resolved) {
  auto found = pl::fs::ResolveExisting(path);
  if (!found.ok()) return false;
  std::error_code error;
  if (stdfs::symlink_status(*found, error).type() != type || error) return false;
  resolved = *found;
  return true;
}

// Whether the tree holds only regular files and directories (links not followed).
bool HoldsOnlyFilesAndDirectories(const stdfs::path& dir) {
  std::error_code error;
  for (stdfs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const stdfs::file_type type = it->symlink_status(error).type();
    if (error || (type != stdfs::file_type::regular && type != stdfs::file_type::directory)) return false;
  }
  return !error;
}

}  // namespace

int dir_copy_file(const char* source, const char* target) {
  if (IsEmpty(source) || IsEmpty(target)) return 0;
  stdfs::path file;
  if (!IsEntryOf(source, stdfs::file_type::regular, file)) return 0;
  return pl::fs::CopyFile(file.string(), target).ok() ? 1 : 0;
}

int dir_copy_dir(const char* source, const char* target) {
  if (IsEmpty(source) || IsEmpty(target)) return 0;
  stdfs::path dir;
  if (!IsEntryOf(source, stdfs::file_type::directory, dir) || !pl::fs::CheckTreeSource(dir.string(), target).ok() ||
      !HoldsOnlyFilesAndDirectories(dir)) {
    return 0;
  }
  if (!pl::fs::MakeDirectories(target).ok()) return 0;
  auto entries = pl::fs::ListDirectory(dir.string());
  if (!entries.ok()) return 0;
  // Entry by entry with the target itself as the root, so that nothing the
  // source holds can write beside or above the target.
  for (const std::string& name : *entries) {
    if (!pl::fs::CopyTree((dir / name).string(), pl::fs::Join(target, name), target).ok()) return 0;
  }
  return 1;
}
