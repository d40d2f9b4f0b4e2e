// CplInstallationBulk: the exchange of values with the user interface.
#include <memory>
#include <string>

#include "platform/base/facet.h"
#include "platform/lists/list2.h"
#include "platform/settings/registry.h"
#include "project/bulks/bulk_value_check.h"
#include "project/bulks/installation_bulk.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/linked_grid.h"
#include "project/core/whole_change.h"
#include "project/decks/set_value_cards.h"

namespace {

constexpr unsigned long kCivil = 7155;
constexpr const char* kRequirement = "CpCivilRequirement";
constexpr const char* kVolumetricModel = "CpCivilVolumetricModel";

std::string Value(const CStrList& names, const CStrList& values, const char* name) {
  const char* value = list2_get_slot_value(&names, &values, name);
  return value != nullptr ? value : "";
}

// Civil bulks keep their requirement and volumetric model alike: the
// products "QJX" and "Norquill" take the model from the requirement, any
// other the requirement from the model; without a product name both stay.
void AlignCivilValues(CStrList& names, CStrList& values, CStrList& facets) {
  for (const char* name : {kRequirement, kVolumetricModel}) {
    if (names.IsMember(name) != 0) continue;
    names.Append(name);
    values.Append("");
    facets.Append("");
  }
  const std::string requirement = Value(names, values, kRequirement);
  const std::string model = Value(names, values, kVolumetricModel);
  char product[256] = {};
  if (requirement == model || PlRegGetProductName(product, sizeof product) == 0) return;
  const CplString name(product);
  if (name.Compare("QJX", 1) == 0 || name.Compare("Norquill", 1) == 0) {
    list2_add_slot_value(&names, &values, kVolumetricModel, requirement.c_str());
  } else {
    list2_add_slot_value(&names, &values, kRequirement, model.c_str());
  }
}

void MarkListed(const CStrList& listed, const char* facet_name, CStrList& names, CStrList& facets) {
  for (const std::string& slot : listed.Texts()) {
    if (CplString(slot.c_str()).IsBlank() != 0 || names.IsMember(slot.c_str()) == 0) continue;
    CplString blob(Value(names, facets, slot.c_str()).c_str());
    CplFacet flag(1, PL_FACET_BOOL);
    if (CplGUILib::AddValueToFacetBlob(facet_name, blob, flag) != 0) {
      list2_add_slot_value(&names, &facets, slot.c_str(), blob.Text());
    }
  }
}

}  // namespace

void CplInstallationBulk::MarkDynamicSlots(CStrList& names, CStrList& facets) const {
  if (m_dynamicHiding == 0) return;
  MarkListed(m_slotsToHide, "Dynamic Hide", names, facets);
  MarkListed(m_slotsToReadOnly, "Dynamic Read Only", names, facets);
}

int CplInstallationBulk::SaveData(int count, CStrList& names, CStrList& values, CStrList& facets,
                                  CStrList* entry_names) {
  if (count != 1) return SaveColumns(count, names, values, facets, entry_names);
  if (ClassId() == kCivil) AlignCivilValues(names, values, facets);
  // A value its card would not read back is refused before anything is written.
  if (pl::decks::RefusedAsMisread(pl::bulks::BulkValuesMisread(*this, names, values, &facets), ObjectName())) return 0;
  return UnLoadAllSlots(names, values, facets, 0, 0);
}

int CplInstallationBulk::SaveColumns(int count, CStrList& names, CStrList& values, CStrList& facets,
                                     CStrList* entry_names) {
  // The columns and the set's cards are one change of the bulk file: killed
  // or failing half way, the save leaves every entry as it was.
  pl::core::WholeChange change(FnWithPath());
  if (!change.ok()) return 0;
  pl::core::LinkedGrid grid(names, values, facets);
  std::unique_ptr<CplInstallationBulkSet> set;
  if (count > 0) {
    CplInstallationBulkSet* parent = nullptr;
    if (getParentSetObject(parent) != 0) set.reset(parent);
  }
  if (!set) return 0;
  // A column holding a value its entry's cards would not read back is
  // refused before any column is written.
  if (pl::decks::RefusedAsMisread(pl::bulks::NewBulkEntriesValuesMisread(*set, grid, count), ObjectName())) return 0;
  int result = 0;
  std::string column_name;
  for (int i = 0; i < count; ++i) {
    pl::core::LinkedGrid::Column column;
    if (!grid.Get(i, column)) continue;
    if (entry_names != nullptr && entry_names->GetLength() > 0) {
      const char* name = entry_names->GetTextAt(static_cast<unsigned long>(i));
      if (name != nullptr) column_name = name;
    }
    std::string own_name;
    if (set->getEntryName(SlotName(), own_name) == 0 ||
        CplString(own_name.c_str()).Compare(column_name.c_str(), 1) != 0) {
      const std::unique_ptr<CplInstallationBulk> entry(set->InstantiateEntry(column_name.c_str()));
      if (entry && entry->IsValid() != 0) {
        result = entry->UnLoadAllSlots(column.names, column.values, column.third, 0, 0);
        if (!ColumnCommitted(result, *entry)) return 0;
      }
    } else {
      result = UnLoadAllSlots(column.names, column.values, column.third, 0, 0);
      if (!ColumnCommitted(result, *this)) return 0;
    }
  }
  if (set && result != 0) set->Commit();
  return change.Keep().ok() ? result : 0;
}

bool CplInstallationBulk::ColumnCommitted(int written, CplInstallationBulk& entry) {
  // Cards the entry cannot write leave its values saved; values it cannot
  // write fail the save.
  int cards = 0;
  return written != 0 && entry.CommitValuesAndCards(cards) != 0;
}

int CplInstallationBulk::GetData(int& count, CStrList& names, CStrList& values, CStrList& facets,
                                 CStrList* entry_names) {
  const int result = LoadAllSlots(names, values, facets, 0, 0);
  count = names.GetLength() == 0 ? 0 : 1;
  if (entry_names != nullptr) {
    CplInstallationBulkSet* parent = nullptr;
    if (getParentSetObject(parent) != 0) {
      const std::unique_ptr<CplInstallationBulkSet> set(parent);
      std::string name;
      if (set->getEntryName(SlotName(), name) != 0) entry_names->Append(name.c_str());
    }
  }
  MarkDynamicSlots(names, facets);
  return result;
}
