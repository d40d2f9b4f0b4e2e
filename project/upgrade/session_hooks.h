// What the upgrade asks of the project sessions, which stand above it:
// applying a library configuration file to the cached scenario, as a
// scenario without its currency list gets one, and a copy of the scenario
// that the upgrade changes and puts in place whole. The sessions set the
// functions when they are linked in; until then no file is applied and no
// copy can be made.
#pragma once

#include <memory>
#include <string>

#include "platform/status.h"
#include "project/core/scenario_write_guard.h"

namespace pl::upgrade {

// The sessions' plSetProjectConfig.
using ConfigFileApplier = int (*)(const char* project, const char* scenario, const char* file_name, int config_class,
                                  int* pipe_spec_check);

void SetConfigFileApplier(ConfigFileApplier applier);

// The function's answer; 0 when none is set.
int ApplyConfigFile(const char* project, const char* scenario, const char* file_name, int config_class);

// A scenario changed on a copy of it: while the stage lives, the scenario's
// cache directory is answered as the copy's (an accessor made meanwhile works
// on the copy), and PutInPlace exchanges the copy, its files committed, with
// the scenario's directory whole. Destroyed without that, the copy goes and
// the scenario is as it was; a process killed meanwhile leaves the scenario
// as it was too, and its copy for the next sweep of the project's directory.
class ScenarioStage {
 public:
  virtual ~ScenarioStage() = default;
  [[nodiscard]] virtual Status PutInPlace() = 0;
};

struct ScenarioCopies {
  // The stage of the cached scenario `scenario` of `project`, whose write
  // guard the caller holds for as long as the stage lives.
  Result<std::unique_ptr<ScenarioStage>> (*stage)(const char* project, const char* scenario,
                                                  pl::core::ScenarioWriteGuard& guard) = nullptr;
  // Puts back, in place of the scenario directory `dir`, a copy that a
  // process of an earlier build, killed while it changed the scenario in
  // place, set aside; whether it did.
  bool (*put_back_left)(const std::string& dir) = nullptr;
};

void SetScenarioCopies(const ScenarioCopies& copies);

// The sessions' functions; without them no stage can be made (a failure)
// and no copy is left to put back.
Result<std::unique_ptr<ScenarioStage>> StageScenario(const char* project, const char* scenario,
                                                     pl::core::ScenarioWriteGuard& guard);
bool PutBackLeftCopy(const std::string& dir);

}  // namespace pl::upgrade
