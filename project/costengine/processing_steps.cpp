/*
 * Gives fixed answers for these CplAppTasks steps: the arguments are ignored, no file or list is
 * touched and no state is kept. In doPostCostUpdates the raw materials and products steps
 * therefore both give 1, and the calls that name the work file leave it as it was.
 */
#include "project/costengine/app_tasks.h"

int CplAppTasks::ProcessRawMaterials(CplProject*, const char*, CplSimCase*) { return 1; }
int CplAppTasks::ProcessProducts(CplProject*, const char*, CplSimCase*) { return 1; }
int CplAppTasks::ProcessUtilities(CplProject*, const char*, CplSimCase*) { return 1; }
int CplAppTasks::ProcessStandardBasis(unsigned long, const char*, const char*, int, int) { return 1; }
int CplAppTasks::ProcessDesignCriteria(unsigned long, const char*, const char*, const char*) { return 1; }
int CplAppTasks::ProcessOperatingCosts(unsigned long, const char*) { return 1; }
int CplAppTasks::ProcessInvestmentAnalysis(unsigned long, const char*) { return 1; }
int CplAppTasks::AppendInterimCostReport(const char*, const char*, const char*) { return 0; }
int CplAppTasks::AppendSimInfoToInterimCostReport(const char*, const char*) { return 0; }
int CplAppTasks::AppendCostDatesToInterimCostReport(const char*, const char*, const char*) { return 0; }
int CplAppTasks::AddListToFile(const char*, CStrList&, CStrList&) { return 0; }
int CplAppTasks::CreateRawAndProductStreams(int, const char*) { return 1; }
// Nothing is written to the buffer, so a caller that reads it afterwards must have set it
// beforehand.
int CplAppTasks::GetUnitBasis(char*, int) { return 0; }
int CplAppTasks::sim_unit_verify(int, const char*, const char*) { return 0; }
int CplAppTasks::CheckLockFileForCrash(const char*, const char*) { return 1; }
