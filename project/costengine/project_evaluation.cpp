// CplProject: the whole project handed to the external engines: the cost
// evaluation of the project or of chosen items, the input scan, the P&ID
// sizing scan and the scheduler, and the two configuration commits that run
// the operating-cost and investment-analysis tasks.
//
// Every file is named in the accessor's scenario directory. The engine tasks
// name their own files by bare name in the current directory, so the
// scenario directory is made current for the operation (another accessor,
// say a merge's source, may have moved it) and the previous one restored.
#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/files.h"
#include "platform/fs/output_file.h"
#include "platform/fs/path_text.h"
#include "platform/lists/str_list.h"
#include "platform/lists/text_compare.h"
#include "platform/proplib/proplib.h"
#include "platform/services/cpl_result.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/progress.h"
#include "platform/util/app_files.h"
#include "platform/util/dir_copy.h"
#include "project/config/config_object.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/evaluation_state.h"
#include "project/costengine/project_cost_work.h"
#include "project/costengine/task_support.h"
#include "project/decks/temp_card_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/session/results_db_bridge.h"

namespace {

using pl::facade::TempCardFile;

constexpr const char* kSpecPrefix = "SPEC";
constexpr const char* kNumbersFile = "ZPROJID";
constexpr const char* kAttributesFile = "UPROJID";
constexpr const char* kSizingScanFile = "SIZING.INP";
constexpr const char* kScheduleInput = "SPANIN";
constexpr const char* kScheduleOutput = "SPANRAW";
constexpr const char* kReporterFlag = "LocFlag";
constexpr unsigned long kOperatingCostsClass = 2305;
constexpr unsigned long kInvestmentAnalysisClass = 2405;

using pl::costengine::Given;
using pl::costengine::MayChangeScenario;

bool IsEvaluationType(PL_SPECS_TYPE type) { return type == 1 || type == 4; }

using pl::costengine::ProductName;
using pl::costengine::ShowTaskProgress;

// The products whose evaluation takes the short post-cost path.
bool IsShortPostCostProduct(const std::string& product) {
  return pl::lists::CompareNoCase(product, "Norquill") == 0 || pl::lists::CompareNoCase(product, "QJX") == 0;
}

// The scenario directory current for the operation's life.
class ScenarioDirectoryCurrent {
 public:
  explicit ScenarioDirectoryCurrent(const char* directory) {
    auto current = pl::fs::CurrentDirectory();
    if (current.ok()) previous_ = current->string();
    pl::IgnoreFailure(pl::fs::SetCurrentDirectory(directory), "the engine tasks then use the current directory");
  }
  ScenarioDirectoryCurrent(const ScenarioDirectoryCurrent&) = delete;
  ScenarioDirectoryCurrent& operator=(const ScenarioDirectoryCurrent&) = delete;
  ~ScenarioDirectoryCurrent() {
    if (previous_) pl::IgnoreFailure(pl::fs::SetCurrentDirectory(*previous_), "the directory may be gone");
  }

 private:
  std::optional<std::string> previous_;
};

// What an engine run of the project works with: the scenario directory
// current, a temporary deck there (removed with the run) and the lists of
// the components the deck holds.
struct EngineDeck {
  explicit EngineDeck(const char* directory) : current(directory), deck(kSpecPrefix, directory, ".TMP") {}
  bool ok() const { return deck.ok(); }
  const char* path() const { return deck.path(); }

  pl::fs::OwnOutputScope own_deck;
  ScenarioDirectoryCurrent current;
  TempCardFile deck;
  CStrList names;
  CStrList display_names;
};

// Attaches the scenario's results database and asks for change state "E";
// false when the evaluation may not run.
bool MayEvaluate(const CplProject& project) {
  if (!AttachResultsDb(project.CaseName(), project.ScenarioName())) return false;
  return pl::costengine::MayEvaluateNow();
}

// The reporter's flag file copied into the scenario directory, unless one is there.
void PlaceReporterFlag(const CplProject& project) {
  const std::string target = pl::fs::Join(project.Path(), kReporterFlag);
  if (pl::fs::Exists(target)) return;
  char reporter[CplAppFiles::kPathSize] = {};
  if (PlRegGetInstallDir("ReporterDir", reporter, sizeof reporter) == 0 || reporter[0] == '\0') return;
  dir_copy_file(pl::fs::Join(reporter, kReporterFlag).c_str(), target.c_str());
}

int CommitConfiguration(CplProject& project, unsigned long class_id) {
  if (project.IsValid() == 0) return 0;
  CplProjectConfig config(project, class_id, "", 0);
  return config.IsValid() != 0 ? config.Commit() : 0;
}

}  // namespace

namespace pl::costengine {

int ProjectCostWork::Evaluate(CplProject& project, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                              int* third) {
  if (project.IsValid() == 0 || !Given(work_name) || !IsEvaluationType(type)) return 0;
  if (!MayChangeScenario(project.Path())) return 0;
  const std::string product = ProductName();
  if (!MayEvaluate(project)) return 0;
  EngineDeck deck(project.Path());
  if (!deck.ok()) return 0;
  project.eTS(deck.path(), type, 1, 1, 1, &deck.names, &deck.display_names);
  if (project.GenerateNumbersRef(kNumbersFile, deck.names, deck.display_names, false) == 0) {
    CheckResultsDbChangeState("Y");
    return 0;
  }
  project.clearCostFiles();
  project.InitDataInVeloraDataShare();
  const int result = CplAppTasks::EvaluateProject(deck.path(), work_name, type, first, second, third);
  CheckResultsDbChangeState("Y");

  if (result != 0 && !IsShortPostCostProduct(product)) {
    status_init("Processing Evaluation Results");
    ShowTaskProgress(5, "Saving run information...");
    ShowTaskProgress(40, "Updating PELORIN spreadsheets ...");
    project.doPostCostUpdates(work_name);
    ShowTaskProgress(70, "Updating and Exporting PELORIN Spreadsheets...");
    project.ExportSpreadsheets(1);
    project.UpdateInvestmentMetricsToDataShare();
    pcut_Spelling();
    ShowTaskProgress(100, "Done");
    status_close();
  } else if (result != 0) {
    project.doPostCostUpdatesQJX();
    project.ExportSumSpreadsheet();
  }
  project.GenerateUserAttribRef(kAttributesFile);
  PlaceReporterFlag(project);
  return result;
}

int ProjectCostWork::EvaluateItems(CplProject& project, const char* cards, const char* work_name, PL_SPECS_TYPE type,
                                   int* first, int* second, int* third) {
  if (project.IsValid() == 0 || !Given(work_name) || !Given(cards) || !IsEvaluationType(type)) return 0;
  if (!MayChangeScenario(project.Path()) || !MayEvaluate(project)) return 0;
  EngineDeck deck(project.Path());
  if (!deck.ok()) return 0;
  project.eTS(deck.path(), type, 1, 1, 1, &deck.names, &deck.display_names);
  project.GenerateNumbersRef(kNumbersFile, deck.names, deck.display_names, false);
  project.eTS(cards, deck.path(), type, 1, 1, 1);
  project.clearCostFiles();
  const int result = CplAppTasks::EvaluateItem(deck.path(), work_name, type, first, second, third);
  CheckResultsDbChangeState("Y");
  CStrList utilities;
  CStrList usage;
  if (project.calculateUtilitiesUsage(utilities, usage) != 0) project.AddUtilitiesToVeloraDataShare();
  return result;
}

int ProjectCostWork::Scan(CplProject& project, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                          int* third) {
  if (project.IsValid() == 0 || !Given(work_name) || !IsEvaluationType(type)) return 0;
  if (!MayChangeScenario(project.Path())) return 0;
  EngineDeck deck(project.Path());
  if (!deck.ok()) return 0;
  project.eTS(deck.path(), type, 1, 1, 1, &deck.names, &deck.display_names);
  project.GenerateNumbersRef(kNumbersFile, deck.names, deck.display_names, true);
  return CplAppTasks::ScanProject(deck.path(), work_name, type, first, second, third);
}

int ProjectCostWork::ScanPIDSize(CplProject& project, const char* work_name, PL_SPECS_TYPE type, int* first,
                                 int* second, int* third) {
  if (project.IsValid() == 0 || !Given(work_name) || type != PL_SPECS_PID_SIZING) return 0;
  if (!MayChangeScenario(project.Path())) return 0;
  const ScenarioDirectoryCurrent current(project.Path());
  const std::string scan_file = pl::fs::Join(project.Path(), kSizingScanFile);
  const pl::fs::OwnOutputScope own_scan;
  CStrList names;
  CStrList display_names;
  project.eTS(scan_file.c_str(), type, 0, 1, 1, &names, &display_names);
  return CplAppTasks::ScanPIDSize(scan_file.c_str(), work_name, type, first, second, third);
}

int ProjectCostWork::Schedule(CplProject& project, const char* work_name) {
  if (project.IsValid() == 0 || !Given(work_name)) return 0;
  if (!MayChangeScenario(project.Path())) return 0;
  // Paths have no short form here: each is handed over whole, as one
  // argument, blanks included.
  const ScenarioDirectoryCurrent current(project.Path());
  const std::string input = pl::fs::Join(project.Path(), kScheduleInput);
  const std::string output = pl::fs::Join(project.Path(), kScheduleOutput);
  project.eSP(input.c_str(), PL_SPECS_SCHEDULE);
  return CplAppTasks::ScheduleProject(input.c_str(), output.c_str(), work_name, PL_SPECS_SCHEDULE);
}

int ProjectCostWork::EvaluateOperatingCosts(CplProject& project) {
  return CommitConfiguration(project, kOperatingCostsClass);
}

int ProjectCostWork::EvaluateInvestmentAnalysis(CplProject& project) {
  return CommitConfiguration(project, kInvestmentAnalysisClass);
}

void ProjectCostWork::clearCostFiles(CplProject& project) {
  const std::string target = pl::fs::Join(project.Path(), pl::services::kResultsFileName);
  pl::IgnoreFailure(pl::fs::RemoveFile(target), "a missing file is replaced all the same");
  char templates[CplAppFiles::kPathSize] = {};
  if (CplAppFiles::GetTemplatesDir(templates, sizeof templates) == 0) return;
  dir_copy_file(pl::fs::Join(templates, pl::services::kResultsFileName).c_str(), target.c_str());
}

}  // namespace pl::costengine
