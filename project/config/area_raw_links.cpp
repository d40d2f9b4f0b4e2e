// Links of an area to the standard-basis items its reference slots name (its
// contractor set, unit substation, process control centre and light
// panelboard), made or removed from the items' side, and the look-ups that
// find those items by their numbers.
#include "project/config/area_raw_links.h"

#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/settings/registry.h"
#include "project/config/project_config.h"
#include "project/core/class_ids.h"
#include "project/core/relation_types.h"
#include "project/objecttree/cpl_object.h"

namespace {

using pl::classes::kAreaClass;
using pl::relation_types::kAreaLink;
using pl::classes::kContractorSetClass;
using pl::classes::kPowerUnitSetClass;
constexpr unsigned long kControlCenterSetClasses[] = {2321, 2322, 2323};
using pl::classes::kPanelboardSetClass;

using Item = std::unique_ptr<CplProjectConfigItem>;

// Under Tradix an area's contractor set is never reset and an unknown unit
// substation is not replaced by the first one.
bool IsTradix() {
  char product[129] = {};
  if (PlRegGetProductName(product, sizeof product) == 0) return false;
  return CplString(product).Compare("Tradix", 1) == 0;
}

// A stored number; -1 when the slot cannot be read.
long NumberOf(CplValueObject& object, const char* slot) {
  return pl::objecttree::StoredNumber(object, slot).value_or(-1);
}

bool IsValidItem(const Item& item) { return item && item->IsValid() != 0; }

class ItemSet {
 public:
  ItemSet(unsigned long set_class, unsigned long user_instance, const char* file, const char* project,
          const char* scenario)
      : set_(user_instance, set_class, file, nullptr, nullptr, project, scenario, 0, nullptr) {
    if (set_.IsValid() != 0) set_.GetEntries(names_);
  }

  bool IsValid() { return set_.IsValid() != 0; }
  unsigned long Size() const { return names_.GetLength(); }
  Item Entry(unsigned long index) { return Item(set_.InstantiateEntry(names_.GetTextAt(index))); }

  // The first entry, in list order, whose `slot` is above 0 and equals `number`.
  Item Find(const char* slot, long number) {
    for (unsigned long i = 0; i < Size(); ++i) {
      Item entry = Entry(i);
      if (!IsValidItem(entry)) continue;
      const long found = NumberOf(*entry, slot);
      if (found > 0 && found == number) return entry;
    }
    return nullptr;
  }

 private:
  CplProjectConfigItemSet set_;
  CStrList names_;
};

// Links the area from the item's side, or removes that link.
void Tie(CplProjectConfigItem& item, CplObject& area, bool link) {
  if (link) {
    item.SetLink(kAreaLink, area, 1, 1, 0);
  } else {
    item.DeleteLink(kAreaLink, area, 1);
  }
}

int TieFromRawInfo(unsigned long type, CplObject* area, const char* file, const char* project, const char* scenario,
                   bool link) {
  if (type == 0 || area == nullptr || area->IsValid() == 0 || area->ClassId() != kAreaClass) return 0;
  if (type != kAreaLink) return 1;
  const bool tradix = IsTradix();
  const unsigned long user = area->UserInstance();

  if (const long number = NumberOf(*area, "CsContractorSetNumber"); number > 0) {
    const std::string entry = std::to_string(number);
    CplProjectConfigItem contractor_set(user, kContractorSetClass, file, nullptr, entry.c_str(), project, scenario, 0,
                                        nullptr);
    if (contractor_set.IsValid() != 0) {
      Tie(contractor_set, *area, link);
    } else if (!tradix) {
      area->SetValue("CsContractorSetNumber", "1", 0);
    }
  }

  // The subordinate number counts only beside an identifier.
  const std::optional<long> substation = pl::objecttree::StoredNumber(*area, "ArUnitSubstationIdentifier");
  const long subordinate = substation ? NumberOf(*area, "ArUnitSubstationSubordinateNumber") : -1;
  const Item found[] = {
      Item(pl::objecttree::FindPDItem(static_cast<int>(substation.value_or(-1)), static_cast<int>(subordinate), user,
                                      file, project, scenario)),
      Item(pl::objecttree::FindPCItem(static_cast<int>(NumberOf(*area, "ArPrimaryControlCenterReference")), user, file,
                                      project, scenario)),
      Item(pl::objecttree::FindPBItem(static_cast<int>(NumberOf(*area, "ArLightPanelboardRefNumber")), user, file,
                                      project, scenario)),
  };
  for (const Item& item : found) {
    if (IsValidItem(item)) Tie(*item, *area, link);
  }
  return 1;
}

}  // namespace

namespace pl::objecttree {

std::optional<long> StoredNumber(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValue(slot, value) == 0 || value.GetValue(text) == 0) return std::nullopt;
  return std::atol(text.str().c_str());
}

CplProjectConfigItem* FindPDItem(int id, int subordinate, unsigned long user_instance, const char* file,
                                 const char* project, const char* scenario) {
  if (id < 1 && subordinate < 0) return nullptr;
  ItemSet set(kPowerUnitSetClass, user_instance, file, project, scenario);
  if (!set.IsValid()) return nullptr;
  for (unsigned long i = 0; i < set.Size(); ++i) {
    Item entry = set.Entry(i);
    if (!IsValidItem(entry)) continue;
    const std::optional<long> stored_id = StoredNumber(*entry, "PdId");
    const long entry_id = stored_id.value_or(-1);
    const long entry_subordinate = stored_id ? NumberOf(*entry, "PdSubordinateId") : -1;
    if (entry_id > 0 && entry_subordinate >= 0 && entry_id == id && entry_subordinate == subordinate) {
      return entry.release();
    }
  }
  if (IsTradix() || set.Size() == 0) return nullptr;
  return set.Entry(0).release();
}

CplProjectConfigItem* FindPCItem(int id, unsigned long user_instance, const char* file, const char* project,
                                 const char* scenario) {
  if (id < 1) return nullptr;
  for (const unsigned long set_class : kControlCenterSetClasses) {
    ItemSet set(set_class, user_instance, file, project, scenario);
    if (Item match = set.Find("PcId", id)) return match.release();
  }
  // No centre has that number: the first entry of the first set whose first
  // entry is valid; that of the special centres is taken as it is.
  for (const unsigned long set_class : kControlCenterSetClasses) {
    ItemSet set(set_class, user_instance, file, project, scenario);
    Item first = set.Size() > 0 ? set.Entry(0) : nullptr;
    const bool last = set_class == std::end(kControlCenterSetClasses)[-1];
    if (IsValidItem(first) || (last && first)) return first.release();
  }
  return nullptr;
}

CplProjectConfigItem* FindPBItem(int id, unsigned long user_instance, const char* /*file*/, const char* project,
                                 const char* scenario) {
  if (id < 1) return nullptr;
  // Panelboards are always those of the scenario's standard basis.
  ItemSet set(kPanelboardSetClass, user_instance, nullptr, project, scenario);
  return set.Find("PbPanelboardReferenceNumber", id).release();
}

int SetLinkFromRawInfo(unsigned long type, CplObject* area, const char* file, const char* project,
                       const char* scenario) {
  return TieFromRawInfo(type, area, file, project, scenario, true);
}

int DeleteLinkFromRawInfo(unsigned long type, CplObject* area, const char* file, const char* project,
                          const char* scenario) {
  return TieFromRawInfo(type, area, file, project, scenario, false);
}

}  // namespace pl::objecttree
