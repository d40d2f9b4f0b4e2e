// The entries of an item set and the values of a configuration item, kept
// in the set's object: the entries slot lists the entries, and each entry's
// values are the facets of its own slot.
#include <memory>
#include <string>

#include "platform/lists/cpl_string.h"
#include "platform/objstore/text_form.h"
#include "project/config/project_config.h"
#include "project/objecttree/object_files.h"

namespace {

namespace store = pl::objstore;

constexpr const char* kEntriesSlot = "__$$__CFG_ENTRIES_SLOTS_";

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

bool SameName(const std::string& a, const char* b) { return CplString(a.c_str()).Compare(b, 1) == 0; }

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

std::vector<CplProjectConfigItemSet::ListedEntry> CplProjectConfigItemSet::ListedEntries() {
  std::vector<ListedEntry> entries;
  if (IsValid() == 0) return entries;
  const auto facets = ReadFacets(kEntriesSlot);
  if (!facets.ok()) return entries;
  for (const store::Facet& facet : *facets) {
    if (facet.name.empty()) continue;
    entries.push_back(ListedEntry{facet.name, store::TextForm(facet.value)});
  }
  return entries;
}

int CplProjectConfigItemSet::GetEntries(CStrList& names) {
  const std::vector<ListedEntry> entries = ListedEntries();
  for (const ListedEntry& entry : entries) names.Append(entry.name.c_str());
  return entries.empty() ? 0 : 1;
}

std::string CplProjectConfigItemSet::EntrySlotName(const char* name) {
  if (pl::objecttree::IsEmpty(name)) return {};
  for (const ListedEntry& entry : ListedEntries()) {
    if (SameName(entry.name, name)) return entry.slot;
  }
  return {};
}

CplProjectConfigItem* CplProjectConfigItemSet::InstantiateEntry(const char* name) {
  const std::string slot = EntrySlotName(name);
  if (slot.empty()) return nullptr;
  return new CplProjectConfigItem(this, slot.c_str(), 0);
}
