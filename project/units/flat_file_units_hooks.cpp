// The units' side of what the flat files ask of them: the conversions of a
// bulk's slots and the currency-unit slot of a cost slot, set once the units
// are linked in.
#include "project/flatfiles/project_units_hooks.h"
#include "project/units/cost_slots.h"
#include "project/units/units_lists.h"

namespace {

const bool kFlatFileUnitsSet = [] {
  pl::flatfiles::SetProjectUnitsHooks({&pl::project_units::GetValuesInBaseUOM, &pl::project_units::SetValuesInUOM,
                                       &pl::project_units::GetProcUnitSlot});
  return true;
}();

}  // namespace

// Named by pl_project_units' link option, so that every program linking the
// units links this file and sets the functions.
extern "C" const bool* const plFlatFileUnitsSet = &kFlatFileUnitsSet;
