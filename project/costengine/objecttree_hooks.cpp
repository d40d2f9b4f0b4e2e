// The cost-engine tasks' side of the object tree's hooks: a simulation
// stream is committed by classifying its fluid, set once the tasks are
// linked in.
#include "project/costengine/app_tasks.h"
#include "project/objecttree/upper_part_hooks.h"

namespace {

const bool kHooksSet = [] {
  pl::objecttree::SetCostEngineHooks({.classify_fluid = &CplAppTasks::ClassifyFluid});
  return true;
}();

}  // namespace

// Named by pl_costengine's link option, so that every program linking the
// cost-engine tasks links this file and sets the hooks.
extern "C" const bool* const plCostEngineObjectTreeHooksSet = &kHooksSet;
