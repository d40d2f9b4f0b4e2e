/*
 * Runs the cost engine on a plain card deck within a scenario and prints the result, three counts
 * and the direct costs of the components. RunCost first settles whatever can refuse the time-out
 * or the deck, then checks out and opens the scenario, and only after that writes files. The deck
 * is copied, encoded into the card file and handed to the engine by RunTask. The working files
 * have relative names, so these steps depend on the current directory left by opening the project.
 */
#include "tools/plhost/cost_commands.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/base/slot.h"
#include "platform/fs/directory_holds.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/tlist.h"
#include "platform/process/app_utils.h"
#include "platform/util/float_text.h"
#include "platform/util/whole_number.h"
#include "project/api/pl_api.h"
#include "project/core/class_ids.h"
#include "project/costengine/app_tasks.h"
#include "project/decks/flat_file_lines.h"
#include "project/decks/specs_file.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/project_object.h"
#include "project/session/scenario_checkout.h"
#include "project/testing/reference_numbers_access.h"
#include "tools/plhost/command_line.h"
#include "tools/plhost/component_cost_commands.h"
#include "tools/plhost/evaluation_commands.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/number_options.h"
#include "tools/plhost/sizing_commands.h"

namespace plhost {
namespace {

constexpr const char* kCostRunCommand = "cost run";
// Links the two halves of a run: RunCost encodes the deck into this file and RunTask passes the
// same name to the engine.
constexpr const char* kCardFile = "SPECHOST.TMP";
// The report RunCost looks for afterwards, HOSTRUN.MG1, has the same stem; keep the two names in
// step.
constexpr const char* kWorkName = "HOSTRUN.tmp";
constexpr const char* kScheduleOutput = "SPANOUT";

// A timeout of 0 means that none was given, since the option itself accepts only positive numbers.
struct CostRunOptions {
  std::string project;
  std::string scenario;
  std::string deck;
  std::string mode = "PROJ";
  double timeout = 0;
};

// Needs room for three counts. Scheduling takes no counts, so in that mode the caller's values
// stay as they were. The final return serves SCHED without testing for it, because the parser
// admits no other remaining mode.
int RunTask(const std::string& mode, int counts[3]) {
  if (mode == "PROJ")
    return CplAppTasks::EvaluateProject(kCardFile, kWorkName, Specs(4), &counts[0], &counts[1], &counts[2]);
  if (mode == "ITEM")
    return CplAppTasks::EvaluateItem(kCardFile, kWorkName, Specs(4), &counts[0], &counts[1], &counts[2]);
  if (mode == "SCAN")
    return CplAppTasks::ScanProject(kCardFile, kWorkName, Specs(4), &counts[0], &counts[1], &counts[2]);
  if (mode == "PL2S")
    return CplAppTasks::ScanPIDSize(kCardFile, kWorkName, Specs(6), &counts[0], &counts[1], &counts[2]);
  return CplAppTasks::ScheduleProject(kCardFile, kScheduleOutput, kWorkName, Specs(7));
}

void PrintDirectCosts(CplProject& project) {
  // Called before the list is fetched, because GetObjList is a static call that takes no project.
  // A null list simply prints nothing.
  project.InitObjectList();
  TList<CplObjectInfoNode>* list = CplProject::GetObjList();
  for (unsigned long i = 0; list != nullptr && i < list->GetLength(); ++i) {
    const CplObjectInfoNode* info = list->ItemAt(i);
    // Areas and pipeline areas share the object list with the components but are not reported as
    // such.
    if (info->ClassId() == pl::classes::kAreaClass || info->ClassId() == pl::classes::kPipelineAreaClass) continue;
    // The object is owned here and freed after its line is printed; a node that yields no object
    // is passed over.
    const std::unique_ptr<CplProjectObject> component(list->ItemAt(i)->Instantiate(project, 0));
    if (!component) continue;
    std::printf("component \"%s\": DIRECT COSTS \"%s\"\n", component->ObjectName(),
                ShownSlot(*component, "DIRECT COSTS").c_str());
  }
}

int RunCost(const CostRunOptions& options) {
  // Seconds as whole milliseconds; a time no count of them holds is refused.
  std::optional<std::chrono::milliseconds> timeout;
  // Without a time-out the optional stays empty, and the launch limit is not touched further down.
  if (options.timeout > 0) {
    // 2.5 seconds become 2500 milliseconds.
    const std::optional<std::int64_t> milliseconds = pl::util::WholePart<std::int64_t>(options.timeout * 1000);
    if (!milliseconds) {
      return Fail(kCostRunCommand,
                  "the time-out of " + compiler_float_to_string(options.timeout) + " s is out of range");
    }
    timeout = std::chrono::milliseconds(*milliseconds);
  }
  Session session(kCostRunCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  // The deck is taken by its absolute path: opening the project changes the
  // current directory.
  std::error_code error;
  const std::filesystem::path deck = std::filesystem::absolute(options.deck, error);
  if (error || !std::filesystem::is_regular_file(deck, error)) {
    return Fail(kCostRunCommand, "the deck " + options.deck + " cannot be read");
  }
  // The card file keeps a card up to its first NUL, and a tab or another
  // byte that is no card text moves the fields after it: such a deck would
  // be costed as other cards.
  std::ifstream in(deck, std::ios::binary);
  // Binary mode keeps the bytes as they are in the file, so the check below sees each carriage
  // return or NUL. Reading through buffer iterators does not set the stream's own state, so the
  // test after it catches a file that failed to open.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in) return Fail(kCostRunCommand, "the deck " + options.deck + " cannot be read");
  // Checked before the check-out, so a refused deck leaves the scenario as it was.
  if (const auto damage = pl::flatfiles::DeckTextFault(text)) {
    return Fail(kCostRunCommand, "the deck " + options.deck + " is refused: " + *damage);
  }
  if (const std::string why = CheckOutScenario(options.project, options.scenario); !why.empty()) {
    return Fail(kCostRunCommand, why);
  }
  // Opened only after the check-out succeeded. The object stays open through the run because the
  // direct costs are read through it at the end.
  pl::project::testing::ReferenceNumbersAccess project(1, options.project.c_str(), options.scenario.c_str(), 0, nullptr,
                                                       nullptr, 0);
  if (project.IsValid() == 0)
    return Fail(kCostRunCommand, options.project + "/" + options.scenario + " cannot be opened");
  // Everything below writes in the scenario's directory: refused before the
  // first file while another process puts a new state of it in place (the
  // program names the reason).
  if (!pl::fs::HoldForChanges(Shown(ScenarioDirectory(options.project, options.scenario, 0))).ok()) return 1;
  CplOVRLib::SetCurrentProjectScenario(options.project.c_str(), options.scenario.c_str());
  if (project.WriteAllReferenceNumbers() == 0)
    return Fail(kCostRunCommand, "the reference cross file could not be written");

  // The plain deck becomes the scrambled card file the engine is given.
  const std::string plain = "SPECHOST.TXT";
  // Overwriting lets the run go on when a plain copy from an interrupted run is still there.
  std::filesystem::copy_file(deck, plain, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return Fail(kCostRunCommand, "the deck could not be copied");
  SpecsFileHandle handle = nullptr;
  specs_file_open(&handle, kCardFile);
  // The outcome is judged only after the handle is closed and the plain copy removed, so that both
  // also happen when encoding fails.
  const int encoded = specs_file_encode_from(handle, plain.c_str());
  specs_file_close(&handle);
  std::filesystem::remove(plain, error);
  if (encoded == 0) return Fail(kCostRunCommand, "the deck could not be scrambled into the card file");

  // Has to come before RunTask, which starts the engine.
  if (timeout) pl::process::SetLaunchTimeout(*timeout);
  // Starts at zero because scheduling fills in no counts and would otherwise print undefined
  // values.
  int counts[3] = {0, 0, 0};
  const int result = RunTask(options.mode, counts);
  std::printf("result %d\ncounts %d %d %d\n", result, counts[0], counts[1], counts[2]);
  const std::string report = ScenarioDirectory(options.project, options.scenario, 0) + "/HOSTRUN.MG1";
  // The report line appears only when the file exists; its absence is not treated as an error.
  if (std::filesystem::exists(report, error)) std::printf("report %s\n", Shown(report).c_str());
  // Printed whatever the engine returned; the result decides only the exit code.
  PrintDirectCosts(project);
  return ExitForResult(kCostRunCommand, result);
}

}  // namespace

PL_SPECS_TYPE Specs(int type) { return static_cast<PL_SPECS_TYPE>(type); }

// Gives a slot's value as one line of text. A dash stands for a slot that cannot be read or has no
// text form, and line breaks become spaces, so a two-line value "A", "B" is shown as "A B".
std::string ShownSlot(CplProjectObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "-";
  std::string shown = text.Text();
  for (char& c : shown) {
    if (c == '\n') c = ' ';
  }
  return shown;
}

// Makes sure this user can work on the scenario; returns an empty string on success and otherwise
// the reason to print. The order of the tests matters: an existing check-out by this user ends it
// at once, a scenario that is not archived is never checked out, and a holder elsewhere is
// reported before a check-out is tried.
std::string CheckOutScenario(const std::string& project_name, const std::string& scenario_name) {
  const char* project = project_name.c_str();
  const char* scenario = scenario_name.c_str();
  const std::string named = project_name + "/" + scenario_name;
  const std::string cache = ScenarioDirectory(project_name, scenario_name, 0);
  if (CheckedOutByMe(project_name, scenario_name)) return {};
  // A scenario made in the cache and not archived yet is run where it is.
  if (!IsArchived(project_name, scenario_name)) {
    // An empty directory path is ruled out before the check is called, and only the answer 1
    // counts as ready.
    if (!cache.empty() && Pre_OpenCheck(cache.c_str()) == 1) return {};
    return named + " is not ready to open in the cache";
  }
  if (std::string held = HeldElsewhere(project_name, scenario_name); !held.empty()) return held;
  if (const pl::Status checked_out = pl::session::CheckOutArchivedScenario(project, scenario, InstallationLockNumber());
      !checked_out.ok()) {
    return checked_out.message();
  }
  return {};
}

void AddCostCommands(CLI::App& app, Action& chosen) {
  CLI::App& group = AddGroup(app, "cost", "cost engine: evaluation, scheduling, sizing, reports");
  // Shared with the callback, because the run starts after this function has returned and reads
  // what the parser stored here.
  const auto options = std::make_shared<CostRunOptions>();
  CLI::App& run = AddCommand(group, "run", "run the cost engine on a scenario and show its results", chosen,
                             [options] { return RunCost(*options); });
  AddProjectOption(run, options->project, "the project")->required();
  AddScenarioOption(run, options->scenario, "the scenario")->required();
  run.add_option("--deck", options->deck, "the plain card deck to run")
      ->type_name("FILE")
      ->transform(CallersPath())
      ->required();
  // These names have to match the branches of RunTask: a mode added only here would run as
  // scheduling.
  run.add_option("--mode", options->mode, "what to run")
      ->check(CLI::IsMember({"PROJ", "ITEM", "SCAN", "PL2S", "SCHED"}))
      ->capture_default_str();
  // Zero and negative values are refused, which leaves 0 free to mean that no limit was asked for.
  run.add_option("--timeout", options->timeout, "stop the program after this many seconds")
      ->type_name("SEC")
      ->transform(RealNumber(NumberSign::kPositive));
  // The remaining cost commands are added to the same group, so they appear beside "run" under
  // "cost".
  AddSizingCommands(group, chosen);
  AddComponentCostCommands(group, chosen);
  AddEvaluationCommands(group, chosen);
}

}  // namespace plhost
