// Support of a project's simulation case, as the facade's members of the
// same names give it: the check of its units, the model map kept across a
// new map file, the template of a configuration object, and interactive
// sizing. The members hand over to these.
#pragma once

#include <string>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/ui/window.h"
#include "project/core/pl_types.h"

class CplTemplate;
class CplValueObject;

namespace pl::objecttree {

int CheckSimUnitsSpecs(const char* project, const char* scenario);
int ProcessCustomMappings(unsigned long user_instance, const char* new_file);
CplTemplate* GetTemplateFile(CplValueObject* object, int flag, const char* international_file);
// The sizing library's work file "ZYR10000" in a scenario's directory.
std::string SizingWorkFile(const char* scenario_dir);
// Sizes the work object `sizing_file` of the scenario's work file.
int SizeComponent(const char* sizing_file, const char* project, const char* scenario, unsigned long user_instance,
                  const char* unused, HWND window, int mode);

}  // namespace pl::objecttree
