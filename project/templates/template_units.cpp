// The general attribute accessor of a template and the attributes that
// depend on the bound object's project: units, limits, defaults, currency,
// user-defined units and the attribute lists of an editor.
#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/lists/str_list_pair.h"
#include "project/core/class_tests.h"
#include "project/core/install_bulk_classes.h"
#include "project/core/text_tests.h"
#include "project/templates/attribute_rules.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"
#include "project/templates/template_flat_file_hooks.h"
#include "project/templates/template_library_hooks.h"
#include "project/templates/template_subjects.h"

namespace {

// Both objects are opened in a standard-basis file. The first holds display units under slots
// named by the unit kind's number, the second the project's currency symbol and country base.
constexpr const char* kCrossReference = "Standard Basis Units ID Cross Reference";
constexpr const char* kStandardBasis = "Standard Basis Input File";

using pl::core::HasText;

bool Is(const char* attribute, const char* name) { return strcasecmp(attribute, name) == 0; }

// None means the slot could not be read or its value is not valid. A valid value gives a result
// even when its text is empty, so callers must not take a result for a non-empty text.
std::optional<std::string> SlotText(CplValueObject& object, const char* slot) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0 || value.IsValid() == 0) return std::nullopt;
  CplString text;
  value.GetValue(text);
  return text.str();
}

// Bulks and bulk sets are ruled out first, so such a class stays out even when one of the later
// tests would accept its number. GetSlotUnits uses the answer to choose between the flat file's
// unit settings and the project's cross reference.
bool IsFlatFileClass(unsigned long c) {
  if (pl::bulks::IsInstallBulkClass(c) != 0 || pl::bulks::IsInstallBulkSetClass(c) != 0) return false;
  return pl::classes::IsTextFileClass(c) != 0 || pl::classes::IsTextFileSetClass(c) != 0 ||
         pl::classes::IsTextFileItemClass(c) != 0 || pl::bulks::IsInstallBulkFlatFileClass(c) != 0 ||
         pl::bulks::IsInstallBulkSetFlatFileClass(c) != 0;
}

}  // namespace

// Names match without regard to case, so "UNITS" and "units" both reach GetSlotUnits. "Unit ID"
// also starts with u but matches no worked-out name, leaves the switch and is read as stored. The
// worked-out getters read their raw attributes through gSA; going through this method instead
// would lead them back to themselves.
int CplTemplate::GetSlotAttribute(const char* slot, const char* attribute, CplString& value) {
  if (attribute == nullptr) return 0;
  // The first letter picks the one or two worked-out names the attribute
  // may be; any other attribute is read as stored.
  switch (std::tolower(static_cast<unsigned char>(attribute[0]))) {
    case 'u':
      if (Is(attribute, "Units")) return GetSlotUnits(slot, value);
      break;
    case 'b':
      if (Is(attribute, "Base Units")) return GetSlotBaseUnits(slot, value);
      break;
    case 'm':
      if (Is(attribute, "Min")) return GetSlotMin(slot, value);
      if (Is(attribute, "Max")) return GetSlotMax(slot, value);
      break;
    case 'd':
      if (Is(attribute, "Default")) return GetSlotDefault(slot, value);
      break;
    case 'r':
      if (Is(attribute, "Req Ind")) return GetSlotReq(slot, value);
      break;
    case 'h':
      if (Is(attribute, "Hidden")) return GetSlotHidden(slot, value);
      break;
    case 'l':
      if (Is(attribute, "Long Desc")) return GetSlotLongDesc(slot, value);
      break;
    default:
      break;
  }
  return gSA(slot, attribute, value);
}

int CplTemplate::GetSlotAttribute(const char* slot, const char* attribute, char* value, std::size_t size) {
  CplString text;
  if (value == nullptr || GetSlotAttribute(slot, attribute, text) == 0) return 0;
  // The terminating null needs a byte of its own: a text of 4 characters is refused at size 4 and
  // copied at size 5. A text that does not fit is never cut short; the call returns 0 and leaves
  // the buffer untouched.
  if (static_cast<std::size_t>(text.GetLength()) + 1 > size) return 0;
  std::memcpy(value, text.Text(), static_cast<std::size_t>(text.GetLength()) + 1);
  return 1;
}

// The caller's buffer must hold at least kTemplateTextBufferSize bytes, since that is the only
// bound applied here.
int CplTemplate::GetSlotAttribute(const char* slot, const char* attribute, char* value) {
  return GetSlotAttribute(slot, attribute, value, kTemplateTextBufferSize);
}

int CplTemplate::HasCurrencyUnit(const char* slot) {
  if (slot == nullptr || *slot == '\0') return 0;
  return SlotNumber(slot, "Currency Unit", 0) != 0 ? 1 : 0;
}

int CplTemplate::GetSlotBaseUnits(const char* slot, CplString& units) {
  // The last answer is kept for one slot, keyed by the slot name alone although a currency unit
  // also depends on the bound object. Code that rebinds the template must therefore clear or
  // restore these fields, as OtherSystemAnswer does. An empty unit never counts as a hit, so a
  // slot without units is looked up again on each call.
  if (slot != nullptr && HasText(m_strBaseUnitsSlot) && m_strBaseUnitsSlot.str() == slot &&
      m_strBaseUnits.IsEmpty() == 0) {
    units = m_strBaseUnits;
    return 1;
  }
  CplString unit;
  gSA(slot, "Units", unit);
  const long kind = SlotNumber(slot, "Unit ID", -1);
  const std::string file = StandardBasisFile({true, true, true});
  // Only a slot marked as currency whose stored unit contains "USD" somewhere is rewritten; other
  // units pass through as stored.
  if (SlotNumber(slot, "Currency Unit", 0) != 0 && HasText(unit) && unit.Find("USD") >= 0) {
    // Stays empty when the source asked gives no currency, and the unit then keeps its stored
    // text. A library without a cost basis does not fall back to the project's symbol.
    std::optional<std::string> currency;
    if (m_pValObject != nullptr && pl::classes::IsLibraryClass(m_pValObject->ClassId()) != 0) {
      // A library's costs are in its own cost basis.
      if (std::string basis; pl::templates::LibraryCostBasis(*m_pValObject, basis) != 0) currency = basis;
    } else {
      CplGenericObject basis(UserInstance(), file.c_str(), kStandardBasis, 0, nullptr, 0);
      if (basis.IsValid() != 0) currency = SlotText(basis, "Currency Symbol");
    }
    if (currency) unit = pl::templates::UnitInProjectCurrency(unit.str(), kind, *currency).c_str();
  }
  units = unit;
  m_strBaseUnits = unit;
  m_strBaseUnitsSlot = slot != nullptr ? slot : "";
  return unit.IsEmpty() == 0 ? 1 : 0;
}

int CplTemplate::GetSlotUnits(const char* slot, CplString& units) {
  if (slot != nullptr && HasText(m_strUnitsSlot) && m_strUnitsSlot.str() == slot && m_strUnits.IsEmpty() == 0) {
    units = m_strUnits;
    return 1;
  }
  CplString unit;
  // A slot with no base unit has no display unit either: the caller gets the empty text and 0, and
  // the kept display unit is left as it was.
  if (GetSlotBaseUnits(slot, unit) == 0) {
    units = unit;
    return 0;
  }
  // The flat-file answer is not kept in m_strUnits, so its setting is read again on each call. The
  // base unit has just been kept, which makes the second GetSlotBaseUnits call inside cheap.
  if (m_pValObject != nullptr && IsFlatFileClass(m_pValObject->ClassId())) return GetSlotUnitsInFlatFile(slot, units);
  CplString kind_text;
  if (gSA(slot, "Unit ID", kind_text) != 0) {
    // The base unit stands as the answer unless the cross reference supplies another. A missing
    // object, an unlisted kind or an unreadable slot therefore still ends in success with the base
    // unit.
    CplGenericObject cross_reference(UserInstance(), StandardBasisFile({true, false, false}).c_str(), kCrossReference,
                                     0, nullptr, 0);
    CStrList kinds;
    if (cross_reference.IsValid() != 0 && cross_reference.GetSlots(kinds, 0, 0) != 0) {
      // The text of "Unit ID" is itself the slot name to look for. Only a kind without a slot of
      // its own goes on to the quantity slot, whose text is combined with the base unit rather
      // than replacing it.
      if (kinds.IsMember(kind_text) != 0) {
        if (auto display = SlotText(cross_reference, kind_text)) unit = display->c_str();
      } else {
        const std::string quantity_slot = pl::templates::QuantitySlotOfKind(std::atol(kind_text));
        if (!quantity_slot.empty() && kinds.IsMember(quantity_slot.c_str()) != 0) {
          if (auto quantity = SlotText(cross_reference, quantity_slot.c_str())) {
            if (auto display = pl::templates::UnitWithQuantity(unit.str(), *quantity)) unit = display->c_str();
          }
        }
      }
    }
  }
  units = unit;
  m_strUnits = unit;
  m_strUnitsSlot = slot != nullptr ? slot : "";
  return 1;
}

int CplTemplate::GetSlotUnitsInFlatFile(const char* slot, CplString& units) {
  CplString base;
  if (GetSlotBaseUnits(slot, base) == 0) {
    units = base;
    return 0;
  }
  // The flat file's own units line decides; without a setting a slot takes
  // the default of the template's unit system.
  const long kind = SlotNumber(slot, "Unit ID", -1);
  std::optional<std::string> setting;
  // Null for a kind that has no setting in a flat file; the setting then stays empty and the unit
  // system passed below decides.
  const char* setting_slot = pl::templates::FlatFileUnitSettingSlot(kind);
  if (std::string text; setting_slot != nullptr && m_pValObject != nullptr &&
                        pl::templates::FlatFileUnitSetting(*m_pValObject, setting_slot, text) != 0) {
    setting = text;
  }
  units = pl::templates::FlatFileUnit(kind, setting, IsIP() != 0, base.str()).c_str();
  return 1;
}

int CplTemplate::GetSlotMin(const char* slot, CplString& value) { return GetSlotLimit(slot, "Min", value); }

int CplTemplate::GetSlotMax(const char* slot, CplString& value) { return GetSlotLimit(slot, "Max", value); }

// Returns 0 without any conversion when no limit is stored. Otherwise the stored figure is taken
// to be in the base unit and is brought to the unit GetSlotUnits shows.
int CplTemplate::GetSlotLimit(const char* slot, const char* attribute, CplString& value) {
  const long kind = SlotNumber(slot, "Unit ID", -1);
  if (gSA(slot, attribute, value) == 0) return 0;
  return ToDisplayUnit(slot, attribute, kind, value);
}

int CplTemplate::GetSlotDefault(const char* slot, CplString& value) {
  const long kind = SlotNumber(slot, "Unit ID", -1);
  value.Empty();
  gSA(slot, "Default", value);
  CplString lines;
  if (gSA(slot, "Prod Dep Default Values", lines) != 0 && HasText(lines)) {
    // An entry that applies to the product replaces the plain default read above; when none
    // applies, the plain default remains.
    if (auto entry = pl::templates::LastApplyingProdEntry(lines.str())) value = entry->c_str();
  }
  if (value.IsEmpty() != 0) return 0;
  // Empty and blank differ here. An empty default means there is none and gives 0, while one made
  // of spaces is a default of nothing: it becomes an empty text and gives 1, which GetAttribLists
  // then writes out.
  if (value.IsBlank() != 0) {
    value.Empty();
    return 1;
  }
  return ToDisplayUnit(slot, "Default", kind, value);
}

// Changes the value in place and mostly answers 1 even when nothing could be converted, so a
// caller keeps the stored figure rather than losing the attribute. Only an answer from the other
// system's template can bring back a different result.
int CplTemplate::ToDisplayUnit(const char* slot, const char* attribute, long kind, CplString& value) {
  CplString slot_type;
  // A slot type that reads as 0 is left alone. atoi also gives 0 for a text with no leading
  // number, so such a type skips conversion too.
  if (gSA(slot, "Slot Type", slot_type) != 0 && std::atoi(slot_type) == 0) return 1;
  CplString display;
  if (GetSlotUnits(slot, display) == 0) return 1;
  CplString base;
  if (GetSlotBaseUnits(slot, base) == 0 || base.IsBlank() != 0) return 1;
  if (display.str() != base.str()) {
    // For these two kinds the template of the other unit system is asked for its own stored figure
    // first. Arithmetic conversion follows only when that template could not be asked.
    if (kind == 10 || kind == 63) {
      bool answered = false;
      const int result = OtherSystemAnswer(slot, attribute, value, answered);
      if (answered) return result;
    }
    CplSlot converted;
    converted.Clear();
    double in_display = 0;
    if (converted.SetValue(std::atof(value), base) != 0 && converted.GetValueInUnits(display, in_display) != 0) {
      value = pl::templates::ConvertedOrStored(value.str(), in_display).c_str();
    }
    return 1;
  }
  // Reached only when display and base unit are the same, so a speed is never both converted and
  // scaled. Frequency and country may each be missing and are handed on as such; the frequency is
  // missing for as long as the configuration has not set its function.
  if (strcasecmp(base, "RPM") == 0) {
    const std::string file = StandardBasisFile({});
    const std::optional<double> frequency =
        pl::templates::ConfigSubject().supply_frequency(UserInstance(), file, GetProjectName());
    std::optional<std::string> country;
    CplGenericObject basis(UserInstance(), file.c_str(), kStandardBasis, 0, nullptr, 0);
    if (basis.IsValid() != 0) country = SlotText(basis, "Country Base");
    value = pl::templates::ScaledBySupply(value.str(), country, frequency).c_str();
  }
  return 1;
}

int CplTemplate::OtherSystemAnswer(const char* slot, const char* attribute, CplString& value, bool& answered) {
  answered = false;
  // The other system's template asks back no further: it converts.
  CplTemplateList* list = CplTemplateList::Current();
  // Leaving with answered still false tells ToDisplayUnit to convert by itself. The flag is what
  // ends the exchange: without it two templates would go on asking each other about the same slot.
  if (m_askingOtherSystem || list == nullptr) return 0;
  CplTemplate* other = list->Fetch(ClassId(), ObjectName(), IsIP() != 0 ? 0 : 1);
  if (other == nullptr || other == this || other->IsValid() == 0) return 0;
  // The other template may be held by a caller further up: its binding and
  // last lookups are given back when the answer is in.
  struct Restore {
    CplTemplate& held;
    CplValueObject* binding;
    CplString units_slot, units, base_slot, base_units;
    ~Restore() {
      held.m_pValObject = binding;
      held.m_strUnitsSlot = units_slot;
      held.m_strUnits = units;
      held.m_strBaseUnitsSlot = base_slot;
      held.m_strBaseUnits = base_units;
      held.m_askingOtherSystem = false;
    }
  } restore{*other,
            other->m_pValObject,
            other->m_strUnitsSlot,
            other->m_strUnits,
            other->m_strBaseUnitsSlot,
            other->m_strBaseUnits};
  other->ClearLastVar();
  // The other template must work for the same object, as units and product-dependent defaults
  // follow from the binding. Its kept lookups were cleared just before, because they may come from
  // another object.
  other->m_pValObject = m_pValObject;
  other->m_askingOtherSystem = true;
  // Set before the call, so a 0 from the other template is final too: the caller returns it
  // instead of converting. The destructor of restore runs after the return value is worked out,
  // when the answer already stands in the caller's value.
  answered = true;
  return Is(attribute, "Default") ? other->GetSlotDefault(slot, value) : other->GetSlotLimit(slot, attribute, value);
}

// Finds the name of a user-defined unit and the slot holding its conversion, paired by an equal
// "Unit Type ID". The outputs are filled along the way, so after a 0 some may already hold text
// and must not be used.
int CplTemplate::GetUOMSlotInfo(CplString slot, CplString& display_name, CplString& unit_name,
                                CplString& conversion_slot, CplString& unit_type_id) {
  if (!pl::templates::IsUserUnitSlot(slot.str())) return 0;
  CStrList slots;
  GetSlots(slots, 0, 0);
  if (slots.GetLength() == 0) return 0;
  unit_name.Empty();
  if (HasSlot(slot) == 0) return 0;
  GetSlotAttribute(slot, "Display Name", display_name);
  const auto name = pl::templates::UserUnitName(display_name.str());
  if (!name) return 0;
  unit_name = name->c_str();
  conversion_slot.Empty();
  CplString own_type;
  if (GetSlotAttribute(slot, "Unit Type ID", own_type) == 0 || own_type.IsEmpty() != 0) return 0;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const CplString candidate = slots.GetTextAt(i);
    if (candidate.IsEmpty() != 0 || candidate.IsBlank() != 0) continue;
    unit_type_id.Empty();
    GetSlotAttribute(candidate, "Unit Type ID", unit_type_id);
    // Equal type alone is not enough, as the unit slot itself carries that type; the name must
    // also be that of a conversion slot. The first match in slot order wins, and unit_type_id then
    // holds the shared type.
    if (unit_type_id.str() == own_type.str() && pl::templates::IsConversionSlot(candidate.str())) {
      conversion_slot = candidate;
      return 1;
    }
  }
  return 0;
}

namespace {

constexpr const char* kNameValue = "#@!@#";
constexpr const char* kPairs = "#$!$#";

// A blob is one slot's attributes as a single text of name and value pairs. The delimiters are set
// before the text goes in, since they are what splits it.
CplStrListPair PairOf(const char* blob) {
  CplStrListPair pair;
  pair.SetDelimiters(kNameValue, kPairs);
  pair.AddTextBlob(blob);
  return pair;
}

// Keeps slots and blobs parallel: entry i of one belongs to entry i of the other, so both grow
// together. With A and B held and B and C coming in, B's pairs are added to the blob at index 1
// and C is appended to both lists at index 2. An object that is absent or fails to load adds
// nothing.
void AppendObjectLists(CplTemplateObject* held, CStrList& slots, CStrList& blobs, bool first) {
  CStrList names;
  CStrList held_blobs;
  if (held == nullptr || held->LoadAllSlotData(names, held_blobs, 0, 0) == 0) return;
  if (first) {
    slots.AppendList(names, 0);
    blobs.AppendList(held_blobs, 0);
    return;
  }
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const long at = slots.GetIndex(names.GetTextAt(i));
    if (at < 0) {
      slots.Append(names.GetTextAt(i));
      blobs.Append(held_blobs.GetTextAt(i));
      continue;
    }
    CplStrListPair pair = PairOf(blobs.GetTextAt(static_cast<unsigned long>(at)));
    pair.AddTextBlob(held_blobs.GetTextAt(i));
    blobs.SetAt(static_cast<unsigned long>(at), pair.GetTextBlob().c_str());
  }
}

}  // namespace

// Builds the lists an editor works from: stored attributes merged from the main, extension and
// user objects in that order, then overwritten with the worked-out values for the bound object.
// Returns 0 only when none of the three supplies a slot.
int CplTemplate::GetAttribLists(CStrList& slots, CStrList& blobs) {
  slots.RemoveAll();
  blobs.RemoveAll();
  AppendObjectLists(m_pTplObject.get(), slots, blobs, true);
  AppendObjectLists(m_pExtTplObject.get(), slots, blobs, false);
  AppendObjectLists(m_pUserTplObject.get(), slots, blobs, false);
  if (slots.GetLength() == 0) return 0;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const CplString slot = slots.GetTextAt(i);
    if (slot.IsEmpty() != 0) continue;
    CplStrListPair pair = PairOf(blobs.GetTextAt(i));
    bool changed = false;
    const auto set = [&](const char* name, const std::string& text) {
      pair.SetValue(name, text.c_str());
      changed = true;
    };
    CplString stored_units;
    if (pair.GetValue("Units", stored_units) != 0) {
      CplString display;
      GetSlotUnits(slot, display);
      // The stored text carries a type prefix, so the display unit gets the same one before
      // comparing; without it every unit would look converted.
      const std::string typed = std::string("_$T$_C") + display.str();
      const bool converted = typed != stored_units.str();
      if (converted) {
        set("Base Units", stored_units.str());
        set("Units", typed);
      }
      // Limits follow the unit when it changes. RPM is let in as well because ToDisplayUnit may
      // scale its figures by the supply while the unit's name stays the same.
      if (converted || stored_units.str() == "_$T$_CRPM") {
        CplString limit;
        if (GetSlotMin(slot, limit) != 0) set("Min", std::string("_$T$_D") + limit.str());
        if (GetSlotMax(slot, limit) != 0) set("Max", std::string("_$T$_D") + limit.str());
      }
    }
    CplString text;
    if (GetSlotReq(slot, text) != 0) set("Req Ind", std::string("_$T$_N") + text.str());
    if (GetSlotHidden(slot, text) != 0) set("Hidden", std::string("_$T$_B") + text.str());
    if (GetSlotLongDesc(slot, text) != 0) {
      set("Long Desc", std::string("_$T$_C") + text.str());
      // The description now stands in the blob itself, so the pointer goes. The deletion does not
      // mark the blob as changed; the set call just before it does.
      pair.Delete("Notes Pointer");
    }
    // Written without a type prefix, unlike the attributes above. A default of spaces arrives here
    // as an empty text and replaces the stored one.
    if (GetSlotDefault(slot, text) != 0) set("Default", text.str());
    if (changed) blobs.SetAt(i, pair.GetTextBlob().c_str());
  }
  return 1;
}
