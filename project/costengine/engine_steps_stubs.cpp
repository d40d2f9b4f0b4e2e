#include "project/costengine/app_tasks.h"

int CplAppTasks::CreateRawAndProductStreams(int, const char*) { return 1; }
int CplAppTasks::GetUnitBasis(char*, int) { return 0; }
int CplAppTasks::sim_unit_verify(int, const char*, const char*) { return 0; }
