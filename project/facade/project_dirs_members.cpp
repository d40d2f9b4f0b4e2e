// The facade's directory members, whose work is done in project/core/: each
// hands its arguments over as they are.
#include "project/core/scenario_dirs.h"
#include "project/facade/cpl_ovr_lib.h"

// The flags are plain ints, so the compiler does not notice when `templ` and `archive` are
// exchanged; here `templ` comes first, with the scenario between them.
int CplOVRLib::GetProjectDir(const char* project, char* dir, int templ, char* scenario, int archive) {
  return pl::facade::GetProjectDir(project, dir, templ, scenario, archive);
}
int CplOVRLib::ProjectExists(const char* project, int templ, const char* scenario, int archive) {
  return pl::facade::ProjectExists(project, templ, scenario, archive);
}
// `archive` precedes `templ` in this member, unlike in ProjectExists and CopyProject. The order
// must match that of the function called, or a template request would silently go to the archive.
int CplOVRLib::ToProjectDir(const char* project, const char* scenario, int archive, int templ) {
  return pl::facade::ToProjectDir(project, scenario, archive, templ);
}
int CplOVRLib::CopyProject(const char* from_project, const char* to_project, int templ, char* from_scenario,
                           char* to_scenario, int archive) {
  return pl::facade::CopyProject(from_project, to_project, templ, from_scenario, to_scenario, archive);
}
int CplOVRLib::IsOVRInstalled() { return pl::facade::IsOVRInstalled(); }
int CplOVRLib::GetSimSubDir(PL_SIMULATOR_TYPE type, char* dir) { return pl::facade::GetSimSubDir(type, dir); }
