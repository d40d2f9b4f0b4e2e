// The values of a configuration item: the facets of its slot.
#include <string>

#include "project/config/project_config.h"
#include "project/objecttree/object_files.h"

namespace {

namespace store = pl::objstore;

int FacetTypeOf(const store::SlotValue& value) {
  switch (value.kind) {
    case store::SlotKind::kNumber:
      return PL_FACET_REAL;
    case store::SlotKind::kList:
      return PL_FACET_LIST;
    case store::SlotKind::kText:
      break;
  }
  return PL_FACET_TEXT;
}

}  // namespace

bool CplProjectConfigItem::HoldsEntryValues() const { return !pl::objecttree::IsEmpty(SlotName()); }

int CplProjectConfigItem::Exists() {
  if (*Fn() == '\0' || *ObjectName() == '\0' || !HoldsEntryValues()) return 0;
  if (CplValueObject::ReadSlot(SlotName()).ok()) return 1;
  const auto facets = CplValueObject::ReadFacets(SlotName());
  return facets.ok() && !facets->empty() ? 1 : 0;
}

pl::Result<store::SlotValue> CplProjectConfigItem::ReadSlot(std::string_view slot) {
  if (!HoldsEntryValues()) return CplValueObject::ReadSlot(slot);
  auto facets = CplValueObject::ReadFacets(SlotName());
  if (!facets.ok()) return facets.status();
  for (store::Facet& facet : *facets) {
    if (facet.name == slot) return std::move(facet.value);
  }
  return store::Failure(store::LoadError::kNoSlot,
                        "no value '" + std::string(slot) + "' in the entry '" + SlotName() + "'");
}

pl::Status CplProjectConfigItem::WriteSlot(std::string_view slot, const store::SlotValue& value) {
  if (!HoldsEntryValues()) return CplValueObject::WriteSlot(slot, value);
  return CplValueObject::WriteFacet(SlotName(), store::Facet{std::string(slot), FacetTypeOf(value), value});
}

pl::Status CplProjectConfigItem::RemoveSlot(std::string_view slot) {
  if (!HoldsEntryValues()) return CplValueObject::RemoveSlot(slot);
  // An empty facet name would take every value of the entry.
  if (slot.empty()) return store::Failure(store::LoadError::kBadName, "a value name is missing");
  return CplValueObject::RemoveFacet(SlotName(), slot);
}

pl::Result<std::vector<store::NamedSlot>> CplProjectConfigItem::ReadSlots() {
  if (!HoldsEntryValues()) return CplValueObject::ReadSlots();
  auto facets = CplValueObject::ReadFacets(SlotName());
  if (!facets.ok()) return facets.status();
  std::vector<store::NamedSlot> values;
  for (store::Facet& facet : *facets) values.push_back(store::NamedSlot{std::move(facet.name), std::move(facet.value)});
  return values;
}
