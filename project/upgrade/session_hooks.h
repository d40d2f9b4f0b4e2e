// What the upgrade asks of the project sessions, which stand above it:
// applying a library configuration file to the cached scenario, as a
// scenario without its currency list gets one. The sessions set the
// function when they are linked in; until then no file is applied.
#pragma once

namespace pl::upgrade {

// The sessions' plSetProjectConfig.
using ConfigFileApplier = int (*)(const char* project, const char* scenario, const char* file_name, int config_class,
                                  int* pipe_spec_check);

void SetConfigFileApplier(ConfigFileApplier applier);

// The function's answer; 0 when none is set.
int ApplyConfigFile(const char* project, const char* scenario, const char* file_name, int config_class);

}  // namespace pl::upgrade
