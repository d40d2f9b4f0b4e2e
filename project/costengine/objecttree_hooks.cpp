// The cost-engine tasks' side of the object tree's hooks: a simulation
// stream is committed by classifying its fluid, and the project accessor's
// evaluation, post-cost and data-share members hand their work over; set
// once the tasks are linked in.
#include "project/costengine/app_tasks.h"
#include "project/costengine/project_cost_work.h"
#include "project/objecttree/project_cost_hooks.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

const bool kHooksSet = [] {
  pl::objecttree::SetCostEngineHooks({.classify_fluid = &CplAppTasks::ClassifyFluid});
  using pl::costengine::ProjectCostWork;
  pl::objecttree::SetProjectCostHooks({
      .evaluate = &ProjectCostWork::Evaluate,
      .evaluate_items = &ProjectCostWork::EvaluateItems,
      .scan = &ProjectCostWork::Scan,
      .scan_pid_size = &ProjectCostWork::ScanPIDSize,
      .schedule = &ProjectCostWork::Schedule,
      .evaluate_operating_costs = &ProjectCostWork::EvaluateOperatingCosts,
      .evaluate_investment_analysis = &ProjectCostWork::EvaluateInvestmentAnalysis,
      .clear_cost_files = &ProjectCostWork::clearCostFiles,
      .do_post_cost_updates = &ProjectCostWork::doPostCostUpdates,
      .do_post_cost_updates_qjx = &ProjectCostWork::doPostCostUpdatesQJX,
      .calculate_utilities_usage = &ProjectCostWork::calculateUtilitiesUsage,
      .add_utilities_to_data_share = &ProjectCostWork::AddUtilitiesToVeloraDataShare,
      .init_data_in_data_share = &ProjectCostWork::InitDataInVeloraDataShare,
      .update_investment_metrics_to_data_share = &ProjectCostWork::UpdateInvestmentMetricsToDataShare,
  });
  return true;
}();

}  // namespace

// Named by pl_costengine's link option, so that every program linking the
// cost-engine tasks links this file and sets the hooks.
extern "C" const bool* const plCostEngineObjectTreeHooksSet = &kHooksSet;
