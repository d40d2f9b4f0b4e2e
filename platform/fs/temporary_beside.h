// Inside platform/fs only: the pieces of writing a file under another name
// first and giving it its own name afterwards.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/fs/unique_fd.h"
#include "platform/status.h"

namespace pl::fs::detail {

// The directory a file is in; "." for a bare name.
std::filesystem::path DirectoryOf(const std::filesystem::path& file);

// A new, empty file named ".<name>.XXXXXX" in the directory of `target`
// (a resolved path with a file name), with mode 0600; the directory is held
// for changes first (directory_holds.h), and refused while another process
// puts a new state of it in place.
struct TemporaryBeside {
  std::string path;
  UniqueFd fd;
};
Result<TemporaryBeside> CreateTemporaryBeside(const std::filesystem::path& target);

// The process's file-creation mask.
mode_t CurrentUmask();

// Before a rename or link that changes the directory of `target`: holds
// that directory for changes (directory_holds.h), refused while another
// process puts a new state of it in place, and tells the observer of
// rename.h that the step is about to be made.
Status BeforeRename(const std::filesystem::path& target);

}  // namespace pl::fs::detail
