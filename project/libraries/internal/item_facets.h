// Facets of a library item's slots, set by kind: texts ("Display Name",
// "Units", "Control"), lists ("Scroll Val"), numbers without units ("Min",
// "Max") and integers of a facet type ("Read Only", "Hidden" and "Editable"
// type 4, "Slot Type" type 6).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/facet.h"
#include "platform/base/value_object.h"

namespace pl::libraries {

inline int SetFacetValue(CplValueObject& item, const char* slot, const char* facet, objstore::SlotValue value,
                         int type, int flag = 0) {
  CplFacet made(objstore::Facet{facet, type, std::move(value)});
  return item.SetFacet(slot, facet, made, flag);
}

inline int SetTextFacet(CplValueObject& item, const char* slot, const char* facet, const std::string& text,
                        int flag = 0) {
  return SetFacetValue(item, slot, facet, objstore::SlotValue::Text(text), PL_FACET_TEXT, flag);
}

inline int SetListFacet(CplValueObject& item, const char* slot, const char* facet, std::vector<std::string> list) {
  return SetFacetValue(item, slot, facet, objstore::SlotValue::List(std::move(list)), PL_FACET_LIST);
}

inline int SetNumberFacet(CplValueObject& item, const char* slot, const char* facet, double number) {
  return SetFacetValue(item, slot, facet, objstore::SlotValue::Number(number), PL_FACET_REAL);
}

inline int SetIntegerFacet(CplValueObject& item, const char* slot, const char* facet, int value, int type) {
  return SetFacetValue(item, slot, facet, objstore::SlotValue::Number(value), type);
}

}  // namespace pl::libraries
