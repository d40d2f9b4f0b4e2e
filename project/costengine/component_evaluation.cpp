// One component or one area costed alone, and the P&ID sizing scan of one
// component. Both write their card files into the object's own scenario
// directory: another accessor may have made another directory current.
#include <string>

#include "platform/fs/output_file.h"
#include "platform/fs/path_text.h"
#include "platform/lists/str_list.h"
#include "project/core/class_tests.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/evaluation_state.h"
#include "project/costengine/task_support.h"
#include "project/decks/temp_card_file.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/results_db_bridge.h"

namespace {

constexpr const char* kScanFile = "SIZING.INP";
// Cleared before each costing, so that figures of an earlier run cannot pass for results of the
// new one.
constexpr const char* kCostSlots[] = {"SUMMARY COSTS", "DIRECT COSTS", "EQUIPMENT COSTS", "TOTAL WEIGHT", "WEIGHTS"};

using pl::costengine::Given;

}  // namespace

// Exports the object to a card file, numbers it, drops its old costs and runs the engine on the
// file. Only type 4 is accepted; 0 means a step refused or failed, otherwise the result is
// EvaluateItem's.
int CplProjectObject::Evaluate(const char* engine, PL_SPECS_TYPE type, int* first, int* second, int* third) {
  if (IsValid() == 0 || !Given(engine) || type != 4 || !pl::costengine::MayChangeScenario(Path())) return 0;
  // Has to stay in scope until EvaluateItem returns, since the engine reads this file and it is
  // removed afterwards.
  const pl::facade::TempCardFile card_file("SPEC", Path(), ".TMP");
  if (!card_file.ok()) return 0;
  const pl::fs::OwnOutputScope own_deck;
  CStrList names;
  CStrList display_names;
  // Whichever export runs also receives the two name lists that GenerateNumbersRef uses below, so
  // it must come first.
  const int exported = pl::classes::IsProjectComponentClass(ClassId()) != 0
                           ? eTS(card_file.path(), type, 1, &names, &display_names, 0)
                           : aTS(card_file.path(), type, 1, &names, &display_names, 0);
  if (exported == 0) return 0;

  CplProject project(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  // Failing here leaves the old costs in place, as they are deleted only further down.
  if (project.IsValid() == 0 || !AttachResultsDb(ProjectName(), ScenarioName())) return 0;
  project.GenerateNumbersRef("ZPROJID", names, display_names, false);
  for (const char* slot : kCostSlots) DeleteSlots(slot);

  // Asked after the deletion, so a refusal leaves the object without cost results.
  if (!pl::costengine::MayEvaluateNow()) return 0;
  const int result = CplAppTasks::EvaluateItem(card_file.path(), engine, type, first, second, third);
  CheckResultsDbChangeState("Y");
  return result;
}

int CplProjectObject::ScanPIDSize(const char* engine, PL_SPECS_TYPE type, int* first, int* second, int* third) {
  // Unlike Evaluate, this takes project components only, with type 6; areas get 0.
  if (pl::classes::IsProjectComponentClass(ClassId()) == 0 || IsValid() == 0 || !Given(engine) || type != 6) return 0;
  if (!pl::costengine::MayChangeScenario(Path())) return 0;
  // A fixed name instead of a temporary file: the deck remains in the scenario directory after the
  // scan.
  const std::string scan_file = pl::fs::Join(Path(), kScanFile);
  const pl::fs::OwnOutputScope own_scan;
  CStrList names;
  CStrList display_names;
  eTS(scan_file.c_str(), type, 0, &names, &display_names, 0);
  return CplAppTasks::ScanPIDSize(scan_file.c_str(), engine, type, first, second, third);
}
