// What the upgrade asks of the project sessions, which stand above it:
// applying a library configuration file to the cached scenario, as a
// scenario without its currency list gets one, and keeping a copy of the
// scenario beside it while the upgrade changes it in place. The sessions
// set the functions when they are linked in; until then no file is applied
// and no copy can be kept.
#pragma once

#include <memory>
#include <string>

#include "platform/status.h"

namespace pl::upgrade {

// The sessions' plSetProjectConfig.
using ConfigFileApplier = int (*)(const char* project, const char* scenario, const char* file_name, int config_class,
                                  int* pipe_spec_check);

void SetConfigFileApplier(ConfigFileApplier applier);

// The function's answer; 0 when none is set.
int ApplyConfigFile(const char* project, const char* scenario, const char* file_name, int config_class);

// A whole copy of a scenario kept beside it while the scenario changes in
// place. Destroyed without Discard, it is put back in place of the changed
// scenario: the object files of this process there are closed first, and
// the current directory, when it was the scenario's, is set to it again.
// A process killed meanwhile leaves it for PutBackLeftCopy.
class ScenarioCopy {
 public:
  virtual ~ScenarioCopy() = default;
  // The change is whole on disk: the copy goes.
  virtual void Discard() = 0;
};

struct ScenarioCopies {
  // A copy of the scenario directory `dir`, kept beside it.
  Result<std::unique_ptr<ScenarioCopy>> (*keep)(const std::string& dir) = nullptr;
  // Puts back, in place of the scenario directory `dir`, a copy that a
  // process killed while it changed the scenario left; whether it did.
  bool (*put_back_left)(const std::string& dir) = nullptr;
};

void SetScenarioCopies(const ScenarioCopies& copies);

// The sessions' functions; without them no copy is kept (a failure) and
// none is left to put back.
Result<std::unique_ptr<ScenarioCopy>> KeepScenarioCopy(const std::string& dir);
bool PutBackLeftCopy(const std::string& dir);

}  // namespace pl::upgrade
