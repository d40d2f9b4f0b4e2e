// The cost engine's side of the configuration's hooks: a committed standard
// basis, design criteria, operating costs, investment analysis and stream
// configuration are processed through these functions.
#include "project/config/config_hooks.h"
#include "project/costengine/app_tasks.h"

namespace {

const bool kConfigProcessingSet = [] {
  pl::config::SetEngineProcessing({
      .standard_basis = &CplAppTasks::ProcessStandardBasis,
      .design_criteria = &CplAppTasks::ProcessDesignCriteria,
      .operating_costs = &CplAppTasks::ProcessOperatingCosts,
      .investment_analysis = &CplAppTasks::ProcessInvestmentAnalysis,
      .raw_materials = &CplAppTasks::ProcessRawMaterials,
      .products = &CplAppTasks::ProcessProducts,
      .utilities = &CplAppTasks::ProcessUtilities,
  });
  return true;
}();

}  // namespace

// Named by pl_costengine's link option, so that every program linking the
// cost engine links this file and sets the functions.
extern "C" const bool* const plCostEngineConfigHooksSet = &kConfigProcessingSet;
