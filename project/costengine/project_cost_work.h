// The cost-engine tasks' work of the project accessor's members of the same
// names (the accessor hands it over through its cost table). A friend of
// CplProject, so the work reaches the accessor's own steps.
#pragma once

#include "project/core/pl_types.h"

class CplProject;
class CStrList;

namespace pl::costengine {

class ProjectCostWork {
 public:
  // Evaluation, scans and schedule (project_evaluation.cpp).
  static int Evaluate(CplProject& project, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                      int* third);
  static int EvaluateItems(CplProject& project, const char* cards, const char* work_name, PL_SPECS_TYPE type,
                           int* first, int* second, int* third);
  static int Scan(CplProject& project, const char* work_name, PL_SPECS_TYPE type, int* first, int* second, int* third);
  static int ScanPIDSize(CplProject& project, const char* work_name, PL_SPECS_TYPE type, int* first, int* second,
                         int* third);
  static int Schedule(CplProject& project, const char* work_name);
  static int EvaluateOperatingCosts(CplProject& project);
  static int EvaluateInvestmentAnalysis(CplProject& project);
  static void clearCostFiles(CplProject& project);

  // After a successful evaluation (post_cost_updates.cpp).
  static int doPostCostUpdates(CplProject& project, const char* work_name);
  static int doPostCostUpdatesQJX(CplProject& project);
  static int calculateUtilitiesUsage(CplProject& project, CStrList& names, CStrList& values);

  // The evaluation's figures in the data share (data_share_metrics.cpp).
  static void AddUtilitiesToVeloraDataShare(CplProject& project);
  static void InitDataInVeloraDataShare(CplProject& project);
  static void UpdateInvestmentMetricsToDataShare(CplProject& project);
};

}  // namespace pl::costengine
