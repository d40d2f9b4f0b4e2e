/*
 * Applies the changes a component needs, judged by the build it comes from, to its slots, its
 * installation bulks and its unit-cost library item. DoEquipUpdate holds the update-information
 * file open for the call and passes the component to RunSteps, which works through 25 numbered
 * steps. The steps are not alternatives: an old component can pass through many of them, and later
 * ones see what earlier ones stored. Steps commit their own changes, so there is no closing
 * commit. SplitDDTFields serves the rename rules of step 1 and FixEMLUpdate serves step 4, and
 * both can also be called directly.
 */
#include "project/upgrade/equipment_update.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/odb.h"
#include "platform/base/slot.h"
#include "platform/fs/path_text.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/text_compare.h"
#include "platform/proplib/proplib.h"
#include "platform/settings/registry.h"
#include "platform/util/string_lib.h"
#include "project/bulks/bulk_status.h"
#include "project/bulks/installation_bulk.h"
#include "project/bulks/installation_bulk_set.h"
#include "project/core/class_ids.h"
#include "project/core/slot_move.h"
#include "project/core/text_tests.h"
#include "project/core/update_info.h"
#include "project/decks/object_cards.h"
#include "project/libraries/eml_object.h"
#include "project/libraries/ucl_entry.h"
#include "project/libraries/ucl_entry_set.h"
#include "project/libraries/ucl_object.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace pl::upgrade {
namespace {

using pl::classes::kComponentClass;
using pl::core::MoveSlot;

constexpr unsigned long kChildRelation = 1000001;
constexpr long kMetricUnitNumbersList = 1003;

using pl::core::TrimmedOfSpacesAndTabs;

bool Holds(CplValueObject& object, const char* slot) {
  CplSlot value;
  return object.GetValue(slot, value) != 0;
}

// The slot's text; nothing when the slot is missing.
std::optional<std::string> TextOf(CplValueObject& object, const char* slot) {
  // A missing slot gives nullopt and a blank one gives its text, a difference the callers rely on:
  // RaiseBuriedDepth, for one, returns at once for a missing depth but treats a blank one as the
  // minimum.
  char text[1024] = {};
  if (object.GetValue(slot, text, sizeof text) == 0) return std::nullopt;
  return std::string(text);
}

// Stores the slot's value again under `to` (the same name stores it afresh).
bool CopyValue(CplValueObject& object, const char* from, const char* to) {
  CplSlot value;
  return object.GetValue(from, value) != 0 && object.SetValue(to, value, 0) != 0;
}

// The whole key must match, case and inner spaces included, so "BP  PIPE" with its two spaces is
// not the same as "BP PIPE".
bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
  for (const char* candidate : keys) {
    if (key == candidate) return true;
  }
  return false;
}

bool IsPipeKey(const std::string& key) { return IsOneOf(key, {"BP  PIPE", "BPIPPIPE", "BC  PIPE", "BCIVPIPE"}); }

bool HasBulk(unsigned long bulk_class, CplProjectObject& component) {
  // Only status 1 counts as having the bulk; any other answer is taken as none.
  return pl::bulks::GetBulkEditStatus(bulk_class, &component) == 1;
}

// Reads as far as the text is a number: "12.5 FT" gives 12.5, and a text that does not start with
// a number gives 0.
double LeadingNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Instantiates and commits every entry whose name is neither empty nor
// blank, after `change`, then commits the set.
template <typename Set, typename Change>
void CommitEntries(Set& set, Change change) {
  CStrList names;
  set.GetEntries(names);
  for (const std::string& name : names.Texts()) {
    if (pl::lists::IsBlankText(name)) continue;
    // Entries of bulk sets and of library sets are both held through their common base, which lets
    // one template serve both.
    const std::unique_ptr<CplValueObject> entry(set.InstantiateEntry(name.c_str()));
    if (entry == nullptr || entry->IsValid() == 0) continue;
    change(*entry);
    entry->Commit();
  }
  set.Commit();
}

// The entries are stored again with no change of their own.
void CommitBulkSet(unsigned long set_class, CplProjectObject& component) {
  CplInstallationBulkSet set(set_class, component, 0);
  if (set.IsValid() != 0) CommitEntries(set, [](CplValueObject&) {});
}

// The unit-cost library item of the component's name in its area, with the
// area it needs; `run` sees it only when it is valid.
template <typename Run>
void WithLibraryItem(CplProjectObject& component, Run run) {
  CplProjectObject* area_pointer = nullptr;
  if (component.GetParentAreaObject(&area_pointer) == 0 || area_pointer == nullptr) return;
  // The area comes as an object the caller must free, so it is owned here. The item is built on it
  // and declared after it, so that it is destroyed before the area.
  const std::unique_ptr<CplProjectObject> area(area_pointer);
  CplUCLObject item(component.ObjectName(), *area, 0);
  if (item.IsValid() != 0) run(item, *area);
}

// Step 6 passes true and step 10 false. The item itself is committed even when its entry set is
// not valid.
void CommitLibraryItem(CplUCLObject& item, bool move_accounts) {
  CplUCLEntrySet set(&item, 0);
  if (set.IsValid() != 0) {
    CommitEntries(set, [move_accounts](CplValueObject& entry) {
      if (move_accounts) MoveSlot(entry, "CpCodeOfAccountOldPos", "CpCodeOfAccount");
    });
  }
  item.Commit();
}

// The child relation of the area to `object` recorded again with the
// object's own class.
void RelinkChild(CplProjectObject& area, CplProjectObject& object) {
  const std::string file = object.FnWithPath();
  // The old relation is looked up under the general component class, and a new one is recorded
  // only if that one was there to delete. A child without such a relation therefore does not gain
  // one.
  if (area.DeleteRelation(kChildRelation, object.ObjectName(), kComponentClass, file.c_str()) != 0) {
    area.SetRelative(kChildRelation, object.ObjectName(), object.ClassId(), file.c_str(), 1);
  }
}

// Rename rules of "UpdateInfo" for the key, update object by update object.
void ApplyRenameRules(CplProjectObject& component, const std::string& key, std::uint32_t build, CplODB& file) {
  using pl::core::UpdateObjectList;
  // The update object numbers are filled from the file before the list for this build is asked
  // for.
  pl::core::FillUpdateObjectNumbers(UpdateObjectList::kComponents, file);
  bool changed = false;
  for (const std::string& update_object : pl::core::UpdateObjectsFrom(UpdateObjectList::kComponents, build)) {
    if (!pl::core::HoldsRuleSlot(file, update_object.c_str(), key.c_str())) continue;
    for (const pl::core::RenameRule& rule : pl::core::LoadRenameRules(file, update_object.c_str(), key.c_str())) {
      // These two slots held either a tray count or a packing height, so a fixed rule cannot name
      // their target. SplitDDTFields chooses it from the tray material; once it has moved the
      // slot, the rule's own move below finds nothing under the old name.
      if (key == "DDDTTRAYED" && (rule.old_name == "CpNumberTraysPackedHeightBottomSect" ||
                                  rule.old_name == "CpNumberTraysPackedHeightTopSection")) {
        if (SplitDDTFields(&component) == 1) changed = true;
      }
      if (MoveSlot(component, rule.old_name.c_str(), rule.new_name.c_str()).Changed()) changed = true;
    }
    if (changed) component.Commit();
  }
}

// Moves both installation options from bulk 7105 to the component itself. When the bulk holds
// neither slot, nothing is committed.
void MoveInstallationOptions(CplProjectObject& component) {
  CplInstallationBulk bulk(7105, component, 0);
  if (bulk.IsValid() == 0) return;
  bool found = false;
  for (const char* slot : {"CpInstallationOption", "CpInstallationOptionQI"}) {
    const std::optional<std::string> option = TextOf(bulk, slot);
    if (!option) continue;
    found = true;
    // A blank option is not copied, so it cannot overwrite what the component has, but it is still
    // removed from the bulk.
    if (!pl::lists::IsBlankText(*option)) component.SetValue(slot, option->c_str(), 0);
    const bool has_facets = bulk.HasFacets(slot) != 0;
    CplString facet_slot;
    // The facet's name is fetched while the attribute still exists, since the attribute is deleted
    // before its facet.
    if (has_facets) bulk.GetSlotFacetName(slot, facet_slot);
    bulk.DeleteAttribute(slot);
    if (has_facets) bulk.DeleteFacet(slot, facet_slot.Text());
  }
  if (!found) return;
  bulk.Commit();
  // Asked only after the commit, so the status reflects the bulk without its options; a bulk that
  // no longer counts as edited is deleted.
  if (!HasBulk(7105, component)) bulk.Delete();
  component.Commit();
}

// Metric unit numbers of a library item from its unit texts, by the
// position of each text in the number slot's scroll list.
void SetUnitNumbers(CplProjectObject& component) {
  CplTemplate* tpl = nullptr;
  if (CplTemplateList::GetATemplate(&component, &tpl) == 0 || tpl == nullptr) return;
  CStrList metric_numbers;
  CStrList metric_texts;
  // Inch-pound templates are left alone, as is a template without the metric number list.
  if (tpl->IsIP() != 0 || tpl->GetScrollListsByPointer(kMetricUnitNumbersList, metric_numbers, metric_texts) == 0) {
    return;
  }
  const std::pair<const char*, const char*> pairs[] = {
      {"CpPrimarySizeUnitOfMeasure", "CpPrimarySizeUnitOfMeasureNumber"},
      {"CpUnitOfMeasureA", "CpUnitOfMeasureNumberA"},
      {"CpUnitOfMeasureB", "CpUnitOfMeasureNumberB"},
  };
  for (const auto& [unit_slot, number_slot] : pairs) {
    CStrList codes;
    CStrList texts;
    const std::optional<std::string> unit = TextOf(component, unit_slot);
    if (tpl->GetSlotScrollLists(number_slot, codes, texts) == 0 || !unit || pl::lists::IsBlankText(*unit)) continue;
    // The two lists are matched by position: a unit found at position 2 of the slot's codes takes
    // the text at position 2 of the metric numbers.
    const long position = codes.GetIndex(unit->c_str());
    // A unit the list does not know leaves the number as it is.
    if (position < 0 || static_cast<unsigned long>(position) >= metric_numbers.GetLength()) continue;
    component.SetValue(number_slot, metric_numbers.GetTextAt(static_cast<unsigned long>(position)), 0);
  }
  component.Commit();
}

// Marks a component whose item count went into its quantity, in the same
// commit: run again, the move would take the count it left (1 or "?") for
// the quantity.
constexpr const char* kItemCountMoved = "__pl_ItemCountMovedToQuantity";

void SplitItemCounts(CplProjectObject& component) {
  if (Holds(component, kItemCountMoved)) return;
  // Read up front, because it decides below what the item count becomes.
  const std::string option = TextOf(component, "CpQuantityAdjustmentOption").value_or("");
  if (!CopyValue(component, "CpNumberItems", "CpQuantity") && !Holds(component, "CpNumberItems")) return;
  char* cards = pl::decks::GetObjectNBCards(component.FnWithPath().c_str(), component.ObjectName());
  const bool no_bulk_cards = cards == nullptr || pl::lists::IsBlankText(cards);
  // Freed only after the blank test above, which still reads the text.
  CplStringLib::Free(cards);
  // An item count of 4 on a component without bulk cards ends as quantity 4 and count 1. The count
  // becomes "?" only when there are bulk cards and the adjustment option is exactly "Y".
  if (no_bulk_cards || option != "Y") {
    component.SetValue("CpNumberItems", 1.0, nullptr, 0);
  } else {
    component.SetValue("CpNumberItems", "?", 0);
  }
  component.SetValue(kItemCountMoved, "1", 0);
  component.Commit();
}

void UpdateInstrumentScrolls(CplProjectObject& component) {
  CplInstallationBulkSet set(7335, component, 0);
  if (set.IsValid() == 0) return;
  CStrList names;
  set.GetEntries(names);
  for (const std::string& name : names.Texts()) {
    if (pl::lists::IsBlankText(name)) continue;
    const std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry(name.c_str()));
    if (entry == nullptr || entry->IsValid() == 0) continue;
    int count = 0;
    CStrList slots;
    CStrList values;
    CStrList units;
    // An entry is written back only when its data could be read and the scroll update reports a
    // nonzero result.
    if (entry->GetData(count, slots, values, units, nullptr) != 0 &&
        DynamicInstrumentScrollsUpdateInit(slots, values, units, "CpInstrumentProcessVariable") != 0) {
      entry->SaveData(count, slots, values, units, nullptr);
    }
  }
}

// Reads the bulk's data and saves the same lists back, changing no value itself.
void StoreAdjustmentBulkAgain(CplProjectObject& component) {
  CplInstallationBulk bulk(7105, component, 0);
  int count = 0;
  CStrList slots;
  CStrList values;
  CStrList units;
  if (bulk.IsValid() == 0 || bulk.GetData(count, slots, values, units, nullptr) == 0) return;
  bulk.SaveData(count, slots, values, units, nullptr);
  bulk.Commit();
}

// "C" and "X" stay; a missing, blank or any other value becomes "X".
void SetPushButtonWireSupport(CplProjectObject& component) {
  CplInstallationBulk bulk(7185, component, 0);
  if (bulk.IsValid() == 0) return;
  const std::string value = TrimmedOfSpacesAndTabs(TextOf(bulk, "CpPushButtonWireSupport").value_or(""));
  bulk.SetValue("CpPushButtonWireSupport", value == "C" ? "C" : "X", 0);
  bulk.Commit();
}

void UpdateTray(CplProjectObject& component) {
  if (const std::optional<std::string> type = TextOf(component, "CpTrayType")) {
    const std::string trimmed = TrimmedOfSpacesAndTabs(*type);
    // Type "C" is split into type "T" plus cover option "S"; type "B" keeps its type and only
    // gains the cover option.
    if (trimmed == "C") {
      component.SetValue("CpTrayType", "T", 0);
      component.SetValue("CpTrayCoverOption", "S", 0);
      component.Commit();
    } else if (trimmed == "B") {
      component.SetValue("CpTrayCoverOption", "S", 0);
      component.Commit();
    }
  }
  double width = 0;
  char units[64] = {};
  if (component.IsUnitMetric() == 0 || component.GetValue("CpTrayWidth", width, units) == 0) return;
  double millimetres = width;
  // A width without units is taken as millimetres already; one whose units do not convert is left
  // as it is. So a bare 1000 is cut to 900, while exactly 900 stays.
  if (units[0] != '\0' && CplSlot(width, units).GetValueInUnits("MM", millimetres) == 0) return;
  if (millimetres > 900.0) {
    component.SetValueWithConversion("CpTrayWidth", 900.0, "MM");
    component.Commit();
  }
}

void MoveLiquidVolume(CplProjectObject& component) {
  const std::optional<std::string> old_volume = TextOf(component, "CpLiquidVolumeGallonsBarrels");
  // The old slot is deleted at the end, so a second run stops here.
  if (!old_volume) return;
  const double volume = LeadingNumber(*old_volume);
  if (const std::optional<std::string> units = TextOf(component, "CpVolumeUnits")) {
    if (!pl::lists::IsBlankText(*units)) component.SetValueWithConversion("CpLiquidVolume", volume, units->c_str());
  } else {
    component.SetValue("CpLiquidVolume", volume, nullptr, 0);
  }
  component.DeleteAttribute("CpLiquidVolumeGallonsBarrels");
  component.DeleteAttribute("CpVolumeUnits");
  component.Commit();
}

void RaiseBuriedDepth(CplProjectObject& component) {
  const std::optional<std::string> depth = TextOf(component, "CpBuriedDepth");
  if (!depth) return;
  // The minimum is 305 for a metric component and 12 otherwise. A metric depth of 200 is raised to
  // 305 and 400 stays; a blank depth counts as the minimum and so remains blank, while a text
  // without a leading number counts as 0 and is raised.
  const double minimum = component.IsUnitMetric() != 0 ? 305.0 : 12.0;
  const double current = pl::lists::IsBlankText(*depth) ? minimum : LeadingNumber(*depth);
  if (minimum > current) {
    component.SetValue("CpBuriedDepth", minimum, nullptr, 0);
    component.Commit();
  }
}

// The check sees only a valid bulk, and the bulk is stored again only if the check accepts it.
template <typename Check>
void CommitBulkWhen(unsigned long bulk_class, CplProjectObject& component, Check check) {
  CplInstallationBulk bulk(bulk_class, component, 0);
  if (bulk.IsValid() != 0 && check(bulk)) bulk.Commit();
}

bool AutoMapsStreamsToLines() {
  // A setting that cannot be read counts as off.
  DWORD value = 0;
  return PlRegGetProductInfoNumeric("Settings\\Process", "StreamToLineAutoMapping", &value) != 0 && value != 0;
}

// Opens a closed update-information file for the call.
class OpenForCall {
 public:
  // Remembers whether this object did the opening: a file the caller already had open stays open
  // afterwards, and one that failed to open is not closed.
  explicit OpenForCall(CplODB& file) : file_(file), opened_(file.IsOpen() == 0 && file.Open(1) != 0) {}
  ~OpenForCall() {
    if (opened_) file_.Close(0);
  }
  OpenForCall(const OpenForCall&) = delete;
  OpenForCall& operator=(const OpenForCall&) = delete;

 private:
  CplODB& file_;
  bool opened_;
};

// Here c is the component, b the build it comes from and k its model key without outer spaces and
// tabs. Keep the order of the steps: the renames of step 1 come first so that the later steps find
// the slots under their current names. Limits are written with < in some steps and <= in others,
// so check each one before changing it.
void RunSteps(CplProjectObject& c, std::uint32_t b, CplODB& update_info) {
  const std::string k = TrimmedOfSpacesAndTabs(c.Model() != nullptr ? c.Model() : "");
  // front() must not be called on an empty string, so a component without a model gets '\0', which
  // matches none of the letter tests.
  const char first = k.empty() ? '\0' : k.front();

  ApplyRenameRules(c, k, b, update_info);  // 1
  if (b < 2307) {                          // 2
    for (const char* slot : {"__pl__REFERENCE_NUMBER", "__pl__ORDER_NUMBER", "__pl__INTERNAL_NUMBER"}) {
      CopyValue(c, slot, slot);
    }
    c.Commit();
  }
  if (b < 2707 && k != "LIB" && k != "PCCP" && k.rfind("SD", 0) != 0 && HasBulk(7105, c)) MoveInstallationOptions(c);  // 3
  if (b >= 1411 && b <= 1463) {  // 4
    // This matches any key beginning with Y, whereas steps 6, 8 and 9 compare with the bare key
    // "Y".
    if (first == 'Y') {
      FixEMLUpdate(c);
    } else if (k == "DDDTTRAYED") {
      c.Commit();
    }
  }
  if (b <= 1654 && IsOneOf(k, {"BE  AREA LIGHT", "BELCAREA LIGHT"}) &&
      TrimmedOfSpacesAndTabs(TextOf(c, "CpCablePlacement").value_or("")) == "BURIED") {  // 5
    c.SetValue("CpCablePlacement", "BELOW", 0);
    c.Commit();
  }
  if (b <= 1664) {  // 6
    // The branches exclude each other: pipes and the listed site work are only committed, keys
    // starting with C and the bare "Y" move their code of account, and "LIB" works on the library
    // item instead of the component.
    if (IsPipeKey(k) || IsOneOf(k, {"SD  PILING", "SD  PAVING", "SD  LANDSCAPE", "SD  FENCING", "SD  DRAINAGE",
                                    "SD  RAILROADS", "SD  DEMOL", "SD  EARTHWORK"})) {
      c.Commit();
    } else if (first == 'C' || k == "Y") {
      MoveSlot(c, "CpCodeOfAccountOldPos", "CpCodeOfAccount");
      c.Commit();
    } else if (k == "LIB") {
      WithLibraryItem(c, [](CplUCLObject& item, CplProjectObject&) { CommitLibraryItem(item, true); });
    }
  }
  // The copy sits last in the condition, so it runs only for this build range and key, and the old
  // slot is deleted only after the copy succeeded.
  if (b < 2400 && k == "EAD AIR DRYER" && CopyValue(c, "CpGasFlowrate", "CpAirFlowrate")) {  // 7
    c.DeleteSlots("CpGasFlowrate");
    c.Commit();
  }
  if (b < 2500) {  // 8
    if (k == "Y") SetUnitNumbers(c);
    if (first == 'C') SplitItemCounts(c);
  }
  if (b <= 1708) {  // 9
    if (k == "LIB") {
      // For "LIB" the library item is the child to be linked again; for "Y" it is the component
      // itself.
      WithLibraryItem(c, [](CplUCLObject& item, CplProjectObject& area) { RelinkChild(area, item); });
    } else if (k == "Y") {
      CplProjectObject* area = nullptr;
      if (c.GetParentAreaObject(&area) != 0 && area != nullptr) {
        // Takes ownership of the area, so that it is freed after the relink.
        const std::unique_ptr<CplProjectObject> held(area);
        RelinkChild(*held, c);
      }
    }
  }
  if (b <= 1670) {  // 10
    // Overlaps with step 6, which already commits these pipes up to build 1664; for 1665 to 1670
    // this is the step that does it.
    if (IsOneOf(k, {"BC  PIPE", "BCIVPIPE"})) c.Commit();
    if (k == "LIB") WithLibraryItem(c, [](CplUCLObject& item, CplProjectObject&) { CommitLibraryItem(item, false); });
  }
  // Steps 11 and 12 have no build limit, so they run on every update of a component that has the
  // bulk. Step 12 asks for bulk 7105 afresh because step 3 may have deleted it.
  if (HasBulk(7175, c)) UpdateInstrumentScrolls(c);     // 11
  if (HasBulk(7105, c)) StoreAdjustmentBulkAgain(c);    // 12
  if (b < 1612 && HasBulk(7185, c)) SetPushButtonWireSupport(c);  // 13
  if (b <= 4005 && IsOneOf(k, {"BELCELEC TRAY", "BINSINST TRAY"})) UpdateTray(c);  // 14
  // The bulk asked about is not the set committed: 7115 decides for set 7305 here, as 7135 does
  // for set 7315 in step 17.
  if (b < 1654 && HasBulk(7115, c)) CommitBulkSet(7305, c);  // 15
  if (b <= 1851 && AutoMapsStreamsToLines()) c.Commit();    // 16
  if (b <= 2017) {                                          // 17
    if (IsPipeKey(k)) c.Commit();
    if (HasBulk(7125, c)) CommitBulkWhen(7125, c, [](CplInstallationBulk&) { return true; });
    if (HasBulk(7135, c)) CommitBulkSet(7315, c);
  }
  if (b <= 2550 && IsOneOf(k, {"DCP API 610 IL", "DCP IN LINE"}) &&
      TrimmedOfSpacesAndTabs(TextOf(c, "CpDriverType").value_or("")) == "STD") {  // 18
    c.SetValue("CpDriverType", "MOTOR", 0);
    c.Commit();
  }
  if (b < 2600 && k == "DVT STORAGE") MoveLiquidVolume(c);  // 19
  if (b < 3014) {                                          // 20
    if (IsOneOf(k, {"EVS ONE DECK", "EVS TWO DECK", "EVS THREE DECK", "EVS SIFTER 1", "EVS SIFTER 2", "EVS SIFTER 3",
                    "EVS SIFTER-1", "EVS SIFTER-2", "EVS SIFTER-3"})) {
      // The component is not changed here; its name joins a list shared through CplProject, which
      // keeps growing from one call to the next.
      CplProject::m_nUpdateVSModelsList.Append(c.ObjectName());
    }
    if (IsPipeKey(k)) c.Commit();
  }
  if (b < 3514 && k == "BELCCABLE DUCT") RaiseBuriedDepth(c);  // 21
  if (b < 3553 && HasBulk(7155, c)) {                          // 22
    // Only a bulk that holds a pile count is stored again.
    CommitBulkWhen(7155, c, [](CplInstallationBulk& bulk) { return Holds(bulk, "CpNumberPiles"); });
  }
  if (b < 4061 && HasBulk(7185, c)) {  // 23
    CommitBulkWhen(7185, c, [](CplInstallationBulk& bulk) {
      return Holds(bulk, "CpWireSizeItem1") || Holds(bulk, "CpWireSizeItem2") || Holds(bulk, "CpWireSizeItem3");
    });
  }
  if (b < 4125 && (Holds(c, "CpRemarks1") || Holds(c, "CpRemarks2"))) c.Commit();  // 24
  // As in step 7, the driver power is deleted only once its value is stored under the new name.
  if (b < 4224 && k == "BELSMCC" && CopyValue(c, "CpDriverPower", "CpStarterPowerItem1")) {  // 25
    c.DeleteAttribute("CpDriverPower");
    c.SetValue("CpNumberofFutureSpaces", "0", 0);
    c.Commit();
  }
}

}  // namespace

int DoEquipUpdate(CplProjectObject* component, unsigned long build, CplODB* update_info) {
  // Without a usable update-information file nothing is done and the answer is 0; a null or
  // invalid component is merely passed over and still gives 1.
  if (update_info == nullptr || update_info->IsValid() == 0) return 0;
  const OpenForCall open(*update_info);
  if (component != nullptr && component->IsValid() != 0) {
    // An unstamped build of -1 becomes 4294967295 here and fails every upper limit in RunSteps,
    // leaving only the steps without one.
    RunSteps(*component, static_cast<std::uint32_t>(build), *update_info);
  }
  return 1;
}

// Moves the two combined tray fields to a packing height or a tray count, depending on each
// section's material. It does not commit; ApplyRenameRules does so after a result of 1. A result
// of 0 means that nothing was moved.
int SplitDDTFields(CplProjectObject* component) {
  if (component == nullptr || component->IsValid() == 0) return 0;
  const std::string top = TextOf(*component, "CpTrayMaterialPackingTopSection").value_or("");
  const std::string bottom = TextOf(*component, "CpTrayMaterialPackingBottomSection").value_or("");
  CplTemplate tpl(component, 0);
  if (tpl.IsValid() == 0) return 0;
  bool top_packed = false;
  bool bottom_packed = false;
  CStrList codes;
  CStrList texts;
  if (tpl.GetSlotScrollLists("CpTrayMaterialPackingTopSection", codes, texts) != 0) {
    // The position of this group among the codes selects the sub-list of packing materials.
    // Without the group the sections cannot be told apart, so the function stops before moving
    // anything.
    const long packing = codes.GetIndex("PACKING MATLS...");
    if (packing < 0) return 0;
    CStrList packings;
    if (tpl.GetSubScrollLists("CpTrayMaterialPackingTopSection", static_cast<unsigned int>(packing), packings) != 0) {
      // One sub-list, taken from the top section's slot, serves both sections. An empty material
      // is never packing, so its value goes to the tray count.
      top_packed = !top.empty() && packings.IsMember(top.c_str()) != 0;
      bottom_packed = !bottom.empty() && packings.IsMember(bottom.c_str()) != 0;
    }
  }
  if (Holds(*component, "CpNumberTraysPackedHeightTopSection")) {
    MoveSlot(*component, "CpNumberTraysPackedHeightTopSection",
             top_packed ? "CpPackingHeightTopSection" : "CpNumberTraysTopSection");
  }
  // The old slot name ends in "Sect", unlike its top counterpart, and must be spelled that way to
  // be found.
  if (Holds(*component, "CpNumberTraysPackedHeightBottomSect")) {
    MoveSlot(*component, "CpNumberTraysPackedHeightBottomSect",
             bottom_packed ? "CpPackingHeightBottomSection" : "CpNumberTraysBottomSection");
  }
  return 1;
}

// The old name slot doubles as the sign that the item still needs the change: once it has been
// moved, another run returns 0. With a parameter of "50" and a name of "FLOW", the 50 ends in
// CpPrimarySizingParameterValue and FLOW in CpPrimarySizingParameter.
int FixEMLUpdate(CplProjectObject& item) {
  if (item.IsValid() == 0 || !Holds(item, "Primary sizing parameter name")) return 0;
  using pl::core::FacetMove;
  // The old value slot is emptied before the name is written into it.
  MoveSlot(item, "CpPrimarySizingParameter", "CpPrimarySizingParameterValue", FacetMove::kAfterValue);
  MoveSlot(item, "Primary sizing parameter name", "CpPrimarySizingParameter", FacetMove::kAfterValue);
  item.Commit();
  return 1;
}

// The cast selects the overload above, which does the work; a null item gives 0.
int FixEMLUpdate(CplEMLObject* item) { return item == nullptr ? 0 : FixEMLUpdate(static_cast<CplProjectObject&>(*item)); }

}  // namespace pl::upgrade
