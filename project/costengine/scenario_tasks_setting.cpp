// The cost-engine tasks' side of the archived scenario's tasks: set once the
// cost-engine tasks are linked in.
#include "project/costengine/app_tasks.h"
#include "project/session/scenario_tasks.h"

namespace {

const bool kTasksSet = [] {
  pl::session::SetScenarioTasks({&CplAppTasks::AddMainAreaLinks});
  return true;
}();

}  // namespace

// Named by pl_costengine's link option, so that every program linking the
// cost-engine tasks links this file and sets the tasks.
extern "C" const bool* const plScenarioTasksSet = &kTasksSet;
