// The internal unit identifiers of the units of measure: the number under
// which the cross-reference object "Standard Basis Units ID Cross Reference"
// keeps the unit in use for a kind of unit, by the "Unit Type ID" a
// template gives a user-defined unit slot.
#pragma once

namespace pl::config {

// The internal identifier of unit type `unit_type` (1-48); 0 for any other.
// Not monotonic: type 19 is 35 and 20 is 34, type 48 is 15.
int InternalUnitIdOf(int unit_type);

}  // namespace pl::config
