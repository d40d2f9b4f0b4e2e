// The configuration processing steps: a committed configuration's object
// file handed to the property library, which keeps the report data of raw
// materials, products, utilities, the standard basis, operating unit costs
// and investment analysis, and the design criteria used in sizing.
#include <string>

#include "platform/proplib/proplib.h"
#include "platform/util/app_files.h"
#include "project/core/object_file_slots.h"
#include "project/core/units_startup.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/task_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/upgrade/design_criteria_upgrade.h"

namespace {

constexpr unsigned long kRawMaterialsConfigClass = 1805;
constexpr unsigned long kProductsConfigClass = 1905;

using pl::costengine::Given;

bool IsValidProject(CplProject* project) { return project != nullptr && project->IsValid() != 0; }

// The installation's report address and reference files; both must exist.
struct ReportDataFiles {
  char address[CplAppFiles::kPathSize] = {};
  char reference[CplAppFiles::kPathSize] = {};
  bool found = false;
};

ReportDataFiles FindReportDataFiles() {
  ReportDataFiles files;
  files.found =
      CplAppFiles::GetObplsAddressFile(files.address) != 0 && CplAppFiles::GetPLSRefFile(files.reference) != 0;
  return files;
}

int UpdateReportData(const char* object_file, const char* report_object, const ReportDataFiles& files) {
  return plsupd_obpls_update(object_file, report_object, files.address, files.reference);
}

// Costs the streams of a raw-material or product configuration, then takes
// them into the report data of `report_object`.
int ProcessStreams(CplProject* project, const char* object_file, CplSimCase* sim_case, unsigned long stream_class,
                   const char* report_object) {
  if (!Given(object_file) || !IsValidProject(project)) return 0;
  const ReportDataFiles files = FindReportDataFiles();
  if (!files.found) return 0;
  if (api_op_cost_calc_total_cost(project, sim_case, object_file, stream_class) == 0) return 0;
  return UpdateReportData(object_file, report_object, files);
}

// The report-data update of an object file that the library may spoil when
// it fails: the file is backed up first and, after a failed update, put back
// from the backup, which then stays. The copy back replaces the object file
// whole (written beside it, then renamed over it), so a failed copy never
// leaves a half-written object file; and only a backup made of this very
// file is copied back, never one left over from an earlier step.
int GuardedUpdate(const char* object_file, const char* backup, const char* report_object) {
  pl::IgnoreFailure(pl::core::CopyObjectFile(object_file, backup), "the backup is only a safeguard");
  const ReportDataFiles files = FindReportDataFiles();
  if (!files.found) return 0;
  const bool backed_up = pl::core::CopyObjectFile(object_file, backup).ok();
  if (UpdateReportData(object_file, report_object, files) != 0) {
    pl::IgnoreFailure(pl::core::DeleteObjectFile(backup), "a left-over backup is overwritten next time");
  } else if (backed_up) {
    pl::IgnoreFailure(pl::core::CopyObjectFile(backup, object_file),
                      "without a backup the object file stays as the library left it");
  }
  return 1;
}

}  // namespace

int CplAppTasks::ProcessRawMaterials(CplProject* project, const char* object_file, CplSimCase* sim_case) {
  return ProcessStreams(project, object_file, sim_case, kRawMaterialsConfigClass, "Raw Materials Information");
}

int CplAppTasks::ProcessProducts(CplProject* project, const char* object_file, CplSimCase* sim_case) {
  return ProcessStreams(project, object_file, sim_case, kProductsConfigClass, "Products Information");
}

int CplAppTasks::ProcessUtilities(CplProject* project, const char* object_file, CplSimCase* /*sim_case*/) {
  if (!Given(object_file) || !IsValidProject(project)) return 0;
  if (!FindReportDataFiles().found) return 0;
  return api_util_main_function(project->UserInstance(), object_file);
}

int CplAppTasks::ProcessStandardBasis(unsigned long /*user_instance*/, const char* object_file,
                                      const char* /*std_text_file*/, int /*units*/, int update_flag) {
  if (!Given(object_file)) return 0;
  const ReportDataFiles files = FindReportDataFiles();
  if (!files.found) return 0;
  pl::IgnoreFailure(pl::core::CloseFile(object_file), "a file that is not open needs no closing");
  if (update_flag != 0) {
    // The standard basis is committed whatever the report data makes of it.
    static_cast<void>(UpdateReportData(object_file, "Standard Basis Input File", files));
  }
  return 1;
}

int CplAppTasks::ProcessDesignCriteria(unsigned long user_instance, const char* project, const char* scenario,
                                       const char* object_file) {
  if (!Given(project)) return 1;
  if (!Given(object_file)) return 0;
  term_design_criteria_library();
  // The library reads the changed criteria when it starts again; a scenario
  // whose criteria cannot be started keeps its commit all the same.
  if (const std::string design = design_criteria_file(project, scenario); !design.empty()) {
    pl::upgrade::UpdatedDesCritToCurVer(user_instance, design.c_str(), project, scenario);
  }
  static_cast<void>(init_design_criteria_library(user_instance, project, scenario));
  return 1;
}

int CplAppTasks::ProcessOperatingCosts(unsigned long /*user_instance*/, const char* object_file) {
  return GuardedUpdate(object_file, "OPBK", "Operating Unit Costs");
}

int CplAppTasks::ProcessInvestmentAnalysis(unsigned long /*user_instance*/, const char* object_file) {
  return GuardedUpdate(object_file, "INVBK", "Investment Analysis Parameters");
}
