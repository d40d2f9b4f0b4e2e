// The updater run on a scenario just opened or created, and the values of
// the investment dialog. The updater brings the scenario to the program's
// build and, when the program's version moved past the one stamped in
// "Project Update Status" (or the scenario is new), copies the report
// templates and workbooks of the installation into the scenario's own
// directory and re-commits the configurations whose commit regenerates
// derived data. The stamp advances only when all six could be opened.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/project_path.h"
#include "platform/fs/path_text.h"
#include "platform/lists/cpl_string.h"
#include "platform/proplib/proplib.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "platform/util/dir_copy.h"
#include "project/config/config_object.h"
#include "project/config/streams_config.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/archived_scenario_support.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/session/scenario_tasks.h"
#include "project/upgrade/area_links.h"
#include "project/upgrade/cost_basis_date.h"
#include "project/upgrade/project_upgrade.h"

namespace {

constexpr const char* kUpdateStatus = "Project Update Status";
constexpr const char* kUpdateVersion = "PLS Update Version";
constexpr const char* kReportRefDir = "PLSRefDir";
constexpr const char* kReportTemplates[] = {"PROJSUM.PLS", "CASHFLOW.PLS", "EXECSUM.PLS"};
constexpr const char* kReportWorkbooks[] = {"OVRWB.XLS", "OVRWB_TRA.XLS"};
constexpr int kVersionSize = 256;
constexpr int kDirSize = 512;

// Classes re-committed by a refresh, in order: investment analysis,
// operating costs, standard basis; raw materials, products, utilities.
constexpr unsigned long kProjectConfigs[] = {2405, 2305, 2205};
constexpr unsigned long kStreamConfigs[] = {1805, 1905, 2005};

constexpr unsigned long kInvestmentAnalysisClass = 2405;
using pl::classes::kStandardBasisClass;
constexpr unsigned long kScheduleClass = 2265;
constexpr double kWeeksPerYear = 52;
// Engineering-start texts are formed in buffers of this size.
constexpr std::size_t kStartTextSize = 30;

std::string FileOf(const CplProject& project, const char* name) { return pl::fs::Join(project.Path(), name); }

// Copies installation reference files into the scenario's directory; a file
// missing from the installation is left out without a word.
void CopyReportFiles(const CplProject& project, const char* const* names, std::size_t count) {
  char dir[kDirSize] = {};
  if (PlRegGetInstallDir(kReportRefDir, dir, sizeof dir) == 0) return;
  for (std::size_t i = 0; i < count; ++i) {
    dir_copy_file(pl::fs::Join(dir, names[i]).c_str(), FileOf(project, names[i]).c_str());
  }
}

// The version last stamped, when it can be read.
bool StampedVersion(const CplProject& project, double& version) {
  CplGenericObject status(0, FileOf(project, "projinfo").c_str(), kUpdateStatus);
  char text[kVersionSize] = {};
  if (status.IsValid() == 0 || status.GetValue(kUpdateVersion, text, sizeof text) == 0) return false;
  version = std::strtod(text, nullptr);
  return true;
}

// Commits each of the six configurations that can be opened; how many.
int CommitConfigurations(CplProject& project) {
  int counted = 0;
  for (const unsigned long class_id : kProjectConfigs) {
    CplProjectConfig config(project, class_id, "", 0);
    if (config.IsValid() == 0) continue;
    config.Commit();
    ++counted;
  }
  for (const unsigned long class_id : kStreamConfigs) {
    CplProjectStreamsConfig config(project, class_id, 0);
    if (config.IsValid() == 0) continue;
    config.Commit();
    ++counted;
  }
  return counted;
}

// The year as the standard basis keeps it: without its first two characters.
std::string ShortYear(const std::string& year) { return year.size() > 2 ? year.substr(2) : std::string(); }

}  // namespace

int CplArchivedScenario::RunUpdater(int new_project, int unit_flag) {
  CplProject project(0, ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) {
    MessageBoxA(pl::session::HostWindowOf(m_hostWindow), "Invalid Project.", "Message", MB_OK);
    return 0;
  }
  const int upgraded = pl::upgrade::UpdateProjectToCurVer(&project);

  if (new_project != 0) {
    if (const auto add_main_area = pl::session::GetScenarioTasks().add_main_area_links) {
      add_main_area(project, unit_flag);
    }
    SelectStdBasis(unit_flag);
    CplGenericObject information(0, FileOf(project, "projinfo").c_str(), pl::session::kProjectInformation, 1, nullptr,
                                 1);
    information.SetValue("Project Created Using", "Sizing and Costing", 0);
    if (m_createdFromTemplate == 0) PleCallWrap("STD", unit_flag, 0);
  }
  pl::upgrade::UpdateCostBasisDate(project, m_createdFromTemplate);

  char program_version[kVersionSize] = {};
  PlRegGetCurrentVersionNumber(program_version, sizeof program_version);
  double stamped = 0;
  const bool due = !StampedVersion(project, stamped) || std::strtod(program_version, nullptr) > stamped;
  if (due || new_project != 0) {
    CopyReportFiles(project, kReportTemplates, std::size(kReportTemplates));
    const int committed = CommitConfigurations(project);
    CplGenericObject status(0, FileOf(project, "projinfo").c_str(), kUpdateStatus, 1, nullptr, 1);
    if (committed == static_cast<int>(std::size(kProjectConfigs) + std::size(kStreamConfigs))) {
      status.SetValue(kUpdateVersion, program_version, 0);
    }
    CopyReportFiles(project, kReportWorkbooks, std::size(kReportWorkbooks));
  }

  if (new_project != 0) project.Save(ScenarioName(), 0);
  return upgraded;
}

int CplArchivedScenario::SelectStdBasis(int& /*unit_flag*/) {
  {
    CplProject project(0, ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
    CplGenericObject basis(0, FileOf(project, "projinfo").c_str(), "Standard Basis Specs File", 0, nullptr, 1);
    if (basis.IsValid() != 0) basis.SetValue("Standard Basis Specs File", "", 0);
  }
  pl::upgrade::CleanAreaLinkInfo(0, "STD", ProjectName(), ScenarioName());
  CplProject project(0, ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  pl::upgrade::CreateProjectLinksFromRaw(project);
  project.AppendProjCurrencyToCurrencyDat();
  return 1;
}

void CplArchivedScenario::SetInvestmentSpecs(double operating_hours, double economic_life, double startup_years,
                                             int start_day, const char* start_month, int start_year,
                                             CplString& title) {
  CplProject project(0, CplProjectPath::GetProject(), CplProjectPath::GetScenario(), 0, nullptr, nullptr, 0);
  if (project.IsValid() == 0) return;
  {
    CplGenericObject basis_input(0, FileOf(project, "STD").c_str(), "Standard Basis Input File", 0, nullptr, 1);
    if (basis_input.IsValid() != 0 && title.Text() != nullptr) basis_input.SetValue("Project Title", title.Text(), 0);
  }

  CplProjectConfig investment(project, kInvestmentAnalysisClass, "", 0);
  if (investment.IsValid() != 0) {
    if (operating_hours > 0) investment.SetValue("Operating Hours per Period", operating_hours, "", 0);
    if (startup_years * kWeeksPerYear > 0) {
      investment.SetValue("Length of Start-up Period", startup_years * kWeeksPerYear, "", 0);
    }
    if (economic_life > 0) investment.SetValue("Economic Life of Project", economic_life, "", 0);
    investment.Commit();
  }

  CplProjectConfig basis(project, kStandardBasisClass, "", 0);
  if (basis.IsValid() == 0) return;
  if (start_day <= 0 || start_year <= 0 || start_month == nullptr || *start_month == '\0') return;
  const std::string day = std::to_string(start_day);
  const std::string year = ShortYear(std::to_string(start_year));
  std::string month(start_month, strnlen(start_month, kStartTextSize - 1));
  for (char& c : month) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  basis.SetValue("Estimated Start Year of Basic Engineering", year.c_str(), 0);
  basis.SetValue("Estimated Start Month of Basic Engineering", month.c_str(), 0);
  basis.SetValue("Estimated Start Day of Basic Engineering", day.c_str(), 0);
  basis.Commit();

  CplProjectConfig schedule(project, kScheduleClass, "", 0);
  if (schedule.IsValid() == 0) return;
  schedule.SetValue("PsEngineeringStartDay", day.c_str(), 0);
  schedule.SetValue("PsEngineeringStartYear", year.c_str(), 0);
  schedule.SetValue("PsEngineeringStartMonth", month.c_str(), 0);
  schedule.Commit();
}
