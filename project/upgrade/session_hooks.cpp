#include "project/upgrade/session_hooks.h"

namespace pl::upgrade {
namespace {

// Constant-initialised, so the sessions, setting it during static
// initialisation, find it ready whatever the order of initialisation.
constinit ConfigFileApplier g_applier = nullptr;

}  // namespace

void SetConfigFileApplier(ConfigFileApplier applier) { g_applier = applier; }

int ApplyConfigFile(const char* project, const char* scenario, const char* file_name, int config_class) {
  return g_applier != nullptr ? g_applier(project, scenario, file_name, config_class, nullptr) : 0;
}

}  // namespace pl::upgrade
