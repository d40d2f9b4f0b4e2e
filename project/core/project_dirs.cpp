// Directories of projects and scenarios: the installation directories, the
// cache, template and archive bases and the directory of a scenario.
#include "project/core/project_dirs.h"

#include <string>
#include <utility>

#include "platform/base/project_path.h"
#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/settings/registry.h"
#include "project/core/buffers.h"
#include "project/core/staged_directory.h"
#include "project/core/text_tests.h"

namespace pl::facade {
namespace {

using pl::core::IsEmptyText;

}  // namespace

Result<std::string> InstallDirectory(const char* key) {
  char dir[kPathBufferSize] = {};
  // A key that is set but empty counts as missing, so callers never get an empty directory as a
  // success.
  if (OVRRegGetInstallDir(key, dir, sizeof dir) == 0 || dir[0] == '\0') {
    return Status::NotFound(std::string("no installation directory '") + key + "'");
  }
  return std::string(dir);
}

Result<std::string> ProjectBaseDirectory(ProjectBase base) {
  switch (base) {
    case ProjectBase::kTemplate: return InstallDirectory("TemplateProjectsDir");
    case ProjectBase::kArchive: {
      // An archive location that is set wins over the installation's archive key.
      const char* location = CplProjectPath::GetArchiveLocation();
      if (!IsEmptyText(location)) return std::string(location);
      return InstallDirectory(PlRegGetProjectArchiveDir());
    }
    // The cache leaves the switch and takes the return below it.
    case ProjectBase::kCache: break;
  }
  return InstallDirectory("ProjectsDir");
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string path(dir);
  // A separator is added only when missing: "C:\P" and "C:\P\" both give "C:\P\X" for the name X.
  // An empty dir gives "\X".
  if (path.empty() || !pl::fs::IsSeparator(path.back())) path += '\\';
  path += name;
  return path;
}

Result<std::string> ProjectDirectory(const char* project, const char* scenario, ProjectBase base) {
  if (IsEmptyText(project)) return Status::InvalidArgument("no project name");
  if (Status checked = pl::fs::CheckPortableName(project); !checked.ok()) return checked;
  if (!IsEmptyText(scenario)) {
    if (Status checked = pl::fs::CheckPortableName(scenario); !checked.ok()) return checked;
  }
  if (base != ProjectBase::kCache && IsEmptyText(scenario)) {
    return Status::InvalidArgument(std::string("no scenario of project '") + project + "'");
  }
  // Only null stands for the current scenario; an empty text stays empty and names none.
  const char* named = scenario != nullptr ? scenario : CplProjectPath::GetScenario();
  // A staged scenario is where its copy is, whatever the base: the settings
  // that name the base are not read for each of the many files of the copy.
  if (base == ProjectBase::kCache) {
    if (auto staged = StagedDirectoryOf(project, named)) return std::move(*staged);
  }
  auto base_dir = ProjectBaseDirectory(base);
  if (!base_dir.ok()) return base_dir.status();
  // The limit counts the terminating zero, so a base of exactly kPathBufferSize characters is
  // already too long.
  if (base_dir->size() >= kPathBufferSize) return Status::InvalidArgument("project base directory too long");

  std::string dir = JoinPath(*base_dir, project);
  if (scenario != nullptr) {
    dir += '\\';
    dir += scenario;
  } else if (!IsEmptyText(named)) {
    dir = JoinPath(dir, named);
  }
  return dir;
}

// Errors from ProjectDirectory pass through unchanged, so a bad name stays InvalidArgument. For a
// staged scenario, the directory tested is that of its copy.
Result<std::string> ExistingScenarioDirectory(const char* project, const char* scenario) {
  auto dir = ProjectDirectory(project, scenario, ProjectBase::kCache);
  if (!dir.ok()) return dir;
  if (!pl::fs::IsDirectory(*dir)) return Status::NotFound("no scenario directory " + *dir);
  return dir;
}

}  // namespace pl::facade
