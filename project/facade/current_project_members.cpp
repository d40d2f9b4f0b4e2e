// The facade's members for the current project, scenario and archive
// location, whose work is done in project/core/: each hands its arguments
// over as they are.
#include "project/core/current_project.h"
#include "project/facade/cpl_ovr_lib.h"

int CplOVRLib::SetCurrentProjectScenario(const char* project, const char* scenario) {
  return pl::facade::SetCurrentProjectScenario(project, scenario);
}

int CplOVRLib::SetCurrentProjectScenario(const char* lock_list_file) {
  return pl::facade::SetCurrentProjectScenario(lock_list_file);
}

int CplOVRLib::GetCurrentProjectScenario(char* project, char* scenario) {
  return pl::facade::GetCurrentProjectScenario(project, scenario);
}

int CplOVRLib::SetCurrentProjectLocation(const char* path) { return pl::facade::SetCurrentProjectLocation(path); }

int CplOVRLib::GetCurrentProjectLocation(char* path) { return pl::facade::GetCurrentProjectLocation(path); }
