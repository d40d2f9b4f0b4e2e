/*
 * Renames a slot by storing its value under the new name and deleting the old one; facets live in
 * a slot of their own, so the same step moves them too. The value goes first because
 * FacetMove::kAfterValue decides by its outcome.
 */
#include "project/core/slot_move.h"

#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"

namespace pl::core {
namespace {

// Stores the value of `from` under `to` and deletes `from` once stored.
bool MoveValue(CplValueObject& object, const char* from, const char* to) {
  CplSlot value;
  if (object.GetValue(from, value) == 0 || object.SetValue(to, value, 0) == 0) return false;
  object.DeleteAttribute(from);
  return true;
}

}  // namespace

SlotMove MoveSlot(CplValueObject& object, const char* from, const char* to, FacetMove facets) {
  SlotMove moved;
  if (from == nullptr || to == nullptr || *from == '\0' || *to == '\0') return moved;
  moved.value_written = MoveValue(object, from, to);
  if (facets == FacetMove::kAfterValue && !moved.value_written) return moved;
  // Asked about `from` although its value may just have been deleted: facets can outlast the value
  // slot.
  if (object.HasFacets(from) == 0) return moved;
  CplString from_facets;
  CplString to_facets;
  if (object.GetSlotFacetName(from, from_facets) == 0 || object.GetSlotFacetName(to, to_facets) == 0) return moved;
  moved.facets_written = MoveValue(object, from_facets, to_facets);
  return moved;
}

}  // namespace pl::core
