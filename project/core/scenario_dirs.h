// Inside the project layer: a scenario's directory built, tested, entered
// and copied into the cache, and the installation's simulator folders, in
// the forms the facade's members of the same names give (texts into caller
// buffers of 512 bytes, 256 for a folder name). The members hand over to
// these.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

namespace pl::facade {

int GetProjectDir(const char* project, char* dir, int templ, char* scenario, int archive);
int ProjectExists(const char* project, int templ, const char* scenario, int archive);
int ToProjectDir(const char* project, const char* scenario, int archive, int templ);
int CopyProject(const char* from_project, const char* to_project, int templ, char* from_scenario, char* to_scenario,
                int archive);
int IsOVRInstalled();
int GetSimSubDir(PL_SIMULATOR_TYPE type, char* dir);

}  // namespace pl::facade
