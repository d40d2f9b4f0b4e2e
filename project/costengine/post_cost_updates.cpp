// CplProject: what follows a successful evaluation: the engine's report
// work file "ZYR_PRJ.TMP" taken into the capital summary and the report
// workbooks, the operating costs, raw materials and products, and the
// project's utility usage. Every file is named in the scenario directory.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/regular_file.h"
#include "platform/lists/list2.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "platform/util/app_files.h"
#include "platform/util/file_functions.h"
#include "project/core/buffers.h"
#include "project/core/current_project.h"
#include "project/core/scenario_dirs.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/project_cost_work.h"
#include "project/costengine/task_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/sim_case.h"

namespace {

constexpr const char* kReportWorkFile = "ZYR_PRJ.TMP";
constexpr const char* kReportWorkCopy = "TEMP_PRJ.TMP";
constexpr const char* kElectricityWorkFile = "ZYR_ELEC.TMP";
constexpr const char* kCapitalSummaryFile = "ZYRTMPTM";
constexpr const char* kSummaryObject = "PROJECT CAPITAL SUMMARY";
constexpr const char* kUtilityFile = "UTILITY";
constexpr const char* kUtilityObject = "Process Utilities Description";
constexpr const char* kAddedUtilities[] = {"Total Process Utility Cost Per Period", "Fuel", "Instrument Air",
                                           "Potable Water"};
constexpr std::size_t kSummaryDescriptionSize = 2048;

using pl::costengine::OwnedStrList;
using pl::costengine::ShowTaskProgress;

// The report work file copied aside and loaded into the capital-summary
// object file.
void LoadCapitalSummary(const std::string& work_file, const std::string& copy, const std::string& summary) {
  // The copy outlives the work file, which both callers remove before they return.
  pl::IgnoreFailure(pl::fs::CopyFile(work_file, copy), "the copy is kept for the reports only");
  _pl_ld_50(summary.c_str(), work_file.c_str());
}

// The capital summary into the report workbooks; nothing (not run) without
// the address and reference files.
std::optional<int> UpdateCapitalSummary(const std::string& summary) {
  char address[CplAppFiles::kPathSize] = {};
  char reference[CplAppFiles::kPathSize] = {};
  if (CplAppFiles::GetObplsAddressFile(address, sizeof address) == 0 ||
      CplAppFiles::GetPLSRefFile(reference, sizeof reference) == 0) {
    // Empty rather than 0, so that a caller can tell a skipped update from one that ran and
    // returned 0.
    return std::nullopt;
  }
  return plsupd_obpls_update(summary.c_str(), kSummaryObject, address, reference);
}

}  // namespace

namespace pl::costengine {

// The calls that take the work file as their target come before the load, since the capital
// summary is filled from that file and later additions would miss it. The workbooks are updated
// after the load and the description, and the work file is removed last of these. The result is
// that of the workbook update when it ran, otherwise that of the products step, or 0 when the
// process case is not valid.
int ProjectCostWork::doPostCostUpdates(CplProject& project, const char* work_name) {
  // Blanked before the name is looked at, so a null or empty work name still clears these cells
  // and then returns 0 with nothing else run.
  pcut_BlankoutCells(0, 270, 3, 352, "PROJSUM.PLS");
  if (work_name == nullptr || *work_name == '\0') return 0;
  const std::string work_file = pl::fs::Join(project.Path(), kReportWorkFile);
  const std::string summary = pl::fs::Join(project.Path(), kCapitalSummaryFile);

  ShowTaskProgress(42, "Calculating operating costs...");
  char operating_reference[CplAppFiles::kPathSize] = {};
  CplAppFiles::GetOperateRefFile(operating_reference, sizeof operating_reference);
  operate_calc(operating_reference);

  int result = 0;
  {
    CplSimCase process(project.UserInstance(), "Process", project.CaseName(), project.ScenarioName(), 0,
                       PL_SIMULATOR_B);
    if (process.IsValid() != 0) {
      const std::string project_file = project.FnWithPath();
      result = CplAppTasks::ProcessRawMaterials(&project, project_file.c_str(), &process);
      result = CplAppTasks::ProcessProducts(&project, project_file.c_str(), &process);
    }
  }
  ShowTaskProgress(45, "Saving project summary costs  ...");
  ShowTaskProgress(50, "Saving utility costs  ...");
  CplAppTasks::AppendInterimCostReport(work_file.c_str(), project.CaseName(), work_name);
  {
    CStrList names;
    CStrList values;
    // Called through the accessor, whose hook table leads back to calculateUtilitiesUsage below.
    // On 0 neither the work file nor the data share is given any utilities.
    if (project.calculateUtilitiesUsage(names, values) != 0) {
      CplAppTasks::AddListToFile(work_file.c_str(), names, values);
      project.AddUtilitiesToVeloraDataShare();
    }
  }

  ShowTaskProgress(55, "Loading cost information for Investment Analysis...");
  LoadCapitalSummary(work_file, pl::fs::Join(project.Path(), kReportWorkCopy), summary);
  {
    CplGenericObject information(0, pl::fs::Join(project.Path(), "projinfo").c_str(), "Project Information");
    if (information.IsValid() != 0) {
      char description[kSummaryDescriptionSize] = {};
      information.GetValue("Brief Project Description", description, sizeof description);
      // Opened only after the load, because the object lives in the summary file that the load
      // fills.
      CplGenericObject capital_summary(0, summary.c_str(), kSummaryObject, 0, nullptr, 1);
      if (capital_summary.IsValid() != 0) capital_summary.SetValue("Project Description", description, 0);
    }
  }
  ShowTaskProgress(60, "Saving cost information for Investment Analysis...");
  result = UpdateCapitalSummary(summary).value_or(result);
  _pl_ld_26(summary.c_str());
  pl::IgnoreFailure(pl::fs::RemoveFile(pl::fs::Join(project.Path(), kElectricityWorkFile)), "may not be there");
  pl::IgnoreFailure(pl::fs::RemoveFile(work_file), "may not be there");

  ShowTaskProgress(65, "Updating the Equipment costs  ...");
  char equipment_input[kTempNameBufferSize] = {};
  // Without a temporary name the equipment update is skipped, and the result stays as it was.
  if (dir_get_temp_file_prefix_ext(project.Path(), "EQPV", ".TMP", equipment_input) != 0) {
    // The call is not given the input's name: the library finds the EQPV file in the scenario
    // directory, so the file must be written before the call and kept until it returns. The row is
    // PROJ and three empty fields.
    if (pl::fs::AtomicWriteFile(equipment_input, "PROJ\t\t\t\n").ok()) pcut_Equip_API(&project, "EQUIP.PLS", nullptr);
    pl::IgnoreFailure(pl::fs::RemoveFile(equipment_input), "the input is the library's for the call only");
  }
  return result;
}

// The short path, which Evaluate takes for the products named in IsShortPostCostProduct: no
// operating costs, materials or utilities, just the project's name and directory added to the work
// file before it is loaded. Gives 0 when the work file cannot be opened or the workbook update is
// skipped.
int ProjectCostWork::doPostCostUpdatesQJX(CplProject& project) {
  char current_project[pl::facade::kShortTextBufferSize] = {};
  char scenario[pl::facade::kShortTextBufferSize] = {};
  pl::facade::GetCurrentProjectScenario(current_project, scenario);
  char archive[pl::facade::kPathBufferSize] = {};
  pl::facade::GetProjectDir(project.CaseName(), archive, 0, scenario, 1);

  const std::string work_file = pl::fs::Join(project.Path(), kReportWorkFile);
  {
    // Append mode keeps the report already in the file. The block ends the stream's life, and with
    // it any buffering, before LoadCapitalSummary copies and loads the file by name.
    auto file = pl::fs::OpenRegularStream(work_file, "a");
    if (!file.ok()) return 0;
    std::fprintf(file->get(), "\nProject Name : %s\nProject Directory : %s", project.CaseName(), archive);
  }
  const std::string summary = pl::fs::Join(project.Path(), kCapitalSummaryFile);
  LoadCapitalSummary(work_file, pl::fs::Join(project.Path(), kReportWorkCopy), summary);
  const int result = UpdateCapitalSummary(summary).value_or(0);
  _pl_ld_26(summary.c_str());
  pl::IgnoreFailure(pl::fs::RemoveFile(work_file), "may not be there");
  return result;
}

// Builds parallel lists, where row i of names, values and results belongs together, and has the
// library fill the results. An early return of 0 leaves the caller's lists untouched; past that
// point they are replaced even if the library itself returns 0.
int ProjectCostWork::calculateUtilitiesUsage(CplProject& project, CStrList& names, CStrList& values) {
  const std::string utility_file = pl::fs::Join(project.Path(), kUtilityFile);
  if (_pl_ld_31(utility_file.c_str()) == 0) return 0;
  CStrList* loaded_names = nullptr;
  CStrList* loaded_values = nullptr;
  const int loaded = lo_load_list2_all(utility_file.c_str(), kUtilityObject, &loaded_names, &loaded_values);
  _pl_ld_33(utility_file.c_str());
  // Either list may still be null after the load; an empty one takes its place, so that the code
  // below can use both without checks.
  OwnedStrList work_names(loaded_names != nullptr ? loaded_names : list2_create());
  OwnedStrList work_values(loaded_values != nullptr ? loaded_values : list2_create());
  if (loaded != 0) {
    // Each added row carries its own name as its value. Steam and Cooling Water in the file thus
    // become six rows, the last being Potable Water with the value "Potable Water".
    for (const char* added : kAddedUtilities) list2_add_slot_value(work_names.get(), work_values.get(), added, added);
  }
  OwnedStrList results(list2_create());
  // One empty slot for each name, so that the results can be read by the same index as the names:
  // six slots for the six rows above.
  for (unsigned long i = 0; i < work_names->GetLength(); ++i) list2_append_to_end(results.get(), "");
  // The values go before the names here, the reverse of list2_add_slot_value above. Both are the
  // same type, so a swap would compile unnoticed.
  const int result = utilcalc_get_utility(project.CaseName(), project.ScenarioName(), project.UserInstance(),
                                          *work_values, *work_names, *results);
  // Cleared first, since the caller may hand in lists that already hold something.
  names.RemoveAll();
  values.RemoveAll();
  for (unsigned long i = 0; i < work_names->GetLength(); ++i) {
    names.Append(work_names->GetTextAt(i));
    values.Append(results->GetTextAt(i));
  }
  return result;
}

}  // namespace pl::costengine
