#include "project/objecttree/project_session_hooks.h"

namespace pl::objecttree {
namespace {

// Constant-initialised, so a session that sets its functions during static
// initialisation finds the table ready whatever the order of initialisation.
constinit ProjectSessionHooks g_hooks{};

}  // namespace

void SetProjectSessionHooks(const ProjectSessionHooks& hooks) { g_hooks = hooks; }

int CopyScenarioIntoCache(const char* project, const char* scenario) {
  return g_hooks.copy_into_cache != nullptr ? g_hooks.copy_into_cache(project, scenario) : 0;
}

int CreateScenarioFromTemplate(CplProject& project) {
  return g_hooks.create_scenario != nullptr ? g_hooks.create_scenario(project) : 0;
}

}  // namespace pl::objecttree
