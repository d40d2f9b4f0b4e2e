// The facade's project-file members, whose work is done in
// project/objecttree/: each hands its arguments over as they are.
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/project_files.h"

// The answer comes back unchanged; the bulk file test expects 1 for a component confirmed in a
// newly initialized "PROJNBG".
int CplOVRLib::ConfirmObject(const char* file, const char* object) {
  return pl::objecttree::ConfirmObject(file, object);
}
int CplOVRLib::CreateProjFile(const char* path) { return pl::objecttree::CreateProjFile(path); }
// Project and scenario are both plain texts, so a swapped pair would still compile; keep the
// order.
int CplOVRLib::CreateSimCase(const char* project, const char* scenario, PL_SIMULATOR_TYPE type) {
  return pl::objecttree::CreateSimCase(project, scenario, type);
}
// The pointer is returned without a test, so a null answer reaches the caller as null.
CplProject* CplOVRLib::InstantiateProject(unsigned long user_instance, const char* project, const char* scenario) {
  return pl::objecttree::InstantiateProject(user_instance, project, scenario);
}
CplSimCase* CplOVRLib::InstantiateSimCase(unsigned long user_instance, const char* project, const char* scenario,
                                          const char* case_name) {
  return pl::objecttree::InstantiateSimCase(user_instance, project, scenario, case_name);
}
