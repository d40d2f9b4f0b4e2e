// The facade's simulation-support members, whose work is done in
// project/objecttree/: each hands its arguments over as they are.
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/simulation_support.h"

int CplOVRLib::CheckSimUnitsSpecs(const char* project, const char* scenario) {
  return pl::objecttree::CheckSimUnitsSpecs(project, scenario);
}
// The test passes the bare name "newmap" while the scenario's directory is the current one.
int CplOVRLib::ProcessCustomMappings(unsigned long user_instance, const char* new_file) {
  return pl::objecttree::ProcessCustomMappings(user_instance, new_file);
}
// Can answer null: the tests expect it for a null object.
CplTemplate* CplOVRLib::GetTemplateFile(CplValueObject* object, int flag, const char* international_file) {
  return pl::objecttree::GetTemplateFile(object, flag, international_file);
}
// The parameter named unused is still handed on, and it must keep its place among the other texts.
int CplOVRLib::SizeComponent(const char* sizing_file, const char* project, const char* scenario,
                             unsigned long user_instance, const char* unused, HWND window, int mode) {
  return pl::objecttree::SizeComponent(sizing_file, project, scenario, user_instance, unused, window, mode);
}
