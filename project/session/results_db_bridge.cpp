/*
 * Passes attach and change-state calls on to the results manager and keeps the last attach's
 * answer in one process-wide flag.
 */
#include "project/session/results_db_bridge.h"

#include "platform/resultsdb/results_manager.h"

namespace {
bool g_results_db_attached = false;
}  // namespace

bool AttachResultsDb(const char* project, const char* scenario) {
  // Returns before the flag is touched, so an earlier answer stays.
  if (!CreateDbManager(project, scenario)) return false;
  g_results_db_attached = ManagerAttachDb();
  return g_results_db_attached;
}

int CheckResultsDbChangeState(const char* code) { return ManagerCheckChangeState(code); }

bool IsResultsDbAttached() { return g_results_db_attached; }
