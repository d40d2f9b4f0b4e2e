#include "project/objecttree/scenario_file_hooks.h"

namespace pl::objecttree {
namespace {

// Constant-initialised, so a session that sets its functions during static
// initialisation finds the table ready whatever the order of initialisation.
constinit ScenarioFileHooks g_scenario_file_hooks{};

}  // namespace

void SetScenarioFileHooks(const ScenarioFileHooks& hooks) { g_scenario_file_hooks = hooks; }

const ScenarioFileHooks& GetScenarioFileHooks() { return g_scenario_file_hooks; }

}  // namespace pl::objecttree
