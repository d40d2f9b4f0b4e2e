// The version upgrade of a scenario's project information file ("projinfo"):
// the simulators renamed since older builds recorded them.
#pragma once

namespace pl::upgrade {

// For a program build above 2000, "Input File Format" of "Project
// Information" in `dir`'s "projinfo" is renamed when it is exactly
// "Velorax" (now "Flowmar") or "Brondell's TRELIX" (now "Velora TRELIX").
// The result of that write; 0 when nothing was written.
int UpdateProjInfoFileToCurVer(unsigned long user_instance, const char* dir, const char* project,
                               const char* scenario, int program_build);

}  // namespace pl::upgrade
