/*
 * Keeps the functions that the sessions register and forwards the upgrade's calls to them. The
 * setters must run before a call that needs them. Until then the calls answer 0, a NotFound status
 * or false.
 */
#include "project/upgrade/session_hooks.h"

namespace pl::upgrade {
namespace {

// Constant-initialised, so the sessions, setting them during static
// initialisation, find them ready whatever the order of initialisation.
constinit ConfigFileApplier g_applier = nullptr;
constinit ScenarioCopies g_copies{};

}  // namespace

void SetConfigFileApplier(ConfigFileApplier applier) { g_applier = applier; }

int ApplyConfigFile(const char* project, const char* scenario, const char* file_name, int config_class) {
  // No pipe_spec_check is asked for on this path, hence the null last argument.
  return g_applier != nullptr ? g_applier(project, scenario, file_name, config_class, nullptr) : 0;
}

// Both pointers are replaced together, so a member left null in `copies` switches its function
// off.
void SetScenarioCopies(const ScenarioCopies& copies) { g_copies = copies; }

Result<std::unique_ptr<ScenarioStage>> StageScenario(const char* project, const char* scenario,
                                                     pl::core::ScenarioWriteGuard& guard) {
  if (g_copies.stage == nullptr) return Status::NotFound("no copy of a scenario can be made in this program");
  return g_copies.stage(project, scenario, guard);
}

bool PutBackLeftCopy(const std::string& dir) { return g_copies.put_back_left != nullptr && g_copies.put_back_left(dir); }

}  // namespace pl::upgrade
