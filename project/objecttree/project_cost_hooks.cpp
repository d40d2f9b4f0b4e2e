// CplProject's members whose work the cost-engine tasks do: each hands its
// arguments to the function the tasks set and answers as it does.
#include "project/objecttree/project_cost_hooks.h"

#include "project/objecttree/cpl_project.h"

namespace pl::objecttree {
namespace {

// Constant-initialised, so tasks that set their functions during static
// initialisation find the table ready whatever the order of initialisation.
constinit ProjectCostHooks g_cost_hooks{};

}  // namespace

// The whole table is copied, so the caller's struct need not outlive the call. A later call
// replaces every entry, including those it leaves null: setting one function at a time would drop
// the others.
void SetProjectCostHooks(const ProjectCostHooks& hooks) { g_cost_hooks = hooks; }

}  // namespace pl::objecttree

using pl::objecttree::g_cost_hooks;

int CplProject::Evaluate(const char* work_name, PL_SPECS_TYPE type, int* first, int* second, int* third) {
  // The slot is read at each call, so functions set after the project object was made are found
  // too. With none set, first, second and third are left as the caller had them, and only the 0
  // tells that nothing was evaluated.
  const auto& hook = g_cost_hooks.evaluate;
  return hook != nullptr ? hook(*this, work_name, type, first, second, third) : 0;
}

int CplProject::EvaluateItems(const char* cards, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                              int* third) {
  // The cards go ahead of the work name, as in the hook's signature. Both are const char*, so the
  // compiler would not catch the two being swapped.
  const auto& hook = g_cost_hooks.evaluate_items;
  return hook != nullptr ? hook(*this, cards, work_name, type, first, second, third) : 0;
}

int CplProject::Scan(const char* work_name, PL_SPECS_TYPE type, int* first, int* second, int* third) {
  const auto& hook = g_cost_hooks.scan;
  return hook != nullptr ? hook(*this, work_name, type, first, second, third) : 0;
}

int CplProject::ScanPIDSize(const char* work_name, PL_SPECS_TYPE type, int* first, int* second, int* third) {
  const auto& hook = g_cost_hooks.scan_pid_size;
  return hook != nullptr ? hook(*this, work_name, type, first, second, third) : 0;
}

int CplProject::Schedule(const char* work_name) {
  const auto& hook = g_cost_hooks.schedule;
  return hook != nullptr ? hook(*this, work_name) : 0;
}

int CplProject::EvaluateOperatingCosts() {
  const auto& hook = g_cost_hooks.evaluate_operating_costs;
  return hook != nullptr ? hook(*this) : 0;
}

int CplProject::EvaluateInvestmentAnalysis() {
  const auto& hook = g_cost_hooks.evaluate_investment_analysis;
  return hook != nullptr ? hook(*this) : 0;
}

int CplProject::RelocateProject() { return 0; }

void CplProject::clearCostFiles() {
  // There is no answer to give here: with no function set the call does nothing, and the caller is
  // not told.
  const auto& hook = g_cost_hooks.clear_cost_files;
  if (hook != nullptr) hook(*this);
}

int CplProject::doPostCostUpdates(const char* work_name) {
  const auto& hook = g_cost_hooks.do_post_cost_updates;
  return hook != nullptr ? hook(*this, work_name) : 0;
}

int CplProject::doPostCostUpdatesQJX() {
  const auto& hook = g_cost_hooks.do_post_cost_updates_qjx;
  return hook != nullptr ? hook(*this) : 0;
}

int CplProject::calculateUtilitiesUsage(CStrList& names, CStrList& values) {
  // Both lists are handed on by reference. Without a function they keep whatever they held, so a
  // caller must go by the answer and not by what the lists contain.
  const auto& hook = g_cost_hooks.calculate_utilities_usage;
  return hook != nullptr ? hook(*this, names, values) : 0;
}

void CplProject::AddUtilitiesToVeloraDataShare() {
  const auto& hook = g_cost_hooks.add_utilities_to_data_share;
  if (hook != nullptr) hook(*this);
}

void CplProject::InitDataInVeloraDataShare() {
  const auto& hook = g_cost_hooks.init_data_in_data_share;
  if (hook != nullptr) hook(*this);
}

void CplProject::UpdateInvestmentMetricsToDataShare() {
  const auto& hook = g_cost_hooks.update_investment_metrics_to_data_share;
  if (hook != nullptr) hook(*this);
}
