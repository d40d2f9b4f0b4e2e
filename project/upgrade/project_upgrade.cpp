#include "project/upgrade/project_upgrade.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/lists/str_list.h"
#include "platform/lists/text_compare.h"
#include "platform/ui/message_box.h"
#include "platform/ui/progress.h"
#include "platform/ui/text_output.h"
#include "project/core/build_stamps.h"
#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/core/scenario_write_guard.h"
#include "project/core/update_info.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/upgrade/area_links.h"
#include "project/upgrade/area_upgrade.h"
#include "project/upgrade/equipment_update.h"
#include "project/upgrade/file_stamps.h"
#include "project/upgrade/flat_file_update.h"
#include "project/upgrade/internal_numbers_upgrade.h"
#include "project/upgrade/newer_file_warning.h"
#include "project/upgrade/pid_database_upgrade.h"
#include "project/upgrade/project_counters_upgrade.h"
#include "project/upgrade/project_info_upgrade.h"
#include "project/upgrade/scenario_files_upgrade.h"
#include "project/upgrade/schedule_upgrade.h"
#include "project/upgrade/session_hooks.h"
#include "project/upgrade/simulator_files_upgrade.h"
#include "project/upgrade/std_update.h"

namespace pl::upgrade {
namespace {

using pl::classes::kAreaClass;
using pl::classes::kComponentClass;

constexpr const char* kProgressTitle = "Updating project file";
constexpr int kProgressMode = 3;
constexpr int kFirstBuildWithoutOldFiles = 4200;
constexpr int kFirstBuildWithDatasharerecords = 3450;
constexpr int kFirstBuildWithNewPidDatabase = 4208;
constexpr std::size_t kTextBufferSize = 512;
constexpr std::chrono::minutes kWaitForOtherUpgrade{10};

// The progress window, closed when the upgrade leaves on any path.
class ProgressWindow {
 public:
  ProgressWindow() = default;
  ~ProgressWindow() { Close(); }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  void Open() {
    status_init(kProgressTitle, nullptr, nullptr);
    open_ = true;
  }
  void Close() {
    if (open_) status_close();
    open_ = false;
  }
  static void Report(int percent, const std::string& text) { status_write(percent, kProgressMode, text.c_str()); }

 private:
  bool open_ = false;
};

// The project's object file and its relation file, open for the upgrade
// and closed again when it leaves.
class ProjectFilesOpen {
 public:
  explicit ProjectFilesOpen(CplProject& project) : project_(project) {
    project_opened_ = project_.OpenFile() != 0;
    char relation_file[kTextBufferSize] = {};
    if (project_.GetRF(relation_file) != 0) {
      relations_.emplace(project_.UserInstance(), relation_file);
      if (relations_->IsValid() == 0 || relations_->Open() == 0) relations_.reset();
    }
  }
  ~ProjectFilesOpen() {
    if (relations_) relations_->Close();
    if (project_opened_) project_.CloseFile(0, 0);
  }
  ProjectFilesOpen(const ProjectFilesOpen&) = delete;
  ProjectFilesOpen& operator=(const ProjectFilesOpen&) = delete;

 private:
  CplProject& project_;
  bool project_opened_ = false;
  std::optional<CplODB> relations_;
};

constexpr const char* kNotUpgraded = "the project is not upgraded";

// The project's build: its stamp; -1 when "Project File Information" has
// none, 0 when that object cannot be opened.
std::optional<int> ProjectBuild(CplProject& project) {
  const std::string file = project.FnWithPath();
  CplGenericObject information(project.UserInstance(), file.c_str(), pl::core::kProjectFileInformation);
  if (information.IsValid() == 0) return 0;
  return StampedBuild(file, pl::core::kProjectFileInformation, kNotUpgraded);
}

// Whether the stamps of the companion files that choose their own steps are
// build numbers, as the project's must be.
bool CompanionStampsAreBuilds(const std::string& dir) {
  return StampedBuild(pl::fs::Join(dir, "STD"), pl::core::kStandardBasisFileInformation, kNotUpgraded) &&
         StampedBuild(pl::fs::Join(dir, "SCHD"), pl::core::kScheduleFileInformation, kNotUpgraded);
}

void UpgradeCompanionFiles(CplProject& project, const pl::core::ProgramBuild& program, int project_build) {
  const unsigned long user = project.UserInstance();
  const std::string dir = project.Path();
  const char* name = project.ProjectName();
  const char* scenario = project.ScenarioName();
  UpdateSTDToCurVer(user, pl::fs::Join(dir, "STD").c_str(), name, scenario);
  UpdateSCHDToCurVer(user, pl::fs::Join(dir, "SCHD").c_str(), name, scenario);
  UpdateExtFilesToCurVer(user, dir.c_str(), name, scenario, pl::core::UnsignedBuild(program.number),
                         pl::core::UnsignedBuild(project_build));
  UpdateProjInfoFileToCurVer(user, dir.c_str(), name, scenario, program.number);
  UpdateSimulatorUnitsFile(pl::core::UnsignedBuild(project_build), &project);
  UpdateMappingsFile(pl::core::UnsignedBuild(project_build), &project);
}

std::vector<std::string> Names(int listed, const CStrList& list) {
  return listed != 0 ? list.Texts() : std::vector<std::string>{};
}

unsigned long ClassOf(CplProject& project, const std::string& object, unsigned long fallback) {
  const std::string file = project.FnWithPath();
  std::string name = object;
  const unsigned long stored = pl::classes::GetClassId(file.c_str(), name.data());
  return stored != 0 ? stored : fallback;
}

int Percent(int from, int span, std::size_t index, std::size_t count) {
  return from + static_cast<int>(std::trunc(static_cast<double>(span) * static_cast<double>(index) /
                                            static_cast<double>(count)));
}

void UpgradeAreas(CplProject& project, const std::vector<std::string>& areas, int area_count, int project_build,
                  CplODB& update_info) {
  ProgressWindow::Report(40, "Processing All Areas");
  for (std::size_t i = 0; i < areas.size(); ++i) {
    ProgressWindow::Report(Percent(40, 10, i, static_cast<std::size_t>(area_count)), "Processing area: " + areas[i]);
    if (pl::lists::IsBlankText(areas[i])) continue;
    CplProjectObject area(areas[i].c_str(), ClassOf(project, areas[i], kAreaClass), project, 0);
    if (area.IsValid() != 0) DoAreaUpdate(&area, pl::core::UnsignedBuild(project_build), &update_info);
  }
}

std::string ShownName(CplProjectObject& component) {
  char name[kTextBufferSize] = {};
  if (component.GetValue("Display Name", name, sizeof name) != 0 && !pl::lists::IsBlankText(name)) return name;
  return component.ObjectName();
}

void UpgradeComponents(CplProject& project, const std::vector<std::string>& components, int project_build,
                       CplODB& update_info) {
  ProgressWindow::Report(50, "Processing All Equipment and Bulks");
  InternalNumberCheck numbers(project);
  for (std::size_t j = 0; j < components.size(); ++j) {
    if (pl::lists::IsBlankText(components[j])) continue;
    CplProjectObject component(components[j].c_str(), ClassOf(project, components[j], kComponentClass), project, 0);
    if (component.IsValid() == 0) continue;
    ProgressWindow::Report(Percent(50, 40, j, components.size()), "Processing Item: " + ShownName(component));
    if (project_build < kFirstBuildWithDatasharerecords) component.UpdateDatasharerecords();
    numbers.Check(component);
    DoEquipUpdate(&component, pl::core::UnsignedBuild(project_build), &update_info);
  }
  numbers.RaiseCounterAboveNumbers();
}

// The steps for a project older than the program; false when "UpdateInfo"
// cannot be opened, which stops the upgrade.
bool UpgradeOlderProject(CplProject& project, int project_build) {
  const std::string dir = project.Path();
  CStrList area_list;
  const std::vector<std::string> areas = Names(project.GetAreas(area_list, 1), area_list);
  const int area_count = areas.empty() ? 1 : static_cast<int>(areas.size());
  CStrList component_list;
  const std::vector<std::string> components = Names(project.GetEquipment(component_list, nullptr, 1), component_list);
  const int component_count = static_cast<int>(components.size());

  ProgressWindow progress;
  progress.Open();
  ProgressWindow::Report(5, "Processing Internal Area Number");
  RenewAreaInternalCounter(project, area_count);
  if (project_build > 0) {
    ProgressWindow::Report(10, "Removing encrypted basis information file");
    RemoveBasisInformationFile(dir);
  }
  if (project_build < kFirstBuildWithoutOldFiles) RemoveReportAndDatabaseFiles(dir);
  if (const Status workbooks = UpgradeWorkbooks(dir, project_build); !workbooks.ok()) {
    const std::string text = std::string("The workbooks of '") + project.ProjectName() + " - " +
                             project.ScenarioName() + "' cannot be updated: " + workbooks.message() + ".";
    MessageBoxA(nullptr, text.c_str(), "Project Warning", MB_OK | MB_ICONWARNING);
    return false;
  }
  ProgressWindow::Report(15, "Processing Report Group Number");
  ResetReportGroupCounter(project);

  ProgressWindow::Report(20, "Renumbering areas");
  progress.Close();
  project.RenumberAreas();
  progress.Open();
  ProgressWindow::Report(30, "Processing Internal and Order Numbers");
  RenewComponentAndOrderCounters(project, area_count, component_count);

  {
    const std::string update_info_path = pl::core::UpdateInfoPath();
    if (update_info_path.empty()) return false;
    CplODB update_info(project.UserInstance(), update_info_path.c_str(), 0);
    if (update_info.IsValid() == 0 || update_info.Open(0) == 0) return false;
    UpgradeAreas(project, areas, area_count, project_build, update_info);
    UpgradeComponents(project, components, project_build, update_info);
    update_info.Close(0);
  }
  ProgressWindow::Report(90, "Reordering equipment and areas");
  progress.Close();
  project.ReorderAll();
  progress.Open();
  ProgressWindow::Report(100, "Completed");
  progress.Close();

  CreateProjectLinksFromRaw(project);
  return true;
}

// The scenario's write guard: two upgrades of one scenario at once would
// both take it for old and run every step twice, so the second waits for the
// first (as for any other change of the scenario under way, for a while). A
// copy that an earlier build's upgrade, killed midway, set aside beside the
// scenario is put back first, so that this one starts from the scenario as it
// stood before that one; put back while the guard was held, it stands in
// another directory, which is guarded anew.
Result<pl::core::ScenarioWriteGuard> GuardScenario(const std::string& dir) {
  const auto deadline = std::chrono::steady_clock::now() + kWaitForOtherUpgrade;
  for (;;) {
    auto guard = pl::core::ScenarioWriteGuard::Acquire(dir, deadline);
    if (!guard.ok() || !PutBackLeftCopy(dir)) return guard;
  }
}

// The upgrade's steps on the scenario in place; the stamp's write is the
// answer.
int UpgradeInPlace(CplProject& project, const pl::core::ProgramBuild& program, int project_build) {
  const ProjectFilesOpen files(project);
  UpgradeCompanionFiles(project, program, project_build);
  WarnOfNewerFile(project_build, "Project Warning",
                  "This project has been updated by a newer version of this software. Therefore, this project may "
                  "not function properly. ",
                  "Additionally, if you decide to save this project in this version, the project may become "
                  "permanently corrupted.");
  if (project_build < program.number && !UpgradeOlderProject(project, project_build)) return 0;
  if (project_build < kFirstBuildWithNewPidDatabase) ConvertPidDatabase(project.Path());
  return pl::core::WriteBuildStamp(project.FnWithPath(), pl::core::kProjectFileInformation).ok() ? 1 : 0;
}

}  // namespace

int UpdateProjectToCurVer(CplProject* project) {
  if (project == nullptr || project->IsValid() == 0) return 0;
  const std::string dir = project->Path();
  const auto refuse = [&dir](const std::string& why) {
    pl::ui::WriteText("The scenario " + dir + " cannot be upgraded: " + why + "\n");
    return 0;
  };
  auto guard = GuardScenario(dir);
  if (!guard.ok()) return refuse(guard.status().message());
  const pl::core::ProgramBuild program = pl::core::GetProgramBuild();
  const std::optional<int> project_build = ProjectBuild(*project);
  if (!project_build || !CompanionStampsAreBuilds(dir)) return 0;
  if (const Status writable = pl::fs::CheckWritableTree(dir); !writable.ok()) return refuse(writable.message());

  // The steps change a copy of the scenario, file by file, and the copy is
  // put in place whole: an upgrade that fails, or is killed, leaves the
  // scenario as it was, whatever is done with it next.
  auto staged = StageScenario(project->ProjectName(), project->ScenarioName(), *guard);
  if (!staged.ok()) return refuse(staged.status().message());
  {
    // Made within the stage, the accessor works on the copy.
    CplProject copy(project->UserInstance(), project->ProjectName(), project->ScenarioName(), 0, nullptr, nullptr, 0);
    if (copy.IsValid() == 0) return refuse("its copy cannot be opened");
    if (UpgradeInPlace(copy, program, *project_build) != 1) return 0;
  }
  if (const Status put = (*staged)->PutInPlace(); !put.ok()) return refuse(put.message());
  return 1;
}

}  // namespace pl::upgrade
