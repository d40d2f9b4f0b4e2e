// A scenario's directory: building, testing and entering it, and copying a
// scenario into the cache.
#include "project/core/scenario_dirs.h"

#include <string>

#include "platform/fs/files.h"
#include "platform/fs/tree.h"
#include "platform/objstore/loader.h"
#include "project/core/buffers.h"
#include "project/core/text_tests.h"
#include "project/core/project_dirs.h"

namespace pl::facade {
namespace {

constexpr const char* kDefaultScenario = "BaseCase";

using pl::core::IsEmptyText;

// `templ` outranks `archive`: (1, 1) gives kTemplate, (0, 1) gives kArchive and (0, 0) gives
// kCache. CopyProject builds its second choice of source on this order.
ProjectBase BaseOf(int templ, int archive) {
  if (templ != 0) return ProjectBase::kTemplate;
  return archive != 0 ? ProjectBase::kArchive : ProjectBase::kCache;
}

const char* ScenarioOrDefault(const char* scenario) { return IsEmptyText(scenario) ? kDefaultScenario : scenario; }

}  // namespace
}  // namespace pl::facade

namespace pl::facade {

// Builds the path without testing here that the directory exists; ProjectExists does that. `dir`
// must have room for kPathBufferSize characters.
int GetProjectDir(const char* project, char* dir, int templ, char* scenario, int archive) {
  if (dir == nullptr) return 0;
  const auto built = ProjectDirectory(project, scenario, pl::facade::BaseOf(templ, archive));
  if (!built.ok()) return 0;
  return pl::facade::CopyOut(*built, dir, pl::facade::kPathBufferSize) ? 1 : 0;
}

int ProjectExists(const char* project, int templ, const char* scenario, int archive) {
  const auto dir = ProjectDirectory(project, scenario, pl::facade::BaseOf(templ, archive));
  return dir.ok() && pl::fs::IsDirectory(*dir) ? 1 : 0;
}

// `archive` comes before `templ` here, the reverse of ProjectExists. Both are ints, so a swapped
// call still compiles and picks another base.
int ToProjectDir(const char* project, const char* scenario, int archive, int templ) {
  const auto dir = ProjectDirectory(project, scenario, pl::facade::BaseOf(templ, archive));
  if (!dir.ok() || !pl::fs::IsDirectory(*dir)) return 0;
  return pl::fs::SetCurrentDirectory(*dir).ok() ? 1 : 0;
}

int CopyProject(const char* from_project, const char* to_project, int templ, char* from_scenario, char* to_scenario,
                int archive) {
  if (IsEmptyText(from_project) || IsEmptyText(to_project)) return 0;
  const char* from = pl::facade::ScenarioOrDefault(from_scenario);
  const char* to = pl::facade::ScenarioOrDefault(to_scenario);

  auto source = ProjectDirectory(from_project, from, pl::facade::BaseOf(templ, archive));
  // With both flags set, BaseOf has chosen the template, so the archive is tried when the template
  // directory cannot be built or is not there. With one flag or none there is no second choice.
  if (templ != 0 && archive != 0 && !(source.ok() && pl::fs::IsDirectory(*source))) {
    source = ProjectDirectory(from_project, from, ProjectBase::kArchive);
  }
  if (!source.ok() || !pl::fs::IsDirectory(*source)) return 0;

  // The target is in the cache whatever the flags say; they choose the source alone. Both results
  // are tested before the commit, so a bad target name ends the call with nothing committed or
  // copied.
  const auto target = ProjectDirectory(to_project, to, ProjectBase::kCache);
  const auto cache = pl::facade::ProjectBaseDirectory(ProjectBase::kCache);
  if (!target.ok() || !cache.ok()) return 0;
  // A cached source is copied with what this process wrote into it.
  if (l_obj_commit(1) == 0) return 0;
  if (!pl::fs::CopyTree(*source, *target, *cache).ok()) return 0;
  return pl::fs::IsDirectory(*target) ? 1 : 0;
}

int IsOVRInstalled() {
  const auto dir = pl::facade::InstallDirectory("WorkingDir");
  return dir.ok() && pl::fs::IsDirectory(*dir) ? 1 : 0;
}

int GetSimSubDir(PL_SIMULATOR_TYPE type, char* dir) {
  static constexpr const char* kSubDirs[] = {"velora", "chemsh", "chemst", "trelix", "simsci", "qmx", "wingems"};
  // The table has no folder for PL_SIMULATOR_NONE, hence `type - 1` below. Folders must stay in
  // the order of the enum's values, and a new simulator needs both an entry and a new upper bound.
  if (dir == nullptr || type < PL_SIMULATOR_A || type > PL_SIMULATOR_PACIFIC) return 0;
  return pl::facade::CopyOut(kSubDirs[type - 1], dir, pl::facade::kShortTextBufferSize) ? 1 : 0;
}

}  // namespace pl::facade
