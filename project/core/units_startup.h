// Inside the project layer: the start and stop of the units library and of
// the property library's design criteria, once per module life for the
// installation's property file and once per loaded project for a scenario's
// unit files ("ZYRUNTUN", "STD") and design-criteria file ("DESIGN"). The
// units of the last loaded project are the ones slot conversions use.
// init_design_criteria_library starts the design-criteria file as it is:
// bringing it up to the current version first is the caller's step.
#pragma once

#include <string>

int init_units_library(unsigned long user_instance);
int term_units_library();
int load_project_units(unsigned long user_instance, const char* project, const char* scenario);
int unload_project_units();
// The scenario's design-criteria file ("DESIGN" in its cache directory);
// empty when the project is unnamed or its directory cannot be built.
std::string design_criteria_file(const char* project, const char* scenario);
int init_design_criteria_library(unsigned long user_instance, const char* project, const char* scenario);
int term_design_criteria_library();
int is_design_criteria_library_initialized();
