// Everyday file and directory operations on path text in any of the
// system's forms. Every path goes through ResolveExisting or ResolveForWrite
// (see resolve.h), so either separator and any letter case work; failures
// come back as a Status naming the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace pl::fs {

// Whether the text names an existing entry (following symbolic links).
bool Exists(std::string_view path);
bool IsDirectory(std::string_view path);

// Creates the directory and any missing parents; ok when it already exists.
// Fails when an entry on the way is not a directory.
Status MakeDirectories(std::string_view path);

// The names of the entries of a directory, without "." and "..", in byte
// order.
Result<std::vector<std::string>> ListDirectory(std::string_view path);

// Ok when this process may write the directory `path` and every entry
// under it, as their permissions say (symbolic links are not followed);
// else IoError naming the first that it may not write, so that a change of
// the whole tree can be refused before anything in it changes.
Status CheckWritableTree(std::string_view path);

// The whole content of a regular file; anything else at the name (a pipe, a
// device, a directory, a symbolic link) is refused at once, as
// ReadRegularFile does (regular_file.h).
Result<std::string> ReadFile(std::string_view path);

// Removes one file (or symbolic link); refuses directories (see DeleteTree).
Status RemoveFile(std::string_view path);

// Removes a directory that is empty; fails, changing nothing, when it holds
// anything (something put there at the last moment included).
Status RemoveEmptyDirectory(std::string_view path);

// Copies one regular file's content over `target`, atomically (see
// atomic_file.h): the old target stays whole if the copy fails.
Status CopyFile(std::string_view source, std::string_view target);

// The process's current directory.
Result<std::filesystem::path> CurrentDirectory();
Status SetCurrentDirectory(std::string_view path);

// Puts the current directory back, on destruction, to what it was when the
// guard was made; for code and tests that change it for a while.
class CurrentDirectoryGuard {
 public:
  CurrentDirectoryGuard();
  ~CurrentDirectoryGuard();
  CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
  CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace pl::fs
