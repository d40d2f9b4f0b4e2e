// What the project accessor (CplProject) asks of the cost-engine tasks, which
// stand above the object tree: the work of its members that run the external
// engines on the project (evaluation, scans, schedule, the configuration
// commits of the operating costs and investment analysis), the post-cost
// updates and the evaluation's figures carried into the data share. The
// tasks set the functions when they are linked in; until then no step is
// taken and each answers 0.
#pragma once

#include "project/core/pl_types.h"

class CplProject;
class CStrList;

namespace pl::objecttree {

// The work of CplProject's members of the same names.
struct ProjectCostHooks {
  int (*evaluate)(CplProject& project, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                  int* third) = nullptr;
  int (*evaluate_items)(CplProject& project, const char* cards, const char* work_name, PL_SPECS_TYPE type, int* first,
                        int* second, int* third) = nullptr;
  int (*scan)(CplProject& project, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
              int* third) = nullptr;
  int (*scan_pid_size)(CplProject& project, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                       int* third) = nullptr;
  int (*schedule)(CplProject& project, const char* work_name) = nullptr;
  int (*evaluate_operating_costs)(CplProject& project) = nullptr;
  int (*evaluate_investment_analysis)(CplProject& project) = nullptr;
  void (*clear_cost_files)(CplProject& project) = nullptr;
  int (*do_post_cost_updates)(CplProject& project, const char* work_name) = nullptr;
  int (*do_post_cost_updates_qjx)(CplProject& project) = nullptr;
  int (*calculate_utilities_usage)(CplProject& project, CStrList& names, CStrList& values) = nullptr;
  void (*add_utilities_to_data_share)(CplProject& project) = nullptr;
  void (*init_data_in_data_share)(CplProject& project) = nullptr;
  void (*update_investment_metrics_to_data_share)(CplProject& project) = nullptr;
};

// Takes the tasks' functions; a null function leaves its step undone.
void SetProjectCostHooks(const ProjectCostHooks& hooks);

}  // namespace pl::objecttree
