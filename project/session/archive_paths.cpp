/*
 * Turns project and scenario names into archive and cache directories. Names are checked first,
 * then a base is chosen (the given location, the current one, a staged directory or ProjectsDir),
 * and the joined path is resolved on disk. A failure at any step returns its status at once, so no
 * path is built from a refused name or a lacking base.
 */
#include "project/session/archive_paths.h"

#include "platform/base/project_path.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "project/core/project_dirs.h"
#include "project/core/staged_directory.h"
#include "project/core/text_tests.h"
#include "project/session/scenario_names.h"

namespace pl::session {
namespace {

// Converts the resolver's path to text and passes its failure on unchanged; every directory
// function here ends in it, while ArchiveLocation returns its text unresolved.
Result<std::string> OnDisk(const std::string& path) {
  auto resolved = pl::fs::ResolveForWrite(path);
  if (!resolved.ok()) return resolved.status();
  return resolved->string();
}

}  // namespace

Result<std::string> ArchiveLocation(const char* location) {
  if (!core::IsEmptyText(location)) return std::string(location);
  const char* current = CplProjectPath::GetArchiveLocation();
  if (core::IsEmptyText(current)) return Status::InvalidArgument("no current project location");
  return std::string(current);
}

Result<std::string> ArchiveProjectDirectory(const char* project, const char* location) {
  if (core::IsEmptyText(project)) return Status::InvalidArgument("no project name");
  if (Status checked = pl::fs::CheckPortableName(project); !checked.ok()) return checked;
  auto base = ArchiveLocation(location);
  if (!base.ok()) return base.status();
  return OnDisk(pl::fs::Join(*base, project));
}

Result<std::string> ArchiveScenarioDirectory(const char* project, const char* scenario, const char* location) {
  if (Status checked = CheckScenarioNames(project, scenario); !checked.ok()) return checked;
  auto base = ArchiveLocation(location);
  if (!base.ok()) return base.status();
  return OnDisk(pl::fs::Join(pl::fs::Join(*base, project), scenario));
}

Result<std::string> CacheScenarioDirectory(const char* project, const char* scenario) {
  if (Status checked = CheckScenarioNames(project, scenario); !checked.ok()) return checked;
  // Asked before the cache root, so a staged scenario is found even when ProjectsDir cannot be
  // had.
  if (auto staged = pl::facade::StagedDirectoryOf(project, scenario)) return OnDisk(*staged);
  auto root = CacheRoot();
  if (!root.ok()) return root.status();
  return OnDisk(pl::fs::Join(pl::fs::Join(*root, project), scenario));
}

Result<std::string> CacheRoot() {
  auto root = pl::facade::InstallDirectory("ProjectsDir");
  if (!root.ok()) return root.status();
  return OnDisk(*root);
}

}  // namespace pl::session
