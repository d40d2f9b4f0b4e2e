// Inside the project layer: the process-wide current project, scenario and
// archive location, which the base library holds; the facade's members of
// the same names hand over to these.
#pragma once

namespace pl::facade {

// Sets the current project, and the scenario when one is given; 0 for a
// project or scenario that is not a valid name.
int SetCurrentProjectScenario(const char* project, const char* scenario);
// The project and scenario of the lock file named on the first line of a
// lock list (".../<project>/<scenario>/PROJECT.LCK"); 0 when the list cannot
// be read or the names are not valid.
int SetCurrentProjectScenario(const char* lock_list_file);
// The current project and scenario into 256-byte buffers (either may be
// null); a name that is not set leaves its buffer as it was. Always 1.
int GetCurrentProjectScenario(char* project, char* scenario);
// The archive location; 0 for an empty one or one of 512 bytes or more.
int SetCurrentProjectLocation(const char* path);
// The archive location into a 512-byte buffer; 0 when none is set.
int GetCurrentProjectLocation(char* path);

}  // namespace pl::facade
