/*
 * Costs or sizes a single component of a scenario and prints what came of it. Both actions take
 * the same path: open a Session, open the scenario as a project, find the component in it by
 * object name, run the operation, then print the result and one slot of the component. Each step
 * depends on the one before and ends the command with 1 when it fails. The final exit status is
 * worked out from the operation's result by ExitForResult.
 */
#include "tools/plhost/component_cost_commands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "tools/plhost/cost_commands.h"
#include "tools/plhost/module_session.h"
#include "tools/plhost/sizing_commands.h"

namespace plhost {
namespace {

constexpr const char* kEvaluateItemCommand = "cost evaluate-item";
constexpr const char* kSizeCommand = "cost size";
constexpr const char* kRunName = "HOSTITEM.tmp";

// Serves both commands, each with an instance of its own; `resize` is bound to a flag only for the
// size command and stays false for the other.
struct ComponentCostOptions {
  std::string project;
  std::string scenario;
  std::string component;
  bool resize = false;
};

// The locals are destroyed in reverse order, the item before its project and the project before
// the session, so keep their declarations in this order.
int EvaluateItem(const ComponentCostOptions& options) {
  Session session(kEvaluateItemCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const std::unique_ptr<CplProject> project = OpenScenario(kEvaluateItemCommand, options.project, options.scenario);
  if (!project) return 1;
  const std::unique_ptr<CplProjectObject> item = OpenComponent(kEvaluateItemCommand, *project, options.component);
  if (!item) return 1;
  int counts[3] = {0, 0, 0};
  const int result = item->Evaluate(kRunName, static_cast<PL_SPECS_TYPE>(4), &counts[0], &counts[1], &counts[2]);
  // Printed before the result is turned into an exit status, so a failed evaluation still shows
  // its result, counts and direct costs.
  std::printf("result %d\ncounts %d %d %d\n", result, counts[0], counts[1], counts[2]);
  std::printf("item \"%s\": DIRECT COSTS \"%s\"\n", item->ObjectName(), ShownSlot(*item, "DIRECT COSTS").c_str());
  return ExitForResult(kEvaluateItemCommand, result);
}

int SizeComponent(const ComponentCostOptions& options) {
  Session session(kSizeCommand, options.project, options.scenario);
  if (!session.ready()) return 1;
  const std::unique_ptr<CplProject> project = OpenScenario(kSizeCommand, options.project, options.scenario);
  if (!project) return 1;
  const std::unique_ptr<CplProjectObject> component = OpenComponent(kSizeCommand, *project, options.component);
  if (!component) return 1;
  // Both calls give a result of the same kind, so the printing and the exit status below are
  // shared.
  const int result = options.resize ? component->ReSize(0) : component->Size(0);
  std::printf("result %d\n", result);
  std::printf("component \"%s\": Sizing Note(s) \"%s\"\n", component->ObjectName(),
              ShownSlot(*component, "Sizing Note(s)").c_str());
  return ExitForResult(kSizeCommand, result);
}

}  // namespace

void AddComponentCostCommands(CLI::App& group, Action& chosen) {
  const auto evaluate = std::make_shared<ComponentCostOptions>();
  CLI::App& item = AddCommand(group, "evaluate-item", "cost one component alone and show its direct costs", chosen,
                              [evaluate] { return EvaluateItem(*evaluate); });
  AddProjectOption(item, evaluate->project, "the project")->required();
  AddScenarioOption(item, evaluate->scenario, "the scenario")->required();
  item.add_option("--item", evaluate->component, "the component's object name")->type_name("NAME")->required();

  // A second instance, so that the two commands never bind their options to the same storage. The
  // lambda's copy of the pointer keeps it alive after this function returns, when parsing writes
  // to it and the action reads it.
  const auto size = std::make_shared<ComponentCostOptions>();
  CLI::App& sizing = AddCommand(group, "size", "size one component by the property library", chosen,
                                [size] { return SizeComponent(*size); });
  AddProjectOption(sizing, size->project, "the project")->required();
  AddScenarioOption(sizing, size->scenario, "the scenario")->required();
  sizing.add_option("--component", size->component, "the component's object name")->type_name("COMPONENT")->required();
  sizing.add_flag("--resize", size->resize, "size again, first dropping the slots the sizer filter names");
}

}  // namespace plhost
