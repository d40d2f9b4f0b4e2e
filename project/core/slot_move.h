// Moving a slot to a new name on a value object, as the version upgrades
// rename slots: the value first, then the slot's facets.
//
// The value: when the object holds `from` and storing its value under `to`
// succeeds, `from` is deleted. The facets: when `from` has facets, its facet
// slot (GetSlotFacetName) is moved to the facet slot of `to` the same way.
// By default the facets move whether or not the value did; with
// FacetMove::kAfterValue they move only after a successful value move (the
// order an equipment-model library item needs, whose old value slot is
// written again right after). A write that fails leaves the old slot.
#pragma once

class CplValueObject;

namespace pl::core {

enum class FacetMove { kAlways, kAfterValue };

struct SlotMove {
  bool value_written = false;
  bool facets_written = false;
  // A successful write marks the object changed.
  bool Changed() const { return value_written || facets_written; }
};

SlotMove MoveSlot(CplValueObject& object, const char* from, const char* to, FacetMove facets = FacetMove::kAlways);

}  // namespace pl::core
