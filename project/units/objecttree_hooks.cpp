// The units' side of the object tree's hooks: copies of components, streams
// and areas between projects convert their slots through these functions,
// set once the units are linked in.
#include "project/objecttree/upper_part_hooks.h"
#include "project/units/units_lists.h"

namespace {

const bool kHooksSet = [] {
  pl::objecttree::SetUnitConversionHooks({
      .values_in_base_units = &pl::project_units::GetValuesInBaseUOM,
      .values_in_base_units_with_inheritance = &pl::project_units::GetValuesInBaseUOMWithInheritance,
      .set_values_in_units = &pl::project_units::SetValuesInUOM,
      .area_values_in_base_units = &pl::project_units::GetAreaValuesInBaseUOM,
      .set_area_values_in_units = &pl::project_units::SetAreaValuesInUOM,
  });
  return true;
}();

}  // namespace

// Named by pl_project_units' link option, so that every program linking the
// units links this file and sets the hooks.
extern "C" const bool* const plUnitHooksSet = &kHooksSet;
