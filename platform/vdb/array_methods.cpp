/*
 * Runs the method calls that scripts or callers make on an array property of a record.
 * CallArrayMethod looks the method key up in a table, checks the argument count and passes a Call
 * to the handler found there. Each handler first gets the entries through ReadEntries, then
 * converts its arguments, and only when all of that has succeeded touches the array through
 * WritableEntries. Handlers that change something end by reporting it to the record through
 * Changed. Failures travel back as an HRESULT, so a call that fails in these checks leaves the
 * array as it was.
 */
#include "platform/vdb/array_methods.h"

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/vdb/data_share.h"
#include "platform/vdb/errors.h"
#include "platform/vdb/record.h"
#include "platform/vdb/schema.h"

namespace pl::vdb {
namespace {

// One array method call: the record, the array property and the arguments.
struct Call {
  // Held by reference, as are the arguments, so a Call must not outlive the CallArrayMethod
  // invocation that built it.
  RecordObject& record;
  Key128 property;
  const Arguments& arguments;
  const wchar_t* method;
  // Handlers with an answer write it here; those that only change the array leave it untouched.
  VARIANT* result;

  // Gives the opening words of the error messages, so that each names the method, the array and
  // the record.
  std::wstring Where() const {
    return std::wstring(method) + L" on array " + FormatKey(property) + L" of record " + FormatKey(record.id());
  }
};

using Handler = HRESULT (*)(Call&);

struct Method {
  const wchar_t* name;
  // Must cover the highest argument index the handler reads, since handlers index the arguments
  // without checking the count again.
  std::size_t argument_count;
  Handler handler;
};

// Shared by all arrays without entries, which lets reads go on without creating anything in the
// record; it is const because a change to it would show up in each of them.
const ArrayEntries kNoEntries;

// The entries to read; an array never written has none.
HRESULT ReadEntries(const Call& call, const ArrayEntries** entries) {
  const RecordObject::Property* property = call.record.FindProperty(call.property);
  // A property counts as an array when it has entries, and as an unwritten one when it is absent
  // or its value is empty. Only a non-empty single value is refused, so reading a plain number as
  // an array gives DISP_E_TYPEMISMATCH.
  if (property == nullptr) {
    *entries = &kNoEntries;
  } else if (property->entries) {
    *entries = property->entries.get();
  } else if (property->value.empty()) {
    *entries = &kNoEntries;
  } else {
    return Fail(DISP_E_TYPEMISMATCH, call.Where() + L": the property holds a single value, not an array");
  }
  return S_OK;
}

// The entries to change, made when the array was never written.
// REQUIRES: ReadEntries succeeded for the same call.
ArrayEntries& WritableEntries(Call& call) {
  // The slot is asked for only here, on the way to a change; reads use FindProperty and accept a
  // null answer.
  RecordObject::Property& property = call.record.PropertySlot(call.property);
  if (!property.entries) {
    property.value = Value{};
    property.entries = std::make_unique<ArrayEntries>();
  }
  return *property.entries;
}

// The index must be below the argument count that CallArrayMethod has already checked.
HRESULT ReadValue(const Call& call, std::size_t index, Value* value) {
  return ValueFromVariant(call.arguments[index], *call.record.share(), value);
}

// Reads a location argument and checks it against the array's size; end_allowed admits the
// position just past the last entry, which only an insertion can use. The location is written only
// on success.
HRESULT ReadLocation(const Call& call, std::size_t index, std::size_t size, bool end_allowed, std::size_t* location) {
  LONG value = 0;
  const HRESULT hr = call.arguments.Integer(index, call.method, &value);
  if (FAILED(hr)) return hr;
  // With 3 entries the limit is 3, so 0 to 2 pass; with end_allowed it is 4 and 3 passes too. With
  // no entries and no end_allowed the limit is 0 and every location fails.
  const LONG limit = static_cast<LONG>(size) + (end_allowed ? 1 : 0);
  // The sign is tested while the value is still a LONG, because a negative one cast to size_t
  // would become a huge index.
  if (value < 0 || value >= limit) {
    return Fail(DISP_E_BADINDEX, call.Where() + L": location " + std::to_wstring(value) + L" is outside the " +
                                     std::to_wstring(size) + L" entries");
  }
  *location = static_cast<std::size_t>(value);
  return S_OK;
}

// The first entry whose key equals `key`, or -1.
LONG FindFirstKey(const ArrayEntries& entries, const Value& key) {
  const std::optional<std::size_t> found = entries.FindKey(key);
  return found ? static_cast<LONG>(*found) : -1;
}

// The first entry whose value equals `value`, or -1; the empty value names none.
LONG FindFirstValue(const ArrayEntries& entries, const Value& value) {
  if (value.empty()) return -1;
  // Scans from location 0 up, so among the values 5, 7, 7 a search for 7 answers 1. The cost grows
  // with the length of the array.
  for (std::size_t location = 0; location < entries.size(); ++location) {
    if (entries[location].value == value) return static_cast<LONG>(location);
  }
  return -1;
}

// Reads the key argument and finds its entry; fails when no entry has it.
HRESULT FindKeyedEntry(Call& call, const ArrayEntries& entries, std::size_t* location) {
  // The key is argument 0 in each method that calls this.
  Value key;
  HRESULT hr = ReadValue(call, 0, &key);
  if (FAILED(hr)) return hr;
  const LONG found = FindFirstKey(entries, key);
  if (found < 0) return Fail(DISP_E_BADINDEX, call.Where() + L": no entry has that key");
  *location = static_cast<std::size_t>(found);
  return S_OK;
}

// Sets the type and value without clearing the VARIANT first, which relies on the caller passing
// an empty one.
HRESULT SetInteger(VARIANT* result, LONG value) {
  result->vt = VT_I4;
  result->lVal = value;
  return S_OK;
}

// The unit row belongs to the property in the class layout, not to an entry, so all entries of an
// array share it. A property the layout does not know gives 0.
LONG PropertyUnitRow(const Call& call) {
  const Variable* variable = Schema::Layout(call.record.class_id()).FindProperty(call.property);
  return variable == nullptr ? 0 : variable->unit_row;
}

// The location is the entry's place in the array, or -1 when the change concerns the array as a
// whole.
void Changed(Call& call, LONG location, const wchar_t* description) {
  call.record.Changed(call.property, VdbChangeArray, location, description);
}

HRESULT Append(Call& call) {
  const ArrayEntries* entries = nullptr;
  Value key;
  Value value;
  HRESULT hr = ReadEntries(call, &entries);
  // The chain stops at the first failure, so hr keeps the earliest error and later arguments are
  // not converted.
  if (SUCCEEDED(hr)) hr = ReadValue(call, 0, &key);
  if (SUCCEEDED(hr)) hr = ReadValue(call, 1, &value);
  if (FAILED(hr)) return hr;
  // Reached only after both arguments converted; asking earlier would leave an array created by a
  // call that then fails.
  ArrayEntries& writable = WritableEntries(call);
  writable.Append(ArrayEntry{std::move(key), std::move(value)});
  // The new entry is the last one: appending to 2 entries makes the size 3 and reports location 2.
  Changed(call, static_cast<LONG>(writable.size() - 1), L"entry appended");
  return S_OK;
}

HRESULT Clear(Call& call) {
  const ArrayEntries* entries = nullptr;
  const HRESULT hr = ReadEntries(call, &entries);
  if (FAILED(hr)) return hr;
  // Clearing an empty or never written array succeeds without creating entries or reporting a
  // change.
  if (entries->empty()) return S_OK;
  // Moved out first: releasing the records may run code that reads this array.
  const std::vector<ArrayEntry> removed = WritableEntries(call).TakeAll();
  Changed(call, -1, L"array cleared");
  return S_OK;
}

// An absent key is an answer here, -1 with S_OK, whereas the methods that go through
// FindKeyedEntry fail on it.
HRESULT FindId(Call& call) {
  const ArrayEntries* entries = nullptr;
  Value key;
  HRESULT hr = ReadEntries(call, &entries);
  if (SUCCEEDED(hr)) hr = ReadValue(call, 0, &key);
  return FAILED(hr) ? hr : SetInteger(call.result, FindFirstKey(*entries, key));
}

HRESULT FindValue(Call& call) {
  const ArrayEntries* entries = nullptr;
  Value value;
  HRESULT hr = ReadEntries(call, &entries);
  if (SUCCEEDED(hr)) hr = ReadValue(call, 0, &value);
  return FAILED(hr) ? hr : SetInteger(call.result, FindFirstValue(*entries, value));
}

HRESULT IdAtLocation(Call& call) {
  const ArrayEntries* entries = nullptr;
  std::size_t location = 0;
  HRESULT hr = ReadEntries(call, &entries);
  // The size is read only if ReadEntries succeeded, and the entry below only if the location
  // passed, so an empty array is never indexed.
  if (SUCCEEDED(hr)) hr = ReadLocation(call, 0, entries->size(), false, &location);
  return FAILED(hr) ? hr : ValueToVariant((*entries)[location].key, call.result);
}

HRESULT InsertBeforeLocation(Call& call) {
  const ArrayEntries* entries = nullptr;
  std::size_t location = 0;
  Value key;
  Value value;
  HRESULT hr = ReadEntries(call, &entries);
  // The end is allowed: with 2 entries, location 2 puts the new entry last, and in an empty array
  // 0 is the one location accepted.
  if (SUCCEEDED(hr)) hr = ReadLocation(call, 0, entries->size(), true, &location);
  if (SUCCEEDED(hr)) hr = ReadValue(call, 1, &key);
  if (SUCCEEDED(hr)) hr = ReadValue(call, 2, &value);
  if (FAILED(hr)) return hr;
  ArrayEntries& writable = WritableEntries(call);
  writable.Insert(location, ArrayEntry{std::move(key), std::move(value)});
  Changed(call, static_cast<LONG>(location), L"entry inserted");
  return S_OK;
}

HRESULT Length(Call& call) {
  const ArrayEntries* entries = nullptr;
  const HRESULT hr = ReadEntries(call, &entries);
  return FAILED(hr) ? hr : SetInteger(call.result, static_cast<LONG>(entries->size()));
}

HRESULT RemoveEntry(Call& call, std::size_t location) {
  // The removed entry is held in a local until the function returns, so whatever its key and value
  // release is released after the entry has left the array and the change has been reported.
  const ArrayEntry removed = WritableEntries(call).Remove(location);
  Changed(call, static_cast<LONG>(location), L"entry removed");
  return S_OK;
}

HRESULT RemoveAt(Call& call) {
  const ArrayEntries* entries = nullptr;
  std::size_t location = 0;
  HRESULT hr = ReadEntries(call, &entries);
  // Only the first entry with the key is removed; later entries with the same key stay, and a
  // second call takes the next one.
  if (SUCCEEDED(hr)) hr = FindKeyedEntry(call, *entries, &location);
  return FAILED(hr) ? hr : RemoveEntry(call, location);
}

HRESULT RemoveAtLocation(Call& call) {
  const ArrayEntries* entries = nullptr;
  std::size_t location = 0;
  HRESULT hr = ReadEntries(call, &entries);
  if (SUCCEEDED(hr)) hr = ReadLocation(call, 0, entries->size(), false, &location);
  return FAILED(hr) ? hr : RemoveEntry(call, location);
}

HRESULT SetId(Call& call) {
  const ArrayEntries* entries = nullptr;
  std::size_t location = 0;
  Value key;
  HRESULT hr = ReadEntries(call, &entries);
  if (SUCCEEDED(hr)) hr = ReadLocation(call, 0, entries->size(), false, &location);
  if (SUCCEEDED(hr)) hr = ReadValue(call, 1, &key);
  if (FAILED(hr)) return hr;
  // The old key is kept alive until after Changed, for the same reason as in RemoveEntry. The new
  // key is not compared with the others, so it may repeat one of them.
  const Value replaced = WritableEntries(call).ReplaceKey(location, std::move(key));
  Changed(call, static_cast<LONG>(location), L"entry key written");
  return S_OK;
}

// Shared end of SetValueAt and SetValueAtLocation; the location must already have been checked
// against the current entries.
HRESULT ReplaceValue(Call& call, std::size_t location, Value value) {
  const Value replaced = WritableEntries(call).ReplaceValue(location, std::move(value));
  Changed(call, static_cast<LONG>(location), L"entry value written");
  return S_OK;
}

HRESULT SetValueAt(Call& call) {
  const ArrayEntries* entries = nullptr;
  std::size_t location = 0;
  Value value;
  HRESULT hr = ReadEntries(call, &entries);
  // The key is looked up before the value is converted, so an absent key is the error reported
  // even if the value would not convert either.
  if (SUCCEEDED(hr)) hr = FindKeyedEntry(call, *entries, &location);
  if (SUCCEEDED(hr)) hr = ReadValue(call, 1, &value);
  return FAILED(hr) ? hr : ReplaceValue(call, location, std::move(value));
}

HRESULT SetValueAtLocation(Call& call) {
  const ArrayEntries* entries = nullptr;
  std::size_t location = 0;
  Value value;
  HRESULT hr = ReadEntries(call, &entries);
  if (SUCCEEDED(hr)) hr = ReadLocation(call, 0, entries->size(), false, &location);
  if (SUCCEEDED(hr)) hr = ReadValue(call, 1, &value);
  return FAILED(hr) ? hr : ReplaceValue(call, location, std::move(value));
}

// Unlike RemoveAt and SetValueAt, this uses FindFirstKey directly, because an absent key must
// succeed and leave the caller's empty result as it is.
HRESULT ValueAt(Call& call) {
  const ArrayEntries* entries = nullptr;
  Value key;
  HRESULT hr = ReadEntries(call, &entries);
  if (SUCCEEDED(hr)) hr = ReadValue(call, 0, &key);
  if (FAILED(hr)) return hr;
  const LONG location = FindFirstKey(*entries, key);
  if (location < 0) return S_OK;  // no entry: VT_EMPTY, never a record
  return ValueToVariant((*entries)[static_cast<std::size_t>(location)].value, call.result);
}

HRESULT ValueAtLocation(Call& call) {
  const ArrayEntries* entries = nullptr;
  std::size_t location = 0;
  HRESULT hr = ReadEntries(call, &entries);
  if (SUCCEEDED(hr)) hr = ReadLocation(call, 0, entries->size(), false, &location);
  return FAILED(hr) ? hr : ValueToVariant((*entries)[location].value, call.result);
}

HRESULT UnitRowAt(Call& call) {
  const ArrayEntries* entries = nullptr;
  std::size_t location = 0;
  HRESULT hr = ReadEntries(call, &entries);
  // The location found is not used for the answer; the lookup is there so that a key without an
  // entry fails.
  if (SUCCEEDED(hr)) hr = FindKeyedEntry(call, *entries, &location);
  return FAILED(hr) ? hr : SetInteger(call.result, PropertyUnitRow(call));
}

HRESULT UnitRowAtLocation(Call& call) {
  const ArrayEntries* entries = nullptr;
  std::size_t location = 0;
  HRESULT hr = ReadEntries(call, &entries);
  if (SUCCEEDED(hr)) hr = ReadLocation(call, 0, entries->size(), false, &location);
  return FAILED(hr) ? hr : SetInteger(call.result, PropertyUnitRow(call));
}

// Built on the first call and only read afterwards. The map is keyed by the method's identifier,
// so the names serve messages alone and their spelling does not affect which handler runs.
const std::unordered_map<Key128, Method, Key128Hash>& Methods() {
  static const std::unordered_map<Key128, Method, Key128Hash> methods = [] {
    std::unordered_map<Key128, Method, Key128Hash> table;
    // emplace keeps the entry already present, so a second method added under the same identifier
    // would be ignored without notice.
    const auto add = [&](const char* guid, Method method) { table.emplace(KeyFromLiteral(guid), method); };
    add("3F9CB685-35D7-4328-B775-09BD12A7A1AE", {L"Append", 2, Append});
    // One argument is required by the count check, though the handler does not read it.
    add("BBE3897E-F50A-4331-BAD3-C1137E7AA813", {L"Clear", 1, Clear});
    add("C1629C0C-6140-4BDB-90A0-EA287548449E", {L"FindID", 1, FindId});
    add("ECFB5347-7569-4BC2-8E4E-6B64E6389896", {L"FindValue", 1, FindValue});
    add("78ED98C2-1AE5-4AD1-821F-DF074C713721", {L"IDAtLocation", 1, IdAtLocation});
    add("4DF04B57-CA54-445D-8FE7-9F319C73E31C", {L"InsertBeforeLocation", 3, InsertBeforeLocation});
    add("9C5CDE8A-02AC-4CA7-8E30-7FF416471742", {L"Length", 0, Length});
    add("962455EA-E7D3-4C3B-BD9A-497E10F32B9B", {L"RemoveAt", 1, RemoveAt});
    add("5A53BDD0-CC7F-4F07-9E52-C0E5B824F254", {L"RemoveAtLocation", 1, RemoveAtLocation});
    add("2A6D03B5-F50E-415D-AE3A-8A9CC67EBD79", {L"SetID", 2, SetId});
    add("FC5F6558-D1F8-458A-86C2-FA080C7F1A31", {L"SetValueAt", 2, SetValueAt});
    add("37235A64-DD35-4CA8-A865-70002E63BE8C", {L"SetValueAtLocation", 2, SetValueAtLocation});
    add("26963576-2743-4DB7-8E48-1FD1949371B4", {L"ValueAt", 1, ValueAt});
    add("80563A90-3D33-4162-8855-8635B0DB8FD7", {L"ValueAtLocation", 1, ValueAtLocation});
    add("38BA7D2D-54CB-4536-A057-DBD3BACAD992", {L"unitRowAt", 1, UnitRowAt});
    add("4A1EBE1B-40FA-4E6C-84C9-9C86266F653B", {L"unitRowAtLocation", 1, UnitRowAtLocation});
    return table;
  }();
  return methods;
}

}  // namespace

HRESULT CallArrayMethod(RecordObject& record, Key128 property, Key128 method, const Arguments& arguments,
                        VARIANT* result) {
  const auto& methods = Methods();
  const auto found = methods.find(method);
  if (found == methods.end()) {
    // The message is built by hand because Where needs a method name, and an unknown method has
    // only its key.
    return Fail(DISP_E_MEMBERNOTFOUND, L"array method " + FormatKey(method) + L" is not available on array " +
                                           FormatKey(property) + L" of record " + FormatKey(record.id()));
  }
  Call call{record, property, arguments, found->second.name, result};
  // Must come before the handler runs, since this check is what lets handlers read arguments by
  // fixed index.
  const HRESULT hr = arguments.ExpectCount(found->second.argument_count, call.Where());
  return FAILED(hr) ? hr : found->second.handler(call);
}

}  // namespace pl::vdb
