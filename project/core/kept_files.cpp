// Tells platform/fs which folders hold the module's scenarios, so that no
// output a caller names is written into the project cache or the project
// archive (see platform/fs/output_file.h).
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/fs/output_file.h"
#include "platform/fs/resolve.h"
#include "project/core/project_dirs.h"

namespace {

namespace stdfs = std::filesystem;
using pl::facade::ProjectBase;

bool IsInKeptFolder(const stdfs::path& path, const stdfs::path& dir) {
  auto inner = path.begin();
  for (auto outer = dir.begin(); outer != dir.end(); ++outer, ++inner) {
    if (outer->empty()) continue;  // the empty last part of a directory ending in a separator
    if (inner == path.end() || *inner != *outer) return false;
  }
  return true;
}

std::string KeeperOf(const stdfs::path& real_path) {
  struct Folder {
    ProjectBase base;
    const char* name;
  };
  for (const Folder folder :
       {Folder{ProjectBase::kCache, "the project cache"}, Folder{ProjectBase::kArchive, "the project archive"}}) {
    auto dir = pl::facade::ProjectBaseDirectory(folder.base);
    if (!dir.ok()) continue;
    auto resolved = pl::fs::ResolveExisting(*dir);
    if (!resolved.ok()) continue;
    std::error_code error;
    const stdfs::path real_dir = stdfs::canonical(*resolved, error);
    if (!error && IsInKeptFolder(real_path, real_dir)) return std::string(folder.name) + " '" + real_dir.string() + "'";
  }
  return {};
}

const bool kKeptFilesSet = [] {
  pl::fs::SetKeptFileTest(&KeeperOf);
  return true;
}();

}  // namespace

// Named by pl_core's link option, so that every program linking the core
// links this file and names the folders.
extern "C" const bool* const plKeptFilesSet = &kKeptFilesSet;
