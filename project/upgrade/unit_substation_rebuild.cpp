/*
 * Replaces an old unit-substation set with a new one holding three entries per substation.
 * RebuildUnitSubstations copies the slots of each valid item into memory, deletes the old set,
 * reads the default voltages, binds the new set and fills it from the copies. The copies must be
 * complete before the deletion, because the new entries are filled from them. Deletion and filling
 * run inside a WholeChange on the old set's file, and a return before Keep leaves that change
 * unkept.
 */
#include "project/upgrade/unit_substation_rebuild.h"

#include <strings.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/settings/registry.h"
#include "platform/ui/progress.h"
#include "project/config/item_caches.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/relation_types.h"
#include "project/core/whole_change.h"

namespace pl::upgrade {
namespace {

using pl::classes::kPowerUnitSetClass;

constexpr unsigned long kElectricalSpecsClass = 2216;
constexpr const char* kIdentifyingSlots[] = {"PdSubordinateId", "PdId", "PdParentId", "CsContractorSetNumber"};
constexpr const char* kRequiredSlots[] = {"PdUnitSubstationTransformerRequired", "PdUnitSubstationSwitchgearRequired",
                                          "PdUnitSubstationMCCRequired"};

// One old unit substation: the kept item (its links are removed once the
// set is gone) and its values, copied while its set still holds them.
struct OldSubstation {
  CplProjectConfigItem* item;
  CStrList names;
  CStrList values;

  // Gives an empty string both for a slot the substation lacks and for one with an empty text, so
  // callers test empty() alone.
  std::string Text(const char* slot) const {
    const long at = names.GetIndex(slot);
    const char* text = at >= 0 ? values.GetTextAt(static_cast<unsigned long>(at)) : nullptr;
    return text != nullptr ? text : "";
  }
};

// The primary voltages a substation without one takes: those of the
// electrical specifications, else the country's.
struct Voltages {
  CplSlot high;
  CplSlot medium;
};

// A text slot that is blank has no value. A valid slot that is not text counts as filled whatever
// its number, so a stored 0 is not replaced by a default.
bool HasValue(const CplSlot& slot) {
  if (slot.IsValid() == 0) return false;
  return slot.IsText() == 0 || CplString(slot.Text()).IsBlank() == 0;
}

// Each voltage falls back separately: with a high voltage of 12 in the specifications, a blank
// medium one and country "US", the result is 12 and 4.16.
Voltages ReadVoltages(const BasisLinks& basis) {
  Voltages voltages;
  CplProjectConfig electrical(basis.user_instance(), kElectricalSpecsClass, basis.file(), nullptr, basis.project(),
                              basis.scenario(), 0, nullptr);
  if (electrical.IsValid() != 0) {
    electrical.GetValue("GpHighVoltage", voltages.high);
    electrical.GetValue("GpMediumVoltage", voltages.medium);
  }
  CplValueObject input(basis.user_instance(), basis.file(), "Standard Basis Input File");
  // Zero-filled, so when nothing is read the country is empty, matches neither code and leads to
  // 11.0 and 3.3.
  char text[1024] = {};
  input.GetValue("Country Base", text, sizeof text);
  CplString country(text);
  country.Trim();
  const bool sixty_hertz = country.Compare("US") == 0 || country.Compare("ME") == 0;
  if (!HasValue(voltages.high)) voltages.high = CplSlot(sixty_hertz ? 13.8 : 11.0, "");
  if (!HasValue(voltages.medium)) voltages.medium = CplSlot(sixty_hertz ? 4.16 : 3.3, "");
  return voltages;
}

bool IsProductOvr() {
  char product[129] = {};
  return PlRegGetProductName(product, sizeof product - 1) != 0 && std::string(product) == "OVR";
}

bool IsIdentifying(const char* slot) {
  for (const char* name : kIdentifyingSlots) {
    // Case is ignored, so a stored "PDID" still matches "PdId".
    if (strcasecmp(slot, name) == 0) return true;
  }
  return false;
}

// Column 1: every value of the old substation, with the defaults of newer
// builds where it had none, linked to its contractor set.
void FillDataColumn(BasisLinks& basis, CplProjectConfigItem& entry, OldSubstation& old, Voltages& voltages) {
  // The old values go in first, so that the defaults below land on top of the empty ones.
  entry.UnLoadAllSlots(old.names, old.values, 0);
  if (old.Text("PdUnitSubstationPrimaryVoltage").empty()) {
    // A "PdSubordinateId" of "01" takes the high voltage; "12", or none at all, takes the medium
    // one.
    CplSlot& primary = old.Text("PdSubordinateId").starts_with('0') ? voltages.high : voltages.medium;
    entry.SetValue("PdUnitSubstationPrimaryVoltage", primary, 0);
  }
  if (old.Text("PdUnitSubstationTransformerTapping").empty()) {
    entry.SetValue("PdUnitSubstationTransformerTapping", "M", 0);
  }
  if (old.Text("PdUnitSubstationDistributionSystem").empty()) {
    entry.SetValue("PdUnitSubstationDistributionSystem", "RAD", 0);
  }
  // Only column 1 is linked to a contractor set; FillIdentifyingColumn makes no link.
  basis.LinkContractorSet(entry, pl::relation_types::kPowerDistributionLink, 95, BasisLinks::Report::kBeforeLink,
                          false);
}

// Columns 2 and 3: the numbers that identify the substation, as texts.
void FillIdentifyingColumn(CplProjectConfigItem& entry, const OldSubstation& old) {
  // Walks the old names rather than kIdentifyingSlots, so a slot the substation lacked stays unset
  // instead of being written blank.
  for (unsigned long i = 0; i < old.names.GetLength(); ++i) {
    const char* name = old.names.GetTextAt(i);
    if (name != nullptr && IsIdentifying(name)) entry.SetValue(name, old.values.GetTextAt(i), 0);
  }
}

}  // namespace

std::unique_ptr<CplProjectConfigItemSet> BindNewUnitSubstationSet(BasisLinks& basis) {
  return basis.Set(kPowerUnitSetClass, true, 1, basis.file());
}

void RebuildUnitSubstations(BasisLinks& basis, CplProjectConfigItemSet& old_set, const NewSetBinder& bind_new_set) {
  CplCache cache(basis.user_instance(), basis.file(), basis.project(), basis.scenario());
  cache.SetItemSet(&old_set, kPowerUnitSetClass);
  CplItemCache& items = *cache.ItemCache(kPowerUnitSetClass);
  std::vector<OldSubstation> kept;
  for (unsigned int i = 0; i < items.Length(); ++i) {
    CplProjectConfigItem* item = items.Item(i);
    if (item == nullptr || item->IsValid() == 0) {
      // An invalid item gets no copy and so no entries in the new set.
      items.SetItem(i, nullptr);
      continue;
    }
    // The item pointer comes from the cache and is used again after the set is deleted, so `cache`
    // must outlive the loop over `kept`. The reference `old` holds only until the next
    // emplace_back, which may move the elements.
    OldSubstation& old = kept.emplace_back(OldSubstation{item, {}, {}});
    item->LoadAllSlots(old.names, old.values, 0, 0);
  }
  // The old set's deletion and the new set's making are one change of the
  // file: without a new set, or killed meanwhile, the old set is as it was.
  pl::core::WholeChange change(old_set.FnWithPath());
  if (!change.ok() || old_set.Delete() == 0) return;

  Voltages voltages = ReadVoltages(basis);
  const std::unique_ptr<CplProjectConfigItemSet> new_set = bind_new_set(basis);
  if (!new_set || new_set->IsValid() == 0) return;
  std::optional<pl::core::WholeChange> new_file_change;
  // The first change covers the old set's file only, so a new set kept in another file needs its
  // own. With the same path the optional stays empty.
  if (new_set->FnWithPath() != old_set.FnWithPath()) {
    new_file_change.emplace(new_set->FnWithPath());
    if (!new_file_change->ok()) return;
  }
  const bool ovr = IsProductOvr();
  int added = 0;
  for (OldSubstation& old : kept) {
    old.item->DeleteLink(pl::relation_types::kAreaLink, 0);
    for (int column = 1; column <= 3; ++column) {
      // The count runs on across substations: the first gets "Item 1" to "Item 3", the second
      // "Item 4" to "Item 6". An entry that cannot be instantiated still uses up its number.
      const std::string name = "Item " + std::to_string(++added);
      new_set->AddEntry(name.c_str());
      const BasisItem entry(new_set->InstantiateEntry(name.c_str()));
      if (!entry) continue;
      if (column == 1) {
        FillDataColumn(basis, *entry, old, voltages);
      } else {
        FillIdentifyingColumn(*entry, old);
      }
      // Set after the copied values, so it wins over a column number the old substation may have
      // carried.
      entry->SetValue("PdUnitSubstationColumnNumber", static_cast<double>(column), "", 0);
      if (ovr) {
        for (const char* slot : kRequiredSlots) entry->SetValue(slot, "X", 0);
      }
      entry->Commit();
    }
  }
  new_set->Commit();
  // The new set's file is kept first: stopped between the two, the old set is still in its file,
  // where the other order could leave neither.
  if (new_file_change) pl::IgnoreFailure(new_file_change->Keep(), "a change not kept leaves the old set");
  pl::IgnoreFailure(change.Keep(), "a change not kept leaves the old set as it was");
}

}  // namespace pl::upgrade
