/*
 * Carries out the methods that a record answers by method GUID. CallRecordMethod finds the handler
 * in a table built on first use, checks whether the record's class may use it and runs it; the
 * handler checks its own arguments and fills the result. Many handlers answer questions about
 * variables by location, where the variables of the class come first and the record's own follow.
 * Others keep a pressure and a connected stream in the ordinary property bag. Handlers expect a
 * live record and an empty result, which RecordObject::CallMethod provides, and several leave the
 * result empty to say that there is no value.
 */
#include "platform/vdb/record_methods.h"

#include <unordered_map>

#include "platform/vdb/data_share.h"
#include "platform/vdb/errors.h"
#include "platform/vdb/flowsheet_methods.h"
#include "platform/vdb/property_holder_methods.h"
#include "platform/vdb/record.h"
#include "platform/vdb/runtime_classes.h"
#include "platform/vdb/schema.h"

namespace pl::vdb {
namespace {

using RecordMethodHandler = HRESULT (*)(RecordObject&, const Arguments&, VARIANT*);

struct RecordMethod {
  const wchar_t* name;
  RecordMethodHandler handler;
  // When set, the method is offered only to records whose class is the test stream class or
  // derives from it.
  bool test_stream_only = false;
};

// Where the test stream keeps its pressure and its connected stream: under
// the GUIDs of their setters, which no class uses as a property GUID.
const Key128 kPressureSlot = KeyFromLiteral("192915a8-a480-4225-8437-ae072d69f302");
const Key128 kConnectedStreamSlot = KeyFromLiteral("8b4989ce-1437-4e0d-8c62-7c6b58e17382");

// The text is copied by length, so the view need not end in a zero. The type is set only once the
// allocation has succeeded; on failure the result still reads as empty. An empty view gives a
// string of length 0, which is not the same as an empty variant.
HRESULT SetText(std::wstring_view text, VARIANT* result) {
  result->bstrVal = SysAllocStringLen(text.data(), static_cast<unsigned int>(text.size()));
  if (result->bstrVal == nullptr) return Fail(E_OUTOFMEMORY, L"out of memory for a text result");
  result->vt = VT_BSTR;
  return S_OK;
}

HRESULT SetInteger(LONG number, VARIANT* result) {
  result->vt = VT_I4;
  result->lVal = number;
  return S_OK;
}

HRESULT ReadCount(const Arguments& arguments, std::size_t count, const wchar_t* method) {
  return arguments.ExpectCount(count, method);
}

// The one argument of a method that takes a property GUID text.
HRESULT ReadProperty(const Arguments& arguments, const wchar_t* method, Key128* property) {
  HRESULT hr = ReadCount(arguments, 1, method);
  if (FAILED(hr)) return hr;
  std::wstring_view text;
  if (FAILED(hr = arguments.Text(0, method, &text))) return hr;
  const std::optional<Key128> parsed = ParseKey(text);
  // The output is written only for a text that parses, so after a failure the caller's key must
  // not be used.
  if (!parsed) return Fail(E_INVALIDARG, std::wstring(method) + L": not a property GUID: \"" + std::wstring(text) + L"\"");
  *property = *parsed;
  return S_OK;
}

// The variables a record answers by location: its class's, then its own.
int VariableCount(const RecordObject& record) {
  // A class with 5 variables and a record with 2 of its own give 7, and valid locations run from 0
  // to 6. Own variables added later extend the range at its end and do not move earlier locations.
  return Schema::Layout(record.class_id()).size() + static_cast<int>(record.extra_variables().size());
}

// The record's own variable at `location`; null for a variable of its class.
// REQUIRES: 0 <= location < VariableCount(record).
const RecordObject::ExtraVariable* ExtraAt(const RecordObject& record, int location) {
  // With 5 class variables, location 4 gives -1 and belongs to the class, while location 5 gives
  // 0, the record's first own variable.
  const int own = location - Schema::Layout(record.class_id()).size();
  return own < 0 ? nullptr : &record.extra_variables()[static_cast<std::size_t>(own)];
}

// The one argument of a method that takes a variable location.
HRESULT ReadLocation(const RecordObject& record, const Arguments& arguments, const wchar_t* method, int* location) {
  HRESULT hr = ReadCount(arguments, 1, method);
  if (FAILED(hr)) return hr;
  LONG value = 0;
  if (FAILED(hr = arguments.Integer(0, method, &value))) return hr;
  const int count = VariableCount(record);
  // Establishes the range that ExtraAt requires and that the class layout is then indexed with. A
  // record without variables refuses every location.
  if (value < 0 || value >= count) {
    return Fail(DISP_E_BADINDEX, std::wstring(method) + L": location " + std::to_wstring(value) +
                                     L" is outside the " + std::to_wstring(count) + L" variables of " +
                                     record.ObjectType() + L" record " + FormatKey(record.id()));
  }
  *location = value;
  return S_OK;
}

// Follows the same rule as RecordObject::ReadValue: an absent property or an array succeeds and
// leaves the result empty.
HRESULT PropertyValue(const RecordObject& record, Key128 property, VARIANT* result) {
  const RecordObject::Property* found = record.FindProperty(property);
  if (found == nullptr || found->entries) return S_OK;
  return ValueToVariant(found->value, result);
}

// Looks only at the class's layout and gives null when the property is not one of its variables.
// The record's own variables have no property GUID and cannot be found this way.
const Variable* VariableOf(const RecordObject& record, Key128 property) {
  return Schema::Layout(record.class_id()).FindProperty(property);
}

HRESULT Delete(RecordObject& record, const Arguments&, VARIANT*) {
  // The share pointer is not null here, as CallMethod has checked that the record is live. The
  // reference held by CallMethod keeps the object valid until this handler has returned.
  record.share()->Delete(record);
  return S_OK;
}

HRESULT UnitRow(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  Key128 property;
  const HRESULT hr = ReadProperty(arguments, L"UnitRow", &property);
  if (FAILED(hr)) return hr;
  const Variable* variable = VariableOf(record, property);
  // A property outside the class's layout is no error; it is answered with row 0.
  return SetInteger(variable == nullptr ? 0 : variable->unit_row, result);
}

HRESULT AccessName(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  Key128 property;
  const HRESULT hr = ReadProperty(arguments, L"FmAccessName", &property);
  if (FAILED(hr)) return hr;
  const Variable* variable = VariableOf(record, property);
  // An unknown property gives an empty text and success, so the caller cannot tell it from a
  // variable whose access name is empty.
  return SetText(variable == nullptr ? std::wstring_view() : variable->access_name, result);
}

HRESULT EconVariableName(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  Key128 property;
  const HRESULT hr = ReadProperty(arguments, L"EconVariableName", &property);
  if (FAILED(hr)) return hr;
  const Variable* variable = VariableOf(record, property);
  // Unknown properties are answered as in AccessName, with an empty text.
  return SetText(variable == nullptr ? std::wstring_view() : variable->econ_name, result);
}

HRESULT CanCastTo(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  HRESULT hr = ReadCount(arguments, 1, L"CanCastTo");
  if (FAILED(hr)) return hr;
  std::wstring_view class_text;
  if (FAILED(hr = arguments.Text(0, L"CanCastTo", &class_text))) return hr;
  // The argument may be a class GUID or a class name. It is tried as a GUID first, and only a text
  // that does not parse is looked up by name.
  std::optional<Key128> target = ParseKey(class_text);
  if (!target) {
    const RecordClass* named = Schema::FindByName(class_text);
    if (named != nullptr) target = named->id;
  }
  result->vt = VT_BOOL;
  // A class that is neither a known name nor a GUID leaves the target unset and is answered with
  // false, not with a failure.
  result->boolVal = target && Schema::IsA(record.class_id(), *target) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT ObjectType(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  const HRESULT hr = ReadCount(arguments, 0, L"ObjectType");
  // Goes through the record's ObjectType, so a type text set on the record is answered in place of
  // the class name.
  return FAILED(hr) ? hr : SetText(record.ObjectType(), result);
}

HRESULT NumberOfVariables(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  const HRESULT hr = ReadCount(arguments, 0, L"NumberOfVariables");
  return FAILED(hr) ? hr : SetInteger(VariableCount(record), result);
}

HRESULT VariableTypeAtLocation(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  int location = 0;
  const HRESULT hr = ReadLocation(record, arguments, L"VariableTypeAtLocation", &location);
  if (FAILED(hr)) return hr;
  // The own variables have to be tried first: the class layout covers only the lower part of the
  // range, and indexing it with an own variable's location would run past its end.
  if (const RecordObject::ExtraVariable* own = ExtraAt(record, location)) return SetText(own->type_code, result);
  return SetText(Schema::Layout(record.class_id()).at(location).type_code, result);
}

// An own variable carries its value with it, whereas a class variable is first mapped to its
// property GUID and then read from the bag. A class variable that was not written therefore gives
// an empty result.
HRESULT LocationValue(const RecordObject& record, int location, VARIANT* result) {
  if (const RecordObject::ExtraVariable* own = ExtraAt(record, location)) return ValueToVariant(own->value, result);
  return PropertyValue(record, Schema::Layout(record.class_id()).at(location).property, result);
}

HRESULT ValueAtLocation(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  int location = 0;
  // ReadLocation has to succeed first, because LocationValue does no range check of its own.
  const HRESULT hr = ReadLocation(record, arguments, L"ValueAtLocation", &location);
  return FAILED(hr) ? hr : LocationValue(record, location, result);
}

HRESULT IdAtLocation(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  int location = 0;
  const HRESULT hr = ReadLocation(record, arguments, L"IDAtLocation", &location);
  if (FAILED(hr)) return hr;
  if (const RecordObject::ExtraVariable* own = ExtraAt(record, location)) return SetText(own->id, result);
  return SetText(Schema::Layout(record.class_id()).at(location).id, result);
}

// A record's own variable has no property GUID: its GUID text is empty.
HRESULT GuidAtLocation(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  int location = 0;
  const HRESULT hr = ReadLocation(record, arguments, L"GuidAtLocation", &location);
  if (FAILED(hr)) return hr;
  if (ExtraAt(record, location) != nullptr) return SetText(std::wstring_view(), result);
  return SetText(FormatKey(Schema::Layout(record.class_id()).at(location).property), result);
}

// The location of the variable a caller names by its identifier, the class's
// variables first; -1 when none.
HRESULT ReadIdLocation(const RecordObject& record, const Arguments& arguments, const wchar_t* method, int* location) {
  HRESULT hr = ReadCount(arguments, 1, method);
  if (FAILED(hr)) return hr;
  std::wstring_view id;
  if (FAILED(hr = arguments.Text(0, method, &id))) return hr;
  const ClassLayout& layout = Schema::Layout(record.class_id());
  *location = layout.LocationOfId(id);
  // A class variable hides an own variable with the same identifier. Among the own variables the
  // first match wins, in the order they were added.
  if (*location >= 0) return S_OK;
  const std::vector<RecordObject::ExtraVariable>& own = record.extra_variables();
  for (std::size_t i = 0; i < own.size(); ++i) {
    if (own[i].id == id) {
      *location = layout.size() + static_cast<int>(i);
      break;
    }
  }
  return S_OK;
}

// An identifier that is not found is a successful answer of -1, so callers can use this method to
// ask whether a variable exists.
HRESULT LocationOfId(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  int location = -1;
  const HRESULT hr = ReadIdLocation(record, arguments, L"LocationOfID", &location);
  return FAILED(hr) ? hr : SetInteger(location, result);
}

HRESULT ValueAtId(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  int location = -1;
  const HRESULT hr = ReadIdLocation(record, arguments, L"ValueAt", &location);
  if (FAILED(hr)) return hr;
  // Unlike LocationOfId, an unknown identifier is a failure here. An empty result is left to mean
  // that the variable exists but has no value.
  if (location < 0) {
    return Fail(E_INVALIDARG, L"ValueAt: " + record.ObjectType() + L" has no variable \"" +
                                  std::wstring(pl::com::BstrView(arguments[0].bstrVal)) + L"\"");
  }
  return LocationValue(record, location, result);
}

HRESULT SetPressure(RecordObject& record, const Arguments& arguments, VARIANT*) {
  HRESULT hr = ReadCount(arguments, 1, L"SetPressure");
  if (FAILED(hr)) return hr;
  const VARIANT& pressure = arguments[0];
  // Only reals and four-byte integers are accepted. An empty variant is refused too, so a pressure
  // cannot be cleared through this method.
  if (pressure.vt != VT_R8 && pressure.vt != VT_I4) {
    return Fail(DISP_E_TYPEMISMATCH, L"SetPressure: the pressure must be a real, not " + VariantTypeName(pressure.vt));
  }
  // An integer is widened first, so 3 is stored as 3.0 and later reads give a real. The slot is an
  // ordinary property, and GetValue with the same GUID reads it as well.
  record.StoreValue(kPressureSlot, Value{pressure.vt == VT_R8 ? pressure.dblVal : static_cast<double>(pressure.lVal)});
  record.Changed(kPressureSlot, VdbChangeValue, -1, L"pressure written");
  return S_OK;
}

HRESULT GetPressure(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  const HRESULT hr = ReadCount(arguments, 0, L"GetPressure");
  // Succeeds with an empty result until a pressure has been set.
  return FAILED(hr) ? hr : PropertyValue(record, kPressureSlot, result);
}

HRESULT SetConnectedStream(RecordObject& record, const Arguments& arguments, VARIANT*) {
  HRESULT hr = ReadCount(arguments, 1, L"SetConnectedStream");
  if (FAILED(hr)) return hr;
  const VARIANT& stream = arguments[0];
  // An empty variant is let through because it is the way to disconnect the stream.
  if (stream.vt != VT_DISPATCH && stream.vt != VT_EMPTY) {
    return Fail(DISP_E_TYPEMISMATCH, L"SetConnectedStream: expected a record, not " + VariantTypeName(stream.vt));
  }
  Value value;
  if (FAILED(hr = ValueFromVariant(stream, *record.share(), &value))) return hr;
  // A null record is turned into an empty value, so that StoreValue removes the slot and does not
  // keep a reference to nothing.
  if (const RecordRef* target = std::get_if<RecordRef>(&value.data); target != nullptr && !*target) value = Value{};
  record.StoreValue(kConnectedStreamSlot, std::move(value));
  // Reported for a disconnection too, with the same change type and description.
  record.Changed(kConnectedStreamSlot, VdbChangeReference, -1, L"connected stream written");
  return S_OK;
}

HRESULT GetConnectedStream(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  const HRESULT hr = ReadCount(arguments, 0, L"GetConnectedStream");
  // Succeeds with an empty result when no stream is connected.
  return FAILED(hr) ? hr : PropertyValue(record, kConnectedStreamSlot, result);
}

HRESULT GetStreamId(RecordObject& record, const Arguments& arguments, VARIANT* result) {
  const HRESULT hr = ReadCount(arguments, 0, L"GetStreamID");
  // The stream's identifier is the record's own GUID text, the same text that GetIdentifier
  // answers.
  return FAILED(hr) ? hr : SetText(FormatKey(record.id()), result);
}

const std::unordered_map<Key128, RecordMethod, Key128Hash>& RecordMethods() {
  // Built once, on the first call; the language makes this initialisation safe between threads,
  // and the table is only read afterwards.
  static const std::unordered_map<Key128, RecordMethod, Key128Hash> methods = [] {
    std::unordered_map<Key128, RecordMethod, Key128Hash> table;
    // emplace keeps the first entry for a key, so a second line with the same GUID would be
    // ignored without notice. Each method needs a GUID of its own.
    const auto add = [&](const char* guid, RecordMethod method) { table.emplace(KeyFromLiteral(guid), method); };
    add("29F5B8E6-0D25-438A-A737-25C677293C63", {L"Delete", Delete});
    add("E418B3BF-CE7E-4158-93C8-4D4E7DB6FC56", {L"UnitRow", UnitRow});
    add("606098A3-FB0E-49BB-9675-C406B3ECF2BD", {L"FmAccessName", AccessName});
    add("5ff7aee2-5679-46eb-a8e6-e205b961539e", {L"CanCastTo", CanCastTo});
    add("3458a085-2781-4d09-af89-24c171c35d42", {L"ObjectType", ObjectType});
    add("21de9bf1-c9a5-41e5-b3be-2c8b63397a3c", {L"NumberOfVariables", NumberOfVariables});
    add("a0df097f-c7c9-4ca4-8052-426cdfc4450e", {L"VariableTypeAtLocation", VariableTypeAtLocation});
    add("8d807cf8-38e2-44f7-958b-4a56cfabcd31", {L"ValueAtLocation", ValueAtLocation});
    add("7625742a-12c9-4038-839c-ebadff7bb126", {L"ValueAt", ValueAtId});
    add("7a428b8a-c4ab-4a82-85cb-536c55e7bd0c", {L"LocationOfID", LocationOfId});
    add("e8f4019e-b756-4257-a889-ceb57b477aab", {L"IDAtLocation", IdAtLocation});
    add("e931d7e9-be61-434c-9776-1afe6e76530c", {L"GuidAtLocation", GuidAtLocation});
    add("61a2b5f8-725c-445d-b68f-3e4957d3d3ca", {L"EconVariableName", EconVariableName});
    // The trailing true on these entries limits them to test streams; entries without it are open
    // to records of every class. The GUIDs of the two setters must match the slot keys defined
    // above.
    add("192915a8-a480-4225-8437-ae072d69f302", {L"SetPressure", SetPressure, true});
    add("3282cae7-4e34-4482-82a5-51c31e5afa6b", {L"GetPressure", GetPressure, true});
    add("8b4989ce-1437-4e0d-8c62-7c6b58e17382", {L"SetConnectedStream", SetConnectedStream, true});
    add("bbe77761-0bc9-4696-883a-6e37b20f2033", {L"GetConnectedStream", GetConnectedStream, true});
    add("24cf9e5f-5a19-4e30-89f6-18ff6156fab5", {L"GetStreamID", GetStreamId, true});
    add("58f50d3f-f8d9-4d1d-8e53-11d06f74a7b4", {L"CreateFlowsheet", CreateFlowsheet});
    add("e8494da9-075f-4628-8519-c40f99fb9986", {L"AddBlock", AddBlock});
    add("f7a95db3-4b2e-430a-b630-8105ce89be53", {L"RemoveBlock", RemoveBlock});
    add("9cb26b01-4333-414b-9679-e871223baeb1", {L"GetPropertySP", GetPropertySP});
    return table;
  }();
  return methods;
}

}  // namespace

HRESULT CallRecordMethod(RecordObject& record, Key128 method, const Arguments& arguments, VARIANT* result) {
  const auto& methods = RecordMethods();
  const auto found = methods.find(method);
  // The end test comes first, as the entry may be read only when one was found. A GUID that is not
  // in the table and a test stream method called on another class give the same failure, whose
  // text names the method, the object type and the record.
  if (found == methods.end() ||
      (found->second.test_stream_only && !Schema::IsA(record.class_id(), RuntimeClasses().test_stream))) {
    return Fail(DISP_E_MEMBERNOTFOUND, L"method " + FormatKey(method) + L" is not available on " +
                                           record.ObjectType() + L" record " + FormatKey(record.id()));
  }
  // Whatever the handler returns is passed on unchanged. The result is not emptied here, so a
  // caller other than CallMethod has to do that beforehand.
  return found->second.handler(record, arguments, result);
}

}  // namespace pl::vdb
