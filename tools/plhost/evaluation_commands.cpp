/*
 * Runs a whole project through evaluation, scan or scheduling and prints what the run answers. The
 * three commands share one options struct and one registration helper, and each begins with a
 * session and then the opened scenario, stopping with exit code 1 if either is not to be had.
 * Evaluation goes further than the others: it also prints the costs and saves the scenario to the
 * archive. The run's own result is turned into the exit code last.
 */
#include "tools/plhost/evaluation_commands.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/lists/str_list.h"
#include "platform/services/cpl_result.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "tools/plhost/cost_commands.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/number_options.h"
#include "tools/plhost/sizing_commands.h"

namespace plhost {
namespace {

constexpr const char* kEvaluateCommand = "cost evaluate";
constexpr const char* kScanCommand = "cost scan";
constexpr const char* kScheduleCommand = "cost schedule";

// Schedule reads only the names and the run's work name; the type has no effect there.
struct EvaluationOptions {
  std::string project;
  std::string scenario;
  std::string run = "HOSTEVAL.tmp";
  int type = 4;
};

// Prints the project's total from its results, then one line for each component that can be
// opened. Missing results are shown as "none" and do not stop the component lines, which are read
// from the components' own slots.
void PrintResults(CplProject& project) {
  char value[pl::services::kResultTextSize] = {};
  char units[pl::services::kResultTextSize] = {};
  char description[pl::services::kResultTextSize] = {};
  // The value is asked for only once the results have loaded, as the second call is skipped when
  // the first fails. The description is fetched because the call takes a buffer for it, but it is
  // not printed.
  if (project.LoadResults(nullptr) == 1 && project.GetResultValue("Total Direct Cost", value, units, description) == 1) {
    std::printf("project Total Direct Cost \"%s\" %s\n", value, units);
  } else {
    std::printf("project results: none\n");
  }
  // Reached on both branches, so the results are closed even when loading them failed or the total
  // was not found.
  project.CloseResults();
  CStrList components;
  project.GetEquipment(components, nullptr, 1);
  for (unsigned long i = 0; i < components.GetLength(); ++i) {
    CplProjectObject component(components.GetTextAt(i), pl::classes::kComponentClass, project, 0);
    // A name that does not open as a component is passed over, so fewer lines may be printed than
    // the list has entries.
    if (component.IsValid() == 0) continue;
    std::printf("component \"%s\": DIRECT COSTS \"%s\"\n", component.ObjectName(),
                ShownSlot(component, "DIRECT COSTS").c_str());
  }
}

// Costs are printed and the scenario is saved whatever the result, so a run that answers 0 is
// archived too. The output comes before the save, which means a failed save still leaves the
// result and costs on the screen.
int Evaluate(const EvaluationOptions& options) {
  Session session(kEvaluateCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const std::unique_ptr<CplProject> project = OpenScenario(kEvaluateCommand, options.project, options.scenario);
  if (!project) return 1;
  int counts[3] = {0, 0, 0};
  const int result = project->Evaluate(options.run.c_str(), Specs(options.type), &counts[0], &counts[1], &counts[2]);
  std::printf("result %d\ncounts %d %d %d\n", result, counts[0], counts[1], counts[2]);
  PrintResults(*project);
  // Any answer other than 1 counts as a failed save. The function then returns at once, so this
  // failure takes precedence over the run's result in the exit code.
  if (project->Save(nullptr, 0) != 1) return Fail(kEvaluateCommand, "the scenario could not be saved to the archive");
  std::printf("archived %s/%s\n", options.project.c_str(), options.scenario.c_str());
  return ExitForResult(kEvaluateCommand, result);
}

// Unlike Evaluate, this neither prints costs nor saves to the archive; the result and the three
// counts are its whole output.
int Scan(const EvaluationOptions& options) {
  Session session(kScanCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const std::unique_ptr<CplProject> project = OpenScenario(kScanCommand, options.project, options.scenario);
  if (!project) return 1;
  int counts[3] = {0, 0, 0};
  const int result = project->Scan(options.run.c_str(), Specs(options.type), &counts[0], &counts[1], &counts[2]);
  std::printf("result %d\ncounts %d %d %d\n", result, counts[0], counts[1], counts[2]);
  return ExitForResult(kScanCommand, result);
}

// The scheduling call takes no specs type and gives back no counts, so only the result is shown.
int Schedule(const EvaluationOptions& options) {
  Session session(kScheduleCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const std::unique_ptr<CplProject> project = OpenScenario(kScheduleCommand, options.project, options.scenario);
  if (!project) return 1;
  const int result = project->Schedule(options.run.c_str());
  std::printf("result %d\n", result);
  return ExitForResult(kScheduleCommand, result);
}

// Adds what the three commands have in common and returns the command, so that a caller can chain
// further options onto it. The callback holds its own copy of the shared pointer, which keeps the
// options alive until the run.
template <typename Run>
CLI::App& AddRunCommand(CLI::App& group, Action& chosen, const char* name, const char* description, Run run,
                        const std::shared_ptr<EvaluationOptions>& options) {
  CLI::App& command = AddCommand(group, name, description, chosen, [options, run] { return run(*options); });
  AddProjectOption(command, options->project, "the project")->required();
  AddScenarioOption(command, options->scenario, "the scenario")->required();
  command.add_option("--run", options->run, "the run's work name")->type_name("NAME")->capture_default_str();
  return command;
}

}  // namespace

void AddEvaluationCommands(CLI::App& group, Action& chosen) {
  // Each command gets a struct of its own, so options and defaults of one cannot reach another.
  // The type must be a whole number and then 1 or 4; 2, for example, is in range but refused.
  const auto evaluate = std::make_shared<EvaluationOptions>();
  AddRunCommand(group, chosen, "evaluate", "evaluate the whole project and show its costs", Evaluate, evaluate)
      .add_option("--type", evaluate->type, "the specs type of the deck")
      ->transform(WholeNumberIn(0, std::numeric_limits<int>::max()))
      ->check(CLI::IsMember({1, 4}))
      ->capture_default_str();
  const auto scan = std::make_shared<EvaluationOptions>();
  AddRunCommand(group, chosen, "scan", "scan the whole project's input", Scan, scan)
      .add_option("--type", scan->type, "the specs type of the deck")
      ->transform(WholeNumberIn(0, std::numeric_limits<int>::max()))
      ->check(CLI::IsMember({1, 4}))
      ->capture_default_str();
  // No --type is chained here, since Schedule would ignore it. The struct has no other owner in
  // this function and lives on through the copy in the callback.
  AddRunCommand(group, chosen, "schedule", "schedule the project", Schedule, std::make_shared<EvaluationOptions>());
}

}  // namespace plhost
