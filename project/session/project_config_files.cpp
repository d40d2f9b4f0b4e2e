// Applying a library file of a configuration class to a cached scenario:
// the file is copied into the scenario under the class's fixed name, its
// name recorded in "Project Information", the copy brought to the current
// version where the class needs it and the class's configuration object
// committed. Changing the simulator source also replaces the scenario's
// units-of-measure and component-mapping files. These are several files and
// several commits, so the apply works on a staged copy of the scenario put
// in place whole when it is done (staged_scenario.h).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/odb.h"
#include "platform/base/value_object.h"
#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/write_failures.h"
#include "platform/objstore/storage_failures.h"
#include "platform/services/version_info.h"
#include "platform/ui/message_box.h"
#include "platform/ui/text_output.h"
#include "project/api/pl_api.h"
#include "project/config/config_dirs.h"
#include "project/config/project_config.h"
#include "project/config/project_configuration.h"
#include "project/core/class_ids.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/project_dirs.h"
#include "project/core/scenario_dirs.h"
#include "project/core/scenario_write_guard.h"
#include "project/core/simulator_type.h"
#include "project/core/staged_directory.h"
#include "project/core/text_tests.h"
#include "project/core/unit_system.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/simulation_support.h"
#include "project/session/config_file_neighbours.h"
#include "project/session/library_file_check.h"
#include "project/session/staged_scenario.h"
#include "project/upgrade/design_criteria_upgrade.h"
#include "project/upgrade/flat_file_update.h"
#include "project/upgrade/std_update.h"

namespace {

constexpr std::size_t kLibraryNameSize = 512;
using pl::classes::kSimulatorSourceClass;
using pl::classes::kSimulatorInputClass;
using pl::classes::kStandardBasisClass;
using pl::classes::kDesignCriteriaClass;
using pl::classes::kUnitsOfMeasureClass;
using pl::classes::kComponentMapClass;
using pl::classes::kPipeSpecsClass;
using pl::classes::kFittingsClass;
using pl::classes::kPipingConfigClass;
constexpr long kPipeSpecLimit = 1000;

using pl::core::IsEmptyText;

// The entries of the configuration's loaded pipe-specification file; none
// without a valid flat file.
std::optional<long> PipeSpecEntryCount(CplProjectConfig& config) {
  CplFlatFile* flat_file = config.GetFFSpecsObj();
  CStrList entries;
  if (flat_file == nullptr || flat_file->IsValid() == 0 || flat_file->GetEntries(entries) == 0) return std::nullopt;
  return static_cast<long>(entries.GetLength());
}

bool IsRefused(unsigned long class_id) { return class_id == 22018 || class_id == 22021 || class_id == 22023; }

// Classes whose library file is copied byte for byte; the others are
// object files.
bool IsFixedNameCopy(unsigned long class_id) {
  switch (class_id) {
    case 2220: case 22004: case 22005: case 22006: case 22007: case 22008: case 22009: case 22010:
    case 22011: case 22014: case 22024: case 22026: case 24026:
      return true;
    default:
      return false;
  }
}

std::string InScenario(CplProject& project, const char* name) { return pl::fs::Join(project.Path(), name); }

void SetProjectInfo(CplProject& project, const char* slot, const char* value) {
  CplValueObject info(0, InScenario(project, "projinfo").c_str(), "Project Information");
  if (info.Exists() == 0) return;
  info.SetValue(slot, value, 0);
  info.Commit();
}

// Copies the object file `library` to `name` in the scenario; false when
// the library file is not a valid object file.
bool CopyObjectFile(CplProject& project, const std::string& library, const char* name) {
  CplODB source(0, library.c_str());
  return source.IsValid() != 0 && source.Copy(InScenario(project, name).c_str()) != 0;
}

void ReloadUnits(CplProject& project) {
  project.UnloadUnits();
  project.LoadUnits(1);
}

std::string SimulatorSubDir(PL_SIMULATOR_TYPE type) {
  char subdir[kLibraryNameSize] = {};
  return pl::facade::GetSimSubDir(type, subdir) != 0 ? subdir : "";
}

std::string LibraryDir(unsigned long class_id, int metric, const std::string& subdir) {
  char dir[kLibraryNameSize] = {};
  return pl::config::GetConfigLibDir(class_id, metric, subdir.c_str(), dir) != 0 ? dir : "";
}

void ReportMissing(const char* text) { MessageBoxA(nullptr, text, "Error Message", MB_OK | MB_ICONINFORMATION); }

int ChangeSimulatorSource(CplProject& project, const char* source, int metric) {
  const PL_SIMULATOR_TYPE current = pl::session::Run1SimulatorType(project);
  const PL_SIMULATOR_TYPE wanted = pl::facade::GetSimulatorType(source);
  if (wanted == current) return 1;
  const std::string subdir = SimulatorSubDir(wanted);

  if (const auto templates = pl::facade::InstallDirectory("TemplatesDir"); templates.ok() && !subdir.empty()) {
    CopyObjectFile(project, pl::fs::Join(*templates, subdir), "proc");
  }
  SetProjectInfo(project, "Input File Format", source);

  const std::string units_dir = LibraryDir(kUnitsOfMeasureClass, metric, subdir);
  if (units_dir.empty()) return 0;
  if (!CopyObjectFile(project, pl::fs::Join(units_dir, "DEFAULT"), "ZYRUNTUN")) {
    ReportMissing("The specified file containing the units of measure mappings was not found.");
    return 0;
  }
  SetProjectInfo(project, "Units of Measure File", "DEFAULT");
  ReloadUnits(project);

  const std::string map_dir = LibraryDir(kComponentMapClass, metric, subdir);
  if (map_dir.empty()) return 0;
  const std::string map = pl::fs::Join(map_dir, "DEFAULT");
  if (CplODB(0, map.c_str()).IsValid() == 0) {
    ReportMissing("The specified file containing the project component mapping information was not found.");
    return 0;
  }
  pl::objecttree::ProcessCustomMappings(0, map.c_str());
  SetProjectInfo(project, "Component Map File", "DEFAULT");
  return 1;
}

void DropFittingSpecName(CplProject& project) {
  const std::unique_ptr<CplProjectConfig> piping = pl::facade::ProjectConfiguration(project, kPipingConfigClass);
  if (piping && piping->IsValid() != 0 && piping->DeleteAttribute("GpFittingSpecFilename") != 0) piping->Commit();
}

// `copied`: whether the library file was copied into the scenario. A class
// whose configuration object does not open over its copy (the fittings, the
// schedule, the mapping workbook) has nothing to commit: the copy and the
// name recorded for it are the whole apply.
int CommitConfiguration(CplProject& project, unsigned long class_id, bool copied, int* pipe_spec_check) {
  const std::unique_ptr<CplProjectConfig> config = pl::facade::ProjectConfiguration(project, class_id);
  if (!config || config->IsValid() == 0) return copied ? 1 : 0;
  if (pl::classes::IsTextFileClass(class_id) != 0) {
    OVR_VERSION_INFO version{};
    if (ovr_dlgs_GetVersionInfo(&version) != 0) {
      pl::upgrade::DoFlatFileUpdate(config.get(), static_cast<unsigned long>(std::atol(version.szBuildNumber)));
    }
  }
  const int committed = config->Commit();
  if (class_id == kPipeSpecsClass && pipe_spec_check != nullptr) {
    if (const auto entries = PipeSpecEntryCount(*config)) *pipe_spec_check = *entries < kPipeSpecLimit ? 1 : -1;
  }
  return committed;
}

void RefuseApply(const char* file_name, const pl::Status& why) {
  pl::ui::WriteText("\"" + std::string(file_name) + "\" is not applied: " + why.message() + "\n");
}

// The apply itself, on the scenario as the accessor finds it: its answer,
// or nothing when it was refused before it changed anything.
std::optional<int> ApplyToScenario(const char* project_name, const char* scenario, const char* file_name,
                                   unsigned long class_id, int* pipe_spec_check) {
  CplProject project(0, project_name, scenario, 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return std::nullopt;
  int metric = 0;
  pl::facade::GetProjectUnits(project_name, scenario, metric);

  if (class_id == kSimulatorSourceClass) return ChangeSimulatorSource(project, file_name, metric);
  if (class_id == kSimulatorInputClass) {
    SetProjectInfo(project, "Input File", file_name);
    return 1;
  }

  const std::string library_dir =
      LibraryDir(class_id, metric, SimulatorSubDir(pl::session::Run1SimulatorType(project)));
  if (library_dir.empty()) return std::nullopt;
  char file[kLibraryNameSize] = {};
  char slot[kLibraryNameSize] = {};
  bool copied = false;
  if (pl::config::GetConfigAttribs(class_id, file, slot) != 0 && file[0] != '\0' && slot[0] != '\0') {
    // The chosen name is one file of the library directory, never a path.
    if (!pl::fs::IsValidName(file_name)) return std::nullopt;
    // A file the library does not hold, or one that is no file of the
    // class, is no choice to record: it is refused before the scenario's
    // file is replaced, and nothing that follows a copy runs on the
    // scenario's file as it stands.
    const std::string library = pl::fs::Join(library_dir, file_name);
    const bool fixed_name = IsFixedNameCopy(class_id);
    if (const pl::Status checked = pl::session::CheckLibraryFile(class_id, library, !fixed_name); !checked.ok()) {
      RefuseApply(file_name, checked);
      return std::nullopt;
    }
    copied = fixed_name ? pl::fs::CopyFile(library, InScenario(project, file)).ok()
                                   : CopyObjectFile(project, library, file);
    if (!copied) return std::nullopt;
    if (class_id == kFittingsClass) DropFittingSpecName(project);
    SetProjectInfo(project, slot, file_name);
  }

  switch (class_id) {
    case kStandardBasisClass:
      pl::upgrade::UpdateSTDToCurVer(1, "STD", project_name, project.ScenarioName());
      ReloadUnits(project);
      break;
    case kDesignCriteriaClass:
      pl::upgrade::UpdatedDesCritToCurVer(1, "DESIGN", project_name, project.ScenarioName());
      break;
    case kUnitsOfMeasureClass:
      ReloadUnits(project);
      return 1;
    case kComponentMapClass:
      return 1;
    default:
      break;
  }
  return CommitConfiguration(project, class_id, copied, pipe_spec_check);
}

}  // namespace

int plSetProjectConfig(const char* project_name, const char* scenario, const char* file_name, int config_class,
                       int* pipe_spec_check) {
  const unsigned long class_id = static_cast<unsigned long>(config_class);
  if (config_class < 0 || IsRefused(class_id) || IsEmptyText(file_name)) return 0;
  // Within an operation that already changes a copy of the scenario (a
  // simulator load, an upgrade) the apply is one of its steps, put in place
  // with the rest of it.
  if (pl::facade::StagedDirectoryOf(project_name, scenario)) {
    return ApplyToScenario(project_name, scenario, file_name, class_id, pipe_spec_check).value_or(0);
  }
  if (!pl::facade::ExistingScenarioDirectory(project_name, scenario).ok()) return 0;
  const auto refuse = [file_name](const pl::Status& why) {
    RefuseApply(file_name, why);
    return 0;
  };
  // Held until the copy is in place, so that no other process changes the
  // scenario this one replaces.
  auto guard = pl::core::ScenarioWriteGuard::TryAcquire(project_name, scenario);
  if (!guard.ok()) return refuse(guard.status());
  // Killed part-way, the apply leaves the scenario as it was: the class's
  // file and the name recorded for it change together. Refused, or meeting
  // a file it could not read or write, it changes nothing and its copy
  // goes; otherwise what it did takes the scenario's place whole, also when
  // it answers 0 after its changes (a simulator without its units file).
  auto staged = pl::session::StagedScenario::Begin(project_name, scenario, *guard);
  if (!staged.ok()) return refuse(staged.status());
  const std::uint64_t failures_before = pl::objstore::StorageFailureCount();
  const std::uint64_t write_failures_before = pl::fs::WriteFailureCount();
  const std::optional<int> applied = ApplyToScenario(project_name, scenario, file_name, class_id, pipe_spec_check);
  if (!applied) return 0;
  // A commit, write or rename that failed on the way is a failure of the
  // apply, whatever the step answered: its copy goes.
  if (pl::objstore::StorageFailureCount() != failures_before) {
    return refuse(pl::Status::IoError(pl::objstore::LastStorageFailure()));
  }
  if (pl::fs::WriteFailureCount() != write_failures_before) {
    return refuse(pl::Status::IoError(pl::fs::LastWriteFailure()));
  }
  if (const pl::Status put = (*staged)->PutInPlace(); !put.ok()) return refuse(put);
  return *applied;
}
