// Tells platform/fs which folders hold the module's scenarios and which files
// and folders are the installation's own, so that no output a caller names
// is written into the project cache, the project archive or the
// installation (see platform/fs/output_file.h).
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "platform/fs/output_file.h"
#include "platform/fs/resolve.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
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

// The installation's directories that are the user's to write in: the
// folders of the scenarios (checked as such above), the user's data, the
// working files and the cost libraries. Every other directory the settings
// name (templates, template projects, the reference data, ...) is the
// installation's own.
constexpr std::string_view kUsersDirectories[] = {"LocalCacheDir", "ProjectsDir", "ProjectArchiveDir", "UserDataDir",
                                                  "WorkingDir",    "EMLDir",      "UCLDir"};

std::optional<stdfs::path> RealDirectory(const std::string& dir) {
  auto resolved = pl::fs::ResolveExisting(dir);
  if (!resolved.ok()) return std::nullopt;
  std::error_code error;
  stdfs::path real = stdfs::canonical(*resolved, error);
  if (error) return std::nullopt;
  return real;
}

std::string InstallationKeeperOf(const stdfs::path& real_path) {
  const std::string home = pl::settings::Home();
  if (home.empty()) return {};
  const std::optional<stdfs::path> real_home = RealDirectory(home);
  for (const std::string& file : pl::settings::SettingsFiles()) {
    const auto parent = RealDirectory(pl::fs::ParentPath(file));
    if (parent && real_path == *parent / stdfs::path(file).filename()) return "the installation's settings file";
  }
  auto values = pl::settings::ListValues(pl::settings::Root::kLocalMachine, pl::settings::kDirectoriesKey);
  if (!values.ok()) return {};
  for (const pl::settings::Value& value : *values) {
    if (std::find(std::begin(kUsersDirectories), std::end(kUsersDirectories), value.name) !=
        std::end(kUsersDirectories)) {
      continue;
    }
    auto dir = pl::facade::InstallDirectory(value.name.c_str());
    if (!dir.ok()) continue;
    const std::optional<stdfs::path> real_dir = RealDirectory(*dir);
    if (!real_dir || real_dir == real_home) continue;
    if (IsInKeptFolder(real_path, *real_dir)) {
      return "in the installation's folder '" + real_dir->string() + "'";
    }
  }
  return {};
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
    const std::optional<stdfs::path> real_dir = RealDirectory(*dir);
    if (real_dir && IsInKeptFolder(real_path, *real_dir)) {
      return std::string(folder.name) + " '" + real_dir->string() + "'";
    }
  }
  return {};
}

const bool kKeptFilesSet = [] {
  pl::fs::SetKeptFileTest(&KeeperOf);
  pl::fs::SetInstallationFileTest(&InstallationKeeperOf);
  return true;
}();

}  // namespace

// Named by pl_core's link option, so that every program linking the core
// links this file and names the folders.
extern "C" const bool* const plKeptFilesSet = &kKeptFilesSet;
