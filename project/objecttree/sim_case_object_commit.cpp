// CplSimCaseObject::Commit: an object of a simulation case is committed by
// the steps that follow it, not by writing: a unit operation is whole when
// its model reads, and a stream is committed by classifying its fluid.
#include <memory>

#include "platform/base/slot.h"
#include "project/core/class_ids.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_files.h"
#include "project/objecttree/sim_case.h"
#include "project/objecttree/upper_part_hooks.h"

using pl::classes::kSimStreamClass;

int CplSimCaseObject::Commit() {
  if (IsValid() == 0) return 0;
  const std::unique_ptr<CplSimCase> sim_case(
      pl::objecttree::InstantiateSimCase(UserInstance(), ProjectName(), ScenarioName(), nullptr));
  const std::unique_ptr<CplProject> project(
      pl::objecttree::InstantiateProject(UserInstance(), ProjectName(), ScenarioName()));
  if (ClassId() == pl::classes::kProcessBlockClass) {
    CplSlot model;
    return GetValue("ITEM MODEL", model);
  }
  if (ClassId() == kSimStreamClass) return pl::objecttree::ClassifyFluid(sim_case.get(), project.get(), ObjectName());
  return 0;
}
