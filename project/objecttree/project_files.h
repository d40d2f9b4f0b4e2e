// The first object files of a project and of a simulation case, objects
// confirmed in a file, and new project and simulation-case accessors (the
// caller's; null when they cannot be opened), as the facade's members of the
// same names give them. The members hand over to these.
#pragma once

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "project/core/pl_types.h"

class CplProject;
class CplSimCase;

namespace pl::objecttree {

int ConfirmObject(const char* file, const char* object);
int CreateProjFile(const char* path);
int CreateSimCase(const char* project, const char* scenario, PL_SIMULATOR_TYPE type);
CplProject* InstantiateProject(unsigned long user_instance, const char* project, const char* scenario);
CplSimCase* InstantiateSimCase(unsigned long user_instance, const char* project, const char* scenario,
                               const char* case_name);

}  // namespace pl::objecttree
