// The unit cross references of the input unit groups and the length fields
// the "Special Units" and "Length and Area" groups share.
//
// The cross references live in three objects of the group's file:
// "Standard Basis Units Definitions" (a unit's factor, then on a second line
// the unit it converts to), "Standard Basis Units Substituted" (a standard
// unit's user replacement) and "Standard Basis Units ID Cross Reference"
// (the unit in use for an internal unit identifier).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/objstore/text_form.h"
#include "project/config/config_item.h"
#include "project/config/unit_ids.h"
#include "project/core/slot_text.h"
#include "project/core/text_tests.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

namespace store = pl::objstore;

constexpr const char* kDefinitions = "Standard Basis Units Definitions";
constexpr const char* kSubstitutions = "Standard Basis Units Substituted";
constexpr const char* kCrossReference = "Standard Basis Units ID Cross Reference";

// Copying and moving both walk this list, so a field added here is shared in both directions.
constexpr const char* kLengthFields[] = {"UmUnitsOfMeasureAbbreviatedName", "[2] UmUnitsOfMeasureAbbreviatedName"};

// The cross references a "Special Units" value writes.
struct SpecialUnit {
  const char* slot;
  const char* value;
  const char* first_id;
  const char* first_unit;
  const char* second_id;  // null when one identifier only
  const char* second_unit;
};
// Slot and value together pick a row, and the value must match exactly, capitals included. A value
// without a row writes nothing and leaves the earlier cross reference in place.
constexpr SpecialUnit kSpecialUnits[] = {
    {"UmTemperatureInputUnits", "F", "66", "DEG F", "67", "DELTA F"},
    {"UmTemperatureInputUnits", "C", "66", "DEG C", "67", "DELTA C"},
    {"UmTemperatureInputUnits", "K", "66", "DEG K", "67", "DELTA K"},
    {"UmPipeDiameterInputUnits", "INCH", "9", "IN THK", "10", "IN DIAM"},
    {"UmPipeDiameterInputUnits", "MM", "9", "MM THK", "10", "MM DIAM"},
    {"UmDriverPowerInputUnits", "HP", "63", "HP", nullptr, nullptr},
    {"UmDriverPowerInputUnits", "KW", "63", "KW", nullptr, nullptr},
    {"UmWireSizeInputUnits", "A", "86", "AWG/KCML", nullptr, nullptr},
    {"UmWireSizeInputUnits", "M", "86", "MM2", nullptr, nullptr},
};
// The slots that are looked up in the table above. A row whose slot is not listed here would not
// be reached.
constexpr const char* kSpecialUnitSlots[] = {"UmTemperatureInputUnits", "UmPipeDiameterInputUnits",
                                             "UmDriverPowerInputUnits", "UmWireSizeInputUnits"};

// A currency per quantity: the unit of the quantity (its cross reference,
// else the unit system's own) and the currency per unit it converts to.
struct CurrencyQuantity {
  const char* cross_reference;  // null: always the unit system's own unit
  const char* ip_unit;
  const char* metric_unit;
  const char* ip_target;
  const char* metric_target;
};
constexpr CurrencyQuantity kCurrencyQuantities[] = {
    {"12", "CY", "M3", "USD/CY", "PS/M3"},
    {"20", "LB", "KG", "USD/LB", "PS/KG"},
    {nullptr, "SF", "M2", "USD/SF", "PS/M2"},
};

using pl::core::ReadSlotText;

// A value that is a number: a number slot, or a text whose lines read as a
// number and its units ("0.9" LF "USD").
bool ReadNumber(CplValueObject& object, const char* slot, double& number) {
  std::string text;
  if (!ReadSlotText(object, slot, text)) return false;
  const store::SlotValue value = store::FromTextForm(text);
  if (value.kind != store::SlotKind::kNumber) return false;
  // The caller's number is set on this path alone; when the answer is false it keeps what it held.
  number = value.number;
  return true;
}

// Opens the named object in the item's own file and for the item's user. The result may be
// invalid, so pass it through Usable before writing to it.
std::unique_ptr<CplGenericObject> CrossReferenceObject(const CplProjectConfigItem& item, const char* name) {
  return std::make_unique<CplGenericObject>(item.UserInstance(), item.FnWithPath().c_str(), name, 1, nullptr, 0);
}

bool Usable(const std::unique_ptr<CplGenericObject>& object) { return object && object->IsValid() != 0; }

// Both ends belong to the range, nine groups from "Special Units" (2233) to "Viscosity" (2241).
// The output groups start at 2242 and so write no cross references.
bool IsInputUnitGroup(unsigned long class_id) { return class_id >= 2233 && class_id <= 2241; }

}  // namespace

int CplProjectConfigItem::GetInternalUnitID(CplString unit_type, CplString& internal_id) {
  // Emptied before the checks, so a 0 answer leaves no stale identifier behind. A type text of "8"
  // comes back as "12"; text that is not a number reads as 0, which has no identifier.
  internal_id.Empty();
  if (unit_type.IsEmpty() != 0 || unit_type.IsBlank() != 0) return 0;
  const int id = pl::config::InternalUnitIdOf(std::atoi(unit_type));
  if (id == 0) return 0;
  internal_id = std::to_string(id).c_str();
  return 1;
}

int CplProjectConfigItem::GetUOMSlotInfo(CplString slot, CplString& display_name, CplString& base_unit,
                                         CplString& conversion_slot, CplString& unit_type_id) {
  CplTemplate* item_template = nullptr;
  // The template is chosen from the item itself. Without one the answer is 0 and the four results
  // stay as the caller passed them.
  if (CplTemplateList::GetATemplate(this, &item_template) == 0 || item_template == nullptr) return 0;
  return item_template->GetUOMSlotInfo(slot, display_name, base_unit, conversion_slot, unit_type_id);
}

// Writes the units of this group first and the currency per unit last, because the currency names
// are built from the cross references that the first step may just have changed. An answer of 1
// means the group was processed, not that something was written: values that are missing or do not
// match are passed over.
int CplProjectConfigItem::CreateUnitCrossReferences() {
  if (!IsInputUnitGroup(ClassId())) return 0;
  CplTemplate* item_template = nullptr;
  if (CplTemplateList::GetATemplate(this, &item_template) == 0 || item_template == nullptr) return 0;
  CStrList template_slots;
  item_template->GetSlots(template_slots, 0, 0);
  if (template_slots.GetLength() == 0) return 0;

  const auto definitions = CrossReferenceObject(*this, kDefinitions);
  const auto substitutions = CrossReferenceObject(*this, kSubstitutions);
  const auto cross_reference = CrossReferenceObject(*this, kCrossReference);
  // "Special Units" writes to the cross reference object alone and needs no more than that one;
  // the other groups and the currency need all three.
  const bool all_usable = Usable(definitions) && Usable(substitutions) && Usable(cross_reference);

  if (ClassId() == 2233) {
    if (!Usable(cross_reference)) return 0;
    for (const char* slot : kSpecialUnitSlots) {
      CplSlot value;
      CplString text;
      if (GetValue(slot, value) == 0 || value.GetValue(text) == 0) continue;
      const std::string unit = pl::core::TrimmedOfSpacesAndTabs(text.str());
      for (const SpecialUnit& special : kSpecialUnits) {
        if (std::string(special.slot) != slot || unit != special.value) continue;
        cross_reference->SetValue(special.first_id, special.first_unit, 0);
        if (special.second_id != nullptr) cross_reference->SetValue(special.second_id, special.second_unit, 0);
      }
    }
  } else {
    CStrList slots;
    // Walks the slots the item holds, not those of the template, so a unit the user has not
    // entered is not visited. The template then tells which of them name a user unit.
    GetSlots(slots, 0);
    for (unsigned long i = 0; i < slots.GetLength(); ++i) {
      const char* slot = slots.GetTextAt(i);
      CplString display_name;
      CplString base_unit;
      CplString conversion_slot;
      CplString unit_type;
      if (item_template->GetUOMSlotInfo(slot, display_name, base_unit, conversion_slot, unit_type) == 0) continue;
      if (!all_usable) continue;
      std::string unit;
      std::string factor;
      // A unit counts only together with its conversion factor. When either text is missing the
      // slot is left out altogether, with no substitution written.
      if (!ReadSlotText(*this, slot, unit) || !ReadSlotText(*this, conversion_slot, factor)) continue;
      // Comes before the identifier check, so a unit whose type has no internal identifier still
      // replaces the base unit but gets neither a definition nor a cross reference.
      substitutions->SetValue(base_unit, unit.c_str(), 0);
      CplString internal_id;
      if (GetInternalUnitID(unit_type, internal_id) == 0) continue;
      const std::string definition = unit + "[" + base_unit.str() + "]";
      // The order matters: the call with 0 sets the factor, and the one with 1 adds the base unit
      // as the second line. For BBL with the factor 0.159, the slot "BBL[M3]" ends up as "0.159"
      // and then "M3".
      if (definitions->SetValue(definition.c_str(), factor.c_str(), 0) != 0) {
        definitions->SetValue(definition.c_str(), base_unit, 1);
      }
      cross_reference->SetValue(internal_id, unit.c_str(), 0);
    }
  }

  // The currency per volume, mass and area unit.
  std::string currency;
  double rate = 0;
  // Identifier 18 holds the name of the currency, and its rate is the definition under that bare
  // name. If either is missing, no currency definitions are written and those already there stay.
  if (all_usable && ReadSlotText(*cross_reference, "18", currency) && ReadNumber(*definitions, currency.c_str(), rate)) {
    const bool ip = item_template->IsIP() != 0;
    for (const CurrencyQuantity& quantity : kCurrencyQuantities) {
      std::string unit = ip ? quantity.ip_unit : quantity.metric_unit;
      double factor = 1.0;
      if (quantity.cross_reference != nullptr && ReadSlotText(*cross_reference, quantity.cross_reference, unit)) {
        // A unit without a numeric definition counts as 1, so the rate goes in undivided.
        if (!ReadNumber(*definitions, unit.c_str(), factor)) factor = 1.0;
      }
      const std::string name = currency + "/" + unit;
      char value[64];
      std::snprintf(value, sizeof value, "%f", rate / factor);
      // The target follows the unit system alone, even when a cross reference has replaced the
      // unit in the name. With EUR at 0.9 and no replacement, an inch-pound group gets "EUR/CY"
      // with the lines "0.900000" and "USD/CY".
      const std::string text = std::string(value) + "\n" + (ip ? quantity.ip_target : quantity.metric_target);
      definitions->SetValue(name.c_str(), text.c_str(), 0);
    }
  }
  return 1;
}

void CplProjectConfigItem::CopyLengthFields() {
  const unsigned long id = ClassId();
  if (id != 2233 && id != 2242) return;
  // Input goes with input and output with output: 2233 copies to 2234, and 2242 to 2243.
  const unsigned long target_class = id == 2233 ? 2234 : 2243;
  auto open = [&](int validate) {
    return std::make_unique<CplProjectConfigItem>(UserInstance(), target_class, FnWithPath().c_str(), ObjectName(),
                                                  "Length and Area", ProjectName(), ScenarioName(), validate,
                                                  BasisPath());
  };
  std::unique_ptr<CplProjectConfigItem> target = open(0);
  // The first try opens what is there, and the second makes the group when it is missing. A group
  // made this way is kept even if no field is copied.
  if (target->IsValid() == 0) target = open(1);
  if (target->IsValid() == 0) return;
  bool changed = false;
  for (const char* field : kLengthFields) {
    CplSlot value;
    // A field this group lacks is skipped, so the target keeps its own value. Moving in the other
    // direction clears it instead.
    if (GetValue(field, value) != 0 && target->SetValue(field, value, 0) != 0) changed = true;
  }
  // The group's own values only: no cards are rebuilt and nothing cascades.
  if (changed && target->SlotObject() != nullptr) target->SlotObject()->Commit();
}

void CplProjectConfigItem::MoveLengthFields() {
  const unsigned long id = ClassId();
  if (id != 2234 && id != 2243) return;
  // The reverse pairing of the copy: 2234 moves to 2233, and 2243 to 2242.
  const unsigned long target_class = id == 2234 ? 2233 : 2242;
  auto open = [&](int validate) {
    return std::make_unique<CplProjectConfigItem>(UserInstance(), target_class, FnWithPath().c_str(), ObjectName(),
                                                  "Special Units", ProjectName(), ScenarioName(), validate,
                                                  BasisPath());
  };
  std::unique_ptr<CplProjectConfigItem> target = open(0);
  // Remembers that the group was made here, so that the clean-up at the end cannot remove one that
  // was there before.
  bool created = false;
  if (target->IsValid() == 0) {
    target = open(1);
    created = true;
  }
  if (target->IsValid() == 0) return;
  bool changed = false;
  for (const char* field : kLengthFields) {
    CplSlot value;
    if (GetValue(field, value) != 0) {
      if (target->SetValue(field, value, 0) != 0) changed = true;
    } else if (CplSlot held; target->GetValue(field, held) != 0) {
      // Reached when this group lacks the field but the target holds it. Testing the target first
      // keeps changed false if there is nothing to clear; otherwise a group just made would be
      // committed and stay.
      CplSlot cleared("", PL_SLOT_TYPE_TEXT);
      target->SetValue(field, cleared, 0);
      changed = true;
    }
  }
  if (changed) {
    // A full commit, unlike the one in the copy. Committing "Special Units" copies the fields
    // back, but the copy commits just the slot object, so the two groups do not go on committing
    // each other.
    target->Commit();
  } else if (created) {
    // Nothing to move: the group made for it goes again.
    CplGenericObject object(UserInstance(), FnWithPath().c_str(), ObjectName(), 0, nullptr, 0);
    if (object.IsValid() != 0 && object.DeleteSlots(target->SlotName()) != 0) object.Commit();
  }
}
