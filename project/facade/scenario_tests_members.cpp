// The facade's scenario tests, whose work is done in project/core/: each
// hands its arguments over as they are.
#include "project/core/scenario_tests.h"
#include "project/facade/cpl_ovr_lib.h"

int CplOVRLib::IsSimProject(const char* project, const char* scenario) {
  // The namespace must stay in the call: without it, the name would find this member first and the
  // function would call itself without end.
  return pl::facade::IsSimProject(project, scenario);
}
int CplOVRLib::IsSimCaseExploded(const char* project, const char* scenario) {
  return pl::facade::IsSimCaseExploded(project, scenario);
}
// Takes the same arguments as IsSimCaseExploded and gives the same type of answer, so the compiler
// cannot catch a call to the wrong one of the two.
int CplOVRLib::IsProjectExploded(const char* project, const char* scenario) {
  return pl::facade::IsProjectExploded(project, scenario);
}
int CplOVRLib::ExplodeProject(const char* project, const char* scenario) {
  return pl::facade::ExplodeProject(project, scenario);
}
int CplOVRLib::IsPipelineProject(const char* project, const char* scenario) {
  return pl::facade::IsPipelineProject(project, scenario);
}
int CplOVRLib::IsBulksSuppressed(const char* project, const char* scenario) {
  return pl::facade::IsBulksSuppressed(project, scenario);
}
int CplOVRLib::IsNoBulksOption(const char* project, const char* scenario) {
  return pl::facade::IsNoBulksOption(project, scenario);
}
int CplOVRLib::ExplodeSimCase(const char* project, const char* scenario) {
  return pl::facade::ExplodeSimCase(project, scenario);
}
