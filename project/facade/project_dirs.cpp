// Directories of projects and scenarios: the cache, template and archive
// bases, building, testing and entering a scenario directory, and copying a
// scenario into the cache.
#include "project/facade/project_dirs.h"

#include <string>

#include "platform/base/project_path.h"
#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/tree.h"
#include "platform/settings/registry.h"
#include "project/facade/buffers.h"
#include "project/facade/cpl_ovr_lib.h"

namespace pl::facade {
namespace {

constexpr const char* kDefaultScenario = "BaseCase";

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// The template flag is tested first, so with both flags set the result is the template base;
// CopyProject builds its fallback to the archive on this.
ProjectBase BaseOf(int templ, int archive) {
  if (templ != 0) return ProjectBase::kTemplate;
  return archive != 0 ? ProjectBase::kArchive : ProjectBase::kCache;
}

const char* ScenarioOrDefault(const char* scenario) { return IsEmpty(scenario) ? kDefaultScenario : scenario; }

}  // namespace

// An entry that exists but is empty counts as not found; otherwise JoinPath would build paths that
// start at the root.
Result<std::string> InstallDirectory(const char* key) {
  char dir[kPathBufferSize] = {};
  if (OVRRegGetInstallDir(key, dir, sizeof dir) == 0 || dir[0] == '\0') {
    return Status::NotFound(std::string("no installation directory '") + key + "'");
  }
  return std::string(dir);
}

Result<std::string> ProjectBaseDirectory(ProjectBase base) {
  switch (base) {
    case ProjectBase::kTemplate: return InstallDirectory("TemplateProjectsDir");
    case ProjectBase::kArchive: {
      const char* location = CplProjectPath::GetArchiveLocation();
      // A location set for the session takes precedence over the installation's archive directory.
      if (!IsEmpty(location)) return std::string(location);
      return InstallDirectory(PlRegGetProjectArchiveDir());
    }
    case ProjectBase::kCache: break;
  }
  return InstallDirectory("ProjectsDir");
}

// Adds a backslash only when `dir` does not end in a separator already: "C:\Data" and "C:\Data\"
// both give "C:\Data\P1" for "P1".
std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string path(dir);
  if (path.empty() || !pl::fs::IsSeparator(path.back())) path += '\\';
  path += name;
  return path;
}

// Builds the path as text and does not test that it exists; callers that need the directory check
// it themselves. Names are checked before they are joined, so that a name such as ".." cannot lead
// out of the base.
Result<std::string> ProjectDirectory(const char* project, const char* scenario, ProjectBase base) {
  if (IsEmpty(project)) return Status::InvalidArgument("no project name");
  if (Status checked = pl::fs::CheckName(project); !checked.ok()) return checked;
  if (!IsEmpty(scenario)) {
    if (Status checked = pl::fs::CheckName(scenario); !checked.ok()) return checked;
  }
  // Only the cache has a current scenario to fall back on; for templates and archives the scenario
  // must be named.
  if (base != ProjectBase::kCache && IsEmpty(scenario)) {
    return Status::InvalidArgument(std::string("no scenario of project '") + project + "'");
  }
  auto base_dir = ProjectBaseDirectory(base);
  if (!base_dir.ok()) return base_dir.status();
  if (base_dir->size() >= kPathBufferSize) return Status::InvalidArgument("project base directory too long");

  std::string dir = JoinPath(*base_dir, project);
  // Null and empty differ here. Null takes the current scenario, or the bare project directory
  // when there is none; an empty text adds just the separator, so "P1" gives "...\P1\".
  if (scenario != nullptr) {
    dir += '\\';
    dir += scenario;
  } else if (const char* current = CplProjectPath::GetScenario(); !IsEmpty(current)) {
    dir = JoinPath(dir, current);
  }
  return dir;
}

// For the cache only. A null scenario means the current one, as in ProjectDirectory, and a path
// that is not a directory becomes a NotFound status.
Result<std::string> ExistingScenarioDirectory(const char* project, const char* scenario) {
  auto dir = ProjectDirectory(project, scenario, ProjectBase::kCache);
  if (!dir.ok()) return dir;
  if (!pl::fs::IsDirectory(*dir)) return Status::NotFound("no scenario directory " + *dir);
  return dir;
}

}  // namespace pl::facade

using pl::facade::ProjectBase;
using pl::facade::ProjectDirectory;

// `dir` must hold kPathBufferSize bytes. The result 1 says that the path could be built, not that
// the directory exists.
int CplOVRLib::GetProjectDir(const char* project, char* dir, int templ, char* scenario, int archive) {
  if (dir == nullptr) return 0;
  const auto built = ProjectDirectory(project, scenario, pl::facade::BaseOf(templ, archive));
  if (!built.ok()) return 0;
  return pl::facade::CopyOut(*built, dir, pl::facade::kPathBufferSize) ? 1 : 0;
}

int CplOVRLib::ProjectExists(const char* project, int templ, const char* scenario, int archive) {
  const auto dir = ProjectDirectory(project, scenario, pl::facade::BaseOf(templ, archive));
  return dir.ok() && pl::fs::IsDirectory(*dir) ? 1 : 0;
}

// Changes the current directory of the whole process, which affects every relative path used
// afterwards. Note that `archive` comes before `templ` here, the reverse of ProjectExists.
int CplOVRLib::ToProjectDir(const char* project, const char* scenario, int archive, int templ) {
  const auto dir = ProjectDirectory(project, scenario, pl::facade::BaseOf(templ, archive));
  if (!dir.ok() || !pl::fs::IsDirectory(*dir)) return 0;
  return pl::fs::SetCurrentDirectory(*dir).ok() ? 1 : 0;
}

// Copies from the base chosen by the flags, always into the cache. Empty scenario names are
// replaced first, so the current scenario is never used on either side.
int CplOVRLib::CopyProject(const char* from_project, const char* to_project, int templ, char* from_scenario,
                           char* to_scenario, int archive) {
  if (pl::facade::IsEmpty(from_project) || pl::facade::IsEmpty(to_project)) return 0;
  const char* from = pl::facade::ScenarioOrDefault(from_scenario);
  const char* to = pl::facade::ScenarioOrDefault(to_scenario);

  auto source = ProjectDirectory(from_project, from, pl::facade::BaseOf(templ, archive));
  // With both flags set BaseOf has chosen the template; the archive is tried only when no such
  // template directory exists.
  if (templ != 0 && archive != 0 && !(source.ok() && pl::fs::IsDirectory(*source))) {
    source = ProjectDirectory(from_project, from, ProjectBase::kArchive);
  }
  if (!source.ok() || !pl::fs::IsDirectory(*source)) return 0;

  const auto target = ProjectDirectory(to_project, to, ProjectBase::kCache);
  const auto cache = pl::facade::ProjectBaseDirectory(ProjectBase::kCache);
  if (!target.ok() || !cache.ok()) return 0;
  if (!pl::fs::CopyTree(*source, *target, *cache).ok()) return 0;
  // Success also requires that the target directory is there after the copy.
  return pl::fs::IsDirectory(*target) ? 1 : 0;
}

int CplOVRLib::IsOVRInstalled() {
  const auto dir = pl::facade::InstallDirectory("WorkingDir");
  return dir.ok() && pl::fs::IsDirectory(*dir) ? 1 : 0;
}

// `dir` must hold kShortTextBufferSize bytes.
int CplOVRLib::GetSimSubDir(PL_SIMULATOR_TYPE type, char* dir) {
  static constexpr const char* kSubDirs[] = {"velora", "chemsh", "chemst", "trelix", "simsci", "qmx", "wingems"};
  if (dir == nullptr || type < PL_SIMULATOR_A || type > PL_SIMULATOR_PACIFIC) return 0;
  // The enumerators count from 1 and the table from 0, so the table must keep the order of
  // PL_SIMULATOR_TYPE: PL_SIMULATOR_A takes entry 0. A new type needs an entry here and a new
  // upper bound in the range check.
  return pl::facade::CopyOut(kSubDirs[type - 1], dir, pl::facade::kShortTextBufferSize) ? 1 : 0;
}
