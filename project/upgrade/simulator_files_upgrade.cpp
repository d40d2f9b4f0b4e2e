/*
 * Takes a simulator's default library files into a project of an older build. FindDefaultFile
 * makes the checks and builds the path for both updates, and an empty path tells them to return
 * its result code at once. The units update then copies the whole file and reloads the project's
 * units, while the mappings update replaces two objects inside the scenario's map. Both record the
 * default under the title of the class.
 */
#include "project/upgrade/simulator_files_upgrade.h"

#include <cstdint>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/fs/path_text.h"
#include "project/config/config_dirs.h"
#include "project/core/buffers.h"
#include "project/core/config_classes.h"
#include "project/core/object_file_slots.h"
#include "project/core/scenario_dirs.h"
#include "project/core/simulator_type.h"
#include "project/core/unit_system.h"
#include "project/objecttree/cpl_project.h"

namespace pl::upgrade {
namespace {

constexpr unsigned long kUnitsOfMeasureClass = 2505;
constexpr unsigned long kComponentMapClass = 2605;
// The limit is inclusive: build 3500 still takes the defaults, 3501 does not.
constexpr std::uint32_t kLastBuildWithoutDefaults = 3500;
constexpr const char* kDefaultFile = "DEFAULT";
constexpr const char* kTowerMappings[] = {"Mapping TOWER Packing Type", "Mapping TOWER Tray Type"};

// The default library file of a class for the project's simulator, with
// the scenario's file name and title of the class.
struct DefaultFile {
  int result = 0;  // the answer when `path` is empty
  std::string path;
  std::string file;
  std::string title;
};
DefaultFile NoFile(int result) { return {result, {}, {}, {}}; }

DefaultFile FindDefaultFile(unsigned long build, CplProject* project, unsigned long class_id) {
  if (project == nullptr || project->IsValid() == 0) return NoFile(0);
  // The cast turns a stamp of -1 into 4294967295, which is above the limit.
  if (static_cast<std::uint32_t>(build) > kLastBuildWithoutDefaults) return NoFile(0);
  int metric = 0;  // a project whose units cannot be told takes inch-pound units
  pl::facade::GetProjectUnits(project->ProjectName(), project->ScenarioName(), metric);
  const std::string proc = pl::fs::Join(project->Path(), "proc");
  const PL_SIMULATOR_TYPE simulator = pl::facade::LoadSimSourceType(proc.c_str(), nullptr);
  // No recorded simulator means there is nothing to take, which is answered as done (1) and not as
  // a failure.
  if (simulator == 0) return NoFile(1);
  char subdir[pl::facade::kNameBufferSize] = {};
  char dir[pl::facade::kPathBufferSize] = {};
  // The order matters: GetSimSubDir fills the subdirectory that GetConfigLibDir then uses.
  if (pl::facade::GetSimSubDir(simulator, subdir) == 0 ||
      pl::config::GetConfigLibDir(class_id, metric, subdir, dir) == 0) {
    return NoFile(0);
  }
  char file[pl::facade::kNameBufferSize] = {};
  char title[pl::facade::kNameBufferSize] = {};
  if (pl::config::GetConfigAttribs(class_id, file, title) == 0) return NoFile(1);
  return {0, pl::fs::Join(dir, kDefaultFile), file, title};
}

// An information object that is not valid is passed over silently, and the callers' result does
// not show it.
void RecordDefault(const CplProject& project, const std::string& title) {
  const std::string projinfo = pl::fs::Join(project.Path(), "projinfo");
  CplGenericObject information(0, projinfo.c_str(), "Project Information");
  if (information.IsValid() != 0) information.SetValue(title.c_str(), kDefaultFile, 0);
}

}  // namespace

int UpdateSimulatorUnitsFile(unsigned long build, CplProject* project) {
  const DefaultFile source = FindDefaultFile(build, project, kUnitsOfMeasureClass);
  if (source.path.empty()) return source.result;
  // Made to test that the default can be bound before the project's own file is touched.
  CplODB library(project->UserInstance(), source.path.c_str());
  if (library.IsValid() == 0) return 0;
  pl::IgnoreFailure(pl::core::CopyObjectFile(source.path, pl::fs::Join(project->Path(), source.file)),
                    "a failed copy leaves the project's own units file");
  RecordDefault(*project, source.title);
  // The units in memory may date from before the copy, so they are dropped before the new load.
  project->UnloadUnits();
  project->LoadUnits(1);
  return 1;
}

int UpdateMappingsFile(unsigned long build, CplProject* project) {
  const DefaultFile source = FindDefaultFile(build, project, kComponentMapClass);
  if (source.path.empty()) return source.result;
  CplODB library(project->UserInstance(), source.path.c_str());
  // The library is held open across the loop, whose objects bind to it by path, and is closed once
  // after it.
  if (library.IsValid() == 0 || library.Open(0) == 0) return 0;
  const std::string map = pl::fs::Join(project->Path(), source.file);
  for (const char* object : kTowerMappings) {
    CplGenericObject mapping(project->UserInstance(), source.path.c_str(), object);
    // An object that is not valid on either side is skipped; the other one is still copied and the
    // result stays 1.
    if (mapping.IsValid() == 0) continue;
    CplGenericObject target(project->UserInstance(), map.c_str(), object, 1, nullptr, 1);
    if (target.IsValid() == 0) continue;
    // The object is taken whole: what the scenario's map held under its name goes.
    CStrList none;
    CStrList empty;
    // This has to come before the copy, since afterwards it would drop the slots just copied.
    target.UnLoadAllSlots(none, empty, 1);
    mapping.CopyAllSlotsTo(target);
  }
  library.Close(0);
  RecordDefault(*project, source.title);
  return 1;
}

}  // namespace pl::upgrade
