// The values of a configuration item: the facets of its slot, reached
// through the slot holder; the conversion of values and the editors'
// exchange.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/lists/str_list_pair.h"
#include "platform/objstore/loader.h"
#include "platform/util/whole_number.h"
#include "project/config/config_item.h"
#include "project/config/set_value_check.h"
#include "project/core/class_tests.h"
#include "project/core/text_tests.h"
#include "project/decks/set_value_cards.h"
#include "project/objecttree/object_files.h"
#include "project/templates/converted_value.h"

namespace {

namespace store = pl::objstore;

// Maps the kind of a stored value to the facet type written beside it by WriteSlot. Text has no
// case of its own result: it breaks out of the switch and shares the final return, so a kind not
// listed here would also be typed as text.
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

using pl::core::StartsWithLineFeed;

bool IsUnitsClass(unsigned long class_id) { return pl::classes::IsUnitsType(class_id) != 0; }

}  // namespace

// Decides which of two modes the store primitives at the end work in. With a slot name set, a
// "slot" asked of this item is a facet of that one slot; with an empty name the item behaves as a
// plain CplValueObject.
bool CplProjectConfigItem::HoldsEntryValues() const { return !pl::objecttree::IsEmpty(SlotName()); }

// ---- forwarded to the slot holder -------------------------------------------

int CplProjectConfigItem::GetValue(const char* name, CplSlot& value) {
  // The holder may be null, and it is asked for again on every call. A null holder gives 0, the
  // same answer as a failed read, and leaves the output argument untouched. The other forwarders
  // follow the same pattern.
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->GetValue(name, value) : 0;
}

int CplProjectConfigItem::GetValue(const char* name, char* text) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->GetValue(name, text) : 0;
}

int CplProjectConfigItem::GetValue(const char* name, double& number, char* units) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->GetValue(name, number, units) : 0;
}

int CplProjectConfigItem::SetValue(const char* name, CStrList& list, int flag) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->SetValue(name, list, flag) : 0;
}

int CplProjectConfigItem::SetValue(const char* name, CplSlot& value, int flag) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->SetValue(name, value, flag) : 0;
}

int CplProjectConfigItem::SetValue(const char* name, const char* text, int flag) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->SetValue(name, text, flag) : 0;
}

int CplProjectConfigItem::SetValue(const char* name, double number, const char* units, int flag) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->SetValue(name, number, units, flag) : 0;
}

int CplProjectConfigItem::DeleteAttribute(CStrList& names) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->DeleteAttribute(names) : 0;
}

int CplProjectConfigItem::DeleteAttribute(const char* name) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->DeleteAttribute(name) : 0;
}

int CplProjectConfigItem::GetFacet(const char* name, const char* facet, CplFacet& value) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->GetFacet(name, facet, value) : 0;
}

// Reads through the CplFacet overload, as the list, text and number overloads below do. The
// caller's value is assigned last, so it keeps its old content whenever 0 is returned.
int CplProjectConfigItem::GetFacet(const char* name, const char* facet, int& value) {
  CplFacet read;
  double number = 0;
  if (GetFacet(name, facet, read) == 0 || read.GetValue(number) == 0) return 0;
  // A facet's number no int holds is no int facet.
  const std::optional<int> whole = pl::util::WholePart<int>(number);
  if (!whole) return 0;
  value = *whole;
  return 1;
}

// A facet of another kind gives 0 and leaves the caller's list alone. On success the list is
// replaced, not extended: it is emptied before the entries are appended.
int CplProjectConfigItem::GetFacet(const char* name, const char* facet, CStrList& value) {
  CplFacet read;
  if (GetFacet(name, facet, read) == 0 || read.facet().value.kind != store::SlotKind::kList) return 0;
  value = CStrList();
  for (const std::string& entry : read.facet().value.list) value.Append(entry.c_str());
  return 1;
}

int CplProjectConfigItem::GetFacet(const char* name, const char* facet, char* text) {
  CplFacet read;
  CplString value;
  if (text == nullptr || GetFacet(name, facet, read) == 0 || read.GetValue(value) == 0) return 0;
  // The copy is bounded by kSlotTextBufferSize, not by the real size of the buffer, so the caller
  // must provide at least that much room. The result of the copy decides between 1 and 0.
  return store::CopyText(value.str(), text, kSlotTextBufferSize) ? 1 : 0;
}

int CplProjectConfigItem::GetFacet(const char* name, const char* facet, double& number, char* units) {
  CplFacet read;
  if (GetFacet(name, facet, read) == 0 || read.GetValue(number) == 0) return 0;
  // Null units mean that the caller wants the number alone. The number is already filled in at
  // this point, so a 0 from a failed units copy can come with a changed number. A units buffer
  // must have room for kUnitsBufferSize characters.
  return units == nullptr || store::CopyText(read.facet().value.units, units, kUnitsBufferSize) ? 1 : 0;
}

// The one place where a facet is handed to the holder for writing. The overloads below build a
// CplFacet from their arguments and end here, so the check for a null holder covers them too.
int CplProjectConfigItem::SetFacet(const char* name, const char* facet, CplFacet& value, int flag) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->SetFacet(name, facet, value, flag) : 0;
}

int CplProjectConfigItem::SetFacet(const char* name, const char* facet, int value, int facet_type, int flag) {
  CplFacet made(value, facet_type);
  return SetFacet(name, facet, made, flag);
}

int CplProjectConfigItem::SetFacet(const char* name, const char* facet, CStrList& value, int flag) {
  // A std::string must not be built from a null pointer, so a null facet name becomes an empty one
  // inside the facet. The name argument passed on to SetFacet is still the caller's, null
  // included.
  CplFacet made(store::Facet{facet != nullptr ? facet : "", PL_FACET_LIST, store::SlotValue::List(value.Texts())});
  return SetFacet(name, facet, made, flag);
}

int CplProjectConfigItem::SetFacet(const char* name, const char* facet, const char* text, int flag) {
  CplFacet made;
  // A text the facet does not accept ends the call with 0 before the holder is reached, so nothing
  // is written.
  if (made.SetValue(text, 0) == 0) return 0;
  return SetFacet(name, facet, made, flag);
}

int CplProjectConfigItem::SetFacet(const char* name, const char* facet, double number, const char* units, int flag) {
  CplFacet made(store::Facet{facet != nullptr ? facet : "", PL_FACET_REAL,
                             store::SlotValue::Number(number, units != nullptr ? units : "")});
  return SetFacet(name, facet, made, flag);
}

int CplProjectConfigItem::GetSlots(CStrList& names, int flag) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->GetSlots(names, flag, 0) : 0;
}

int CplProjectConfigItem::LoadAllSlots(CStrList& names, CStrList& values, CStrList& units, int flag, int slot_type) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->LoadAllSlots(names, values, units, flag, slot_type) : 0;
}

int CplProjectConfigItem::LoadAllSlots(CStrList& names, CStrList& values, int flag, int slot_type) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->LoadAllSlots(names, values, flag, slot_type) : 0;
}

int CplProjectConfigItem::UnLoadAllSlots(CStrList& names, CStrList& values, CStrList& units, int flag) {
  CplGenericSlot* holder = Holder();
  if (holder == nullptr) return 0;
  // The write runs as a callback inside AsListedEntry, whose result is returned. The holder is
  // tested first because the callback uses it without a check of its own. The lists are captured
  // by reference, so the holder works on the caller's own lists.
  return AsListedEntry([&] { return holder->UnLoadAllSlots(names, values, units, flag, 0); });
}

int CplProjectConfigItem::UnLoadAllSlots(CStrList& names, CStrList& values, int flag) {
  CplGenericSlot* holder = Holder();
  if (holder == nullptr) return 0;
  return AsListedEntry([&] { return holder->UnLoadAllSlots(names, values, flag); });
}

int CplProjectConfigItem::HasFacets(const char* name) {
  CplGenericSlot* holder = Holder();
  return holder != nullptr ? holder->HasFacets(name) : 0;
}

// ---- conversion ---------------------------------------------------------------

int CplProjectConfigItem::SetValueWithConversion(const char* name, double number, const char* units) {
  // Units that are null or begin with a line feed are refused before a slot value is built from
  // them. Empty units pass this test and go on to the overload below.
  if (units == nullptr || StartsWithLineFeed(units)) return 0;
  CplSlot value(number, units);
  return SetValueWithConversion(name, value);
}

int CplProjectConfigItem::SetValueWithConversion(const char* name, CplSlot& value) {
  if (name == nullptr || StartsWithLineFeed(name)) return 0;
  // Both conditions must hold for a refusal: an invalid value without units goes on and is stored
  // or converted like any other.
  if (value.IsValid() == 0 && value.HasUnits() != 0) return 0;
  // Only components convert, and only a number has units to convert.
  if (pl::classes::IsProjectComponentClass(ClassId()) == 0 || value.IsNumber() == 0) return SetValue(name, value, 0);
  return pl::templates::SetValueInObjectUnits(*this, name, value);
}

// ---- the editors' exchange ------------------------------------------------------

int CplProjectConfigItem::SaveData(unsigned long mode, CStrList& names, CStrList& values, CStrList& units,
                                   CStrList* /*unused*/) {
  // Handed to the holder with the lists; it becomes 1 only when rows with empty values were taken
  // out below.
  int flag = 0;
  if (IsUnitsClass(ClassId())) {
    CStrList empty_rows;
    // Collects the names of the rows whose value is missing or empty. A values list shorter than
    // the names list counts as empty for the surplus names, provided GetTextAt gives null past the
    // end.
    for (unsigned long i = 0; i < names.GetLength(); ++i) {
      const char* value = values.GetTextAt(i);
      if (value == nullptr || *value == '\0') empty_rows.Append(names.GetTextAt(i));
    }
    if (empty_rows.GetLength() > 0) {
      // Values and units are each paired with the names, so that deleting by name keeps the three
      // lists in step. With names A, B, C, values 5, empty, 7 and units m, empty, kg, row B goes
      // and the lists become A, C and 5, 7 and m, kg.
      CplStrListPair name_values(names, values);
      CplStrListPair name_units(names, units);
      // Both deletions must succeed before the caller's lists are touched. If either fails, the
      // lists go on with their empty rows and the flag stays 0.
      if (name_values.Delete(empty_rows) != 0 && name_units.Delete(empty_rows) != 0) {
        names = CStrList();
        values = CStrList();
        units = CStrList();
        CStrList unit_names;
        name_values.GetSlots(names);
        name_values.GetValues(values);
        // The names were already taken from the first pair; this second set is read into a local
        // list and dropped.
        name_units.GetSlots(unit_names);
        name_units.GetValues(units);
        flag = 1;
      }
    }
  }
  // Modes other than 1 write nothing. The trimming above has already been applied to the caller's
  // lists by then, whatever the mode.
  if (mode != 1) return 0;
  // A value its card would not read back is refused before anything is written.
  if (pl::decks::RefusedAsMisread(pl::config::ConfigValuesMisread(*this, names, values, units), ObjectName())) {
    return 0;
  }
  return UnLoadAllSlots(names, values, units, flag);
}

int CplProjectConfigItem::GetData(unsigned long& loaded, CStrList& names, CStrList& values, CStrList& units,
                                  CStrList* /*unused*/) {
  const int result = LoadAllSlots(names, values, units, 0, 0);
  if (result != 0) loaded = 1;
  // Having no rows counts as success with nothing loaded, even when the load itself returned 0, as
  // it does without a holder. If the load returns 0 while both lists hold rows, 0 is returned and
  // the loaded argument keeps the caller's value.
  if (names.GetLength() == 0 || values.GetLength() == 0) {
    loaded = 0;
    return 1;
  }
  return result;
}

// ---- the store primitives: the facets of the item's slot ---------------------------

pl::Result<store::SlotValue> CplProjectConfigItem::ReadSlot(std::string_view slot) {
  // The base class is called by qualified name here and in the primitives below, which keeps the
  // call from coming back to this class's own override.
  if (!HoldsEntryValues()) return CplValueObject::ReadSlot(slot);
  auto facets = CplValueObject::ReadFacets(SlotName());
  // A failure to read the facets is passed on with its own status, so a caller can tell it from
  // the kNoSlot failure below, which means that the entry was read but lacks this value.
  if (!facets.ok()) return facets.status();
  for (store::Facet& facet : *facets) {
    // The first facet with exactly this name wins. Its value can be moved out because the facet
    // list is local to this call.
    if (facet.name == slot) return std::move(facet.value);
  }
  return store::Failure(store::LoadError::kNoSlot,
                        "no value '" + std::string(slot) + "' in the entry '" + SlotName() + "'");
}

pl::Status CplProjectConfigItem::WriteSlot(std::string_view slot, store::SlotValue value) {
  if (!HoldsEntryValues()) return CplValueObject::WriteSlot(slot, std::move(value));
  // The slot name asked for becomes the facet name, and the facet type is derived from the value's
  // kind, so a number is stored as PL_FACET_REAL and a list as PL_FACET_LIST.
  return CplValueObject::WriteFacet(SlotName(), store::Facet{std::string(slot), FacetTypeOf(value), value});
}

pl::Status CplProjectConfigItem::RemoveSlot(std::string_view slot) {
  if (!HoldsEntryValues()) return CplValueObject::RemoveSlot(slot);
  // An empty facet name would take every value of the entry.
  if (slot.empty()) return store::Failure(store::LoadError::kBadName, "a value name is missing");
  return CplValueObject::RemoveFacet(SlotName(), slot);
}

pl::Result<std::vector<std::string>> CplProjectConfigItem::ReadSlotNames() {
  if (!HoldsEntryValues()) return CplValueObject::ReadSlotNames();
  return NamesOfReadSlots();
}

pl::Result<std::vector<store::NamedSlot>> CplProjectConfigItem::ReadSlots() {
  if (!HoldsEntryValues()) return CplValueObject::ReadSlots();
  auto facets = CplValueObject::ReadFacets(SlotName());
  if (!facets.ok()) return facets.status();
  std::vector<store::NamedSlot> values;
  // Facets become named values in the order they were read, and their types are dropped since the
  // value carries its kind. An entry without facets gives an empty list, not a failure.
  for (store::Facet& facet : *facets) values.push_back(store::NamedSlot{std::move(facet.name), std::move(facet.value)});
  return values;
}
