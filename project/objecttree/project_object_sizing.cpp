// A component's sizing steps, each one request to the property library's
// sizing on the work object "ovrcomp".
#include <string>

#include "platform/proplib/proplib.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/sim_case.h"

namespace {

int SizingRequest(CplProjectObject& component, const char* task) {
  if (component.IsValid() == 0) return 0;
  CplProject project(component.UserInstance(), component.ProjectName(), component.ScenarioName(), 0, nullptr, nullptr,
                     0);
  if (project.IsValid() == 0) return 0;
  CplSimCase sim_case(component.UserInstance(), "proc", component.ProjectName(), component.ScenarioName(), 0,
                      PL_SIMULATOR_B);
  return pxlhxst_ovr(0, "ovrcomp", "ZYR10000", task, component.ObjectName(), nullptr, &project,
                     sim_case.IsValid() != 0 ? &sim_case : nullptr);
}

}  // namespace

int CplProjectObject::Size(int /*flag*/) { return SizingRequest(*this, "size"); }
int CplProjectObject::ReSize(int /*flag*/) { return SizingRequest(*this, "resize"); }
int CplProjectObject::PreSizer() { return SizingRequest(*this, "presize"); }
int CplProjectObject::PreSizer_for_Resize() { return SizingRequest(*this, "presize-resize"); }
int CplProjectObject::PostSizer() { return SizingRequest(*this, "postsize"); }
