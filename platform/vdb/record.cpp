/*
 * Implements the reference counting, property storage and COM calls of a record. A call from
 * outside empties its outputs, checks that the record is live and turns GUID texts into keys;
 * plain value calls then meet in ReadValue and WriteValue, while method calls are passed on to the
 * record or array method dispatch. Scalars, references and arrays sit in one vector sorted by key,
 * the calculated and input reals in a second, unsorted one. Writes are stored first and reported
 * through Changed afterwards. MarkDeleted and Detach cut the link to the data share, after which
 * CheckLive refuses further work.
 */
#include "platform/vdb/record.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <cwctype>

#include "platform/vdb/arguments.h"
#include "platform/vdb/array_methods.h"
#include "platform/vdb/data_share.h"
#include "platform/vdb/errors.h"
#include "platform/vdb/record_methods.h"
#include "platform/vdb/schema.h"

namespace pl::vdb {
namespace {

// The single order of the property vector. Lookup, insertion and removal search with it, so a
// change here must hold for all three.
bool KeyLess(const RecordObject::Property& property, Key128 key) { return property.key < key; }

// Callers name the same properties with the same long-lived BSTRs over and
// over; a small per-thread memo of the last texts seen at each address saves
// parsing them again. An entry counts only when the text still matches. The
// memo lives on the heap, so that a thread's static TLS holds one pointer.
struct ParsedName {
  const wchar_t* address = nullptr;
  // An owned copy, because the BSTR once seen at the address may have been freed and its memory
  // reused for a different text.
  std::wstring text;
  Key128 key;
};

std::optional<Key128> ParseRemembered(std::wstring_view view) {
  constexpr std::size_t kEntries = 256;
  thread_local std::unique_ptr<std::array<ParsedName, kEntries>> memo;
  if (!memo) memo = std::make_unique<std::array<ParsedName, kEntries>>();
  // The low four bits are dropped before the slot is picked, as they tell heap addresses apart
  // poorly. Address 0x1230 gives 0x123 = 291, and 291 % 256 is slot 35; 0x2230 gives 547 and lands
  // in slot 35 too, so the later text replaces the earlier one.
  ParsedName& entry = (*memo)[(reinterpret_cast<std::uintptr_t>(view.data()) >> 4) % kEntries];
  if (entry.address == view.data() && entry.text == view) return entry.key;
  const std::optional<Key128> parsed = ParseKey(view);
  // Only texts that parse are remembered. A bad text is parsed afresh on each call and leaves the
  // earlier entry of its slot usable.
  if (parsed) {
    entry.address = view.data();
    entry.text.assign(view);
    entry.key = *parsed;
  }
  return parsed;
}

HRESULT ParsePropertyKey(BSTR text, Key128* key) {
  const std::wstring_view view = pl::com::BstrView(text);
  const std::optional<Key128> parsed = ParseRemembered(view);
  if (!parsed) return Fail(E_INVALIDARG, L"not a property GUID: \"" + std::wstring(view) + L"\"");
  *key = *parsed;
  return S_OK;
}

// Reads [property GUID, qualifier] of the qualified value calls.
HRESULT ReadQualifiedName(SAFEARRAY* array, Key128* key, Qualifier* qualifier) {
  Arguments arguments;
  HRESULT hr = Arguments::Read(array, L"qualified value", &arguments);
  if (FAILED(hr)) return hr;
  if (FAILED(hr = arguments.ExpectCount(2, L"qualified value"))) return hr;
  std::wstring_view property_text;
  std::wstring_view qualifier_text;
  if (FAILED(hr = arguments.Text(0, L"qualified value", &property_text))) return hr;
  if (FAILED(hr = arguments.Text(1, L"qualified value", &qualifier_text))) return hr;
  const std::optional<Key128> parsed = ParseKey(property_text);
  if (!parsed) return Fail(E_INVALIDARG, L"not a property GUID: \"" + std::wstring(property_text) + L"\"");
  *key = *parsed;
  // Compares without regard to case. Both ends are given to std::equal, so lengths must agree as
  // well: "INPUT" matches "Input", but "Inputs" with its six letters does not.
  const auto equals = [&](std::wstring_view name) {
    return std::equal(qualifier_text.begin(), qualifier_text.end(), name.begin(), name.end(),
                      [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
  };
  if (equals(L"Calculated")) {
    *qualifier = Qualifier::kCalculated;
  } else if (equals(L"Input")) {
    *qualifier = Qualifier::kInput;
  } else {
    // The key has been written by this point, so a caller may use the outputs only when the call
    // succeeds.
    return Fail(E_INVALIDARG, L"unknown qualifier \"" + std::wstring(qualifier_text) +
                                  L"\" (expected \"Calculated\" or \"Input\")");
  }
  return S_OK;
}

}  // namespace

// Takes a reference of its own, so the caller keeps whatever reference it had. A null record is
// allowed and counts nothing.
RecordRef::RecordRef(RecordObject* record) : record_(record) {
  if (record_ != nullptr) record_->AddRef();
}
RecordRef::RecordRef(const RecordRef& other) : RecordRef(other.record_) {}
// Takes over the other's reference without touching the count; the source is left null, so its
// destructor releases nothing.
RecordRef::RecordRef(RecordRef&& other) noexcept : record_(std::exchange(other.record_, nullptr)) {}
// The parameter is already a copy or a moved-in reference. After the swap it carries the old
// record, which is released when it goes out of scope, by which time the new one is in place;
// assigning a reference to itself therefore works.
RecordRef& RecordRef::operator=(RecordRef other) noexcept {
  std::swap(record_, other.record_);
  return *this;
}
RecordRef::~RecordRef() {
  if (record_ != nullptr) record_->Release();
}

RecordObject::RecordObject(DataShare* share, Key128 id, Key128 class_id)
    : share_(share), id_(id), class_id_(class_id) {}

// The cast also gives null for a null pointer, so one test of the result covers both cases.
RecordObject* RecordObject::FromInterface(IUnknown* object) { return dynamic_cast<RecordObject*>(object); }

HRESULT RecordObject::CheckLive() const {
  // Tested before the share, because MarkDeleted clears the share pointer too; the other way round
  // a deleted record would be reported as belonging to a closed share.
  if (deleted_) return Fail(kVdbRecordGone, L"record " + FormatKey(id_) + L" was deleted");
  if (share_ == nullptr) return Fail(kVdbRecordGone, L"the data share of record " + FormatKey(id_) + L" is closed");
  return S_OK;
}

std::wstring RecordObject::ObjectType() const {
  // A type text that was set wins even when it is empty. Without one, a class the schema does not
  // know gives an empty text.
  if (type_text_) return *type_text_;
  const RecordClass* record_class = Schema::Find(class_id_);
  return record_class == nullptr ? std::wstring() : record_class->name;
}

void RecordObject::SetTypeText(std::optional<std::wstring> text) { type_text_ = std::move(text); }

const RecordObject::Property* RecordObject::FindProperty(Key128 key) const {
  const auto found = std::lower_bound(properties_.begin(), properties_.end(), key, KeyLess);
  // lower_bound stops at the first key that is not less, which may be a larger one, hence the test
  // for equality. The pointer holds only until a property is added or removed.
  return found != properties_.end() && found->key == key ? &*found : nullptr;
}

RecordObject::Property& RecordObject::PropertySlot(Key128 key) {
  const auto found = std::lower_bound(properties_.begin(), properties_.end(), key, KeyLess);
  if (found != properties_.end() && found->key == key) return *found;
  // The search position is where the key belongs, so inserting there keeps the vector sorted: with
  // keys 10 and 30, key 20 goes in before 30. Insertion can move the other entries, so earlier
  // pointers and references to properties must not be used afterwards.
  return *properties_.insert(found, Property{key, Value{}, nullptr});
}

void RecordObject::StoreValue(Key128 key, Value value) {
  // The bag keeps no entry for an empty scalar, so absent and empty read the same.
  if (value.empty()) {
    RemoveProperty(key);
    return;
  }
  Property& property = PropertySlot(key);
  // A scalar written over an array property drops the array; ReadValue would otherwise go on
  // treating the property as an array and answer nothing.
  property.entries.reset();
  property.value = std::move(value);
}

void RecordObject::RemoveProperty(Key128 key) {
  const auto found = std::lower_bound(properties_.begin(), properties_.end(), key, KeyLess);
  if (found == properties_.end() || found->key != key) return;
  // Moved out first: releasing a reference may run a destructor that reads this record.
  Property removed = std::move(*found);
  properties_.erase(found);
}

// A linear search is enough, as StoreQualified keeps at most one entry for a key and qualifier. No
// entry gives nullopt, which stays distinct from a stored 0.
std::optional<double> RecordObject::Qualified(Key128 key, Qualifier qualifier) const {
  for (const QualifiedValue& entry : qualified_) {
    if (entry.key == key && entry.qualifier == qualifier) return entry.value;
  }
  return std::nullopt;
}

// A missing value erases the entry, and erasing what is not there does nothing. Otherwise the
// entry is overwritten in place or appended, so no pair of key and qualifier occurs twice.
void RecordObject::StoreQualified(Key128 key, Qualifier qualifier, std::optional<double> value) {
  const auto found = std::find_if(qualified_.begin(), qualified_.end(), [&](const QualifiedValue& entry) {
    return entry.key == key && entry.qualifier == qualifier;
  });
  if (!value) {
    if (found != qualified_.end()) qualified_.erase(found);
  } else if (found != qualified_.end()) {
    found->value = *value;
  } else {
    qualified_.push_back(QualifiedValue{key, qualifier, *value});
  }
}

void RecordObject::Changed(Key128 property, VdbChangeType type, LONG location, std::wstring_view description) {
  // A record cut off from its share has nobody to tell, and the share pointer is used just below.
  if (share_ == nullptr) return;
  share_->MarkChanged();
  share_->notifications().RecordChanged(*this, property, type, location, description);
}

void RecordObject::ClearData() {
  // Moved out first, as in RemoveProperty.
  std::vector<Property> removed = std::move(properties_);
  std::vector<ExtraVariable> removed_variables = std::move(extra_variables_);
  // The members are made empty before the moved-out vectors are destroyed at the end of the
  // function, so a destructor that comes back to this record finds no properties.
  properties_.clear();
  qualified_.clear();
  extra_variables_.clear();
}

void RecordObject::MarkDeleted() {
  // Both marks are set before the data goes, so that code reached while references are released
  // already sees the record as not live.
  deleted_ = true;
  share_ = nullptr;
  ClearData();
}

// Leaves the deleted mark alone, so CheckLive names the closed share as the reason and not a
// deletion.
void RecordObject::Detach() {
  share_ = nullptr;
  ClearData();
}

HRESULT RecordObject::GetQualifiedValue(SAFEARRAY* property_and_qualifier, VARIANT* value) {
  return Guarded([&] {
    if (value == nullptr) return Fail(E_POINTER, L"GetQualifiedValue: no place for the value");
    // Emptied ahead of the checks, so each later failure leaves an empty variant. VariantInit does
    // not free old contents; the caller must pass a variant that owns nothing.
    VariantInit(value);
    HRESULT hr = CheckLive();
    if (FAILED(hr)) return hr;
    Key128 key;
    Qualifier qualifier;
    if (FAILED(hr = ReadQualifiedName(property_and_qualifier, &key, &qualifier))) return hr;
    // With no stored value the call still succeeds and the variant stays empty.
    if (const std::optional<double> stored = Qualified(key, qualifier)) {
      value->vt = VT_R8;
      value->dblVal = *stored;
    }
    return S_OK;
  });
}

HRESULT RecordObject::Reserved1() { return Fail(E_NOTIMPL, L"reserved operation"); }

HRESULT RecordObject::SetQualifiedValue(SAFEARRAY* property_and_qualifier, VARIANT value) {
  return Guarded([&] {
    HRESULT hr = CheckLive();
    if (FAILED(hr)) return hr;
    Key128 key;
    Qualifier qualifier;
    if (FAILED(hr = ReadQualifiedName(property_and_qualifier, &key, &qualifier))) return hr;
    std::optional<double> stored;
    switch (value.vt) {
      // Empty and null leave the optional unset, which makes StoreQualified remove the entry. An
      // integer such as 3 is kept as the real 3.0.
      case VT_EMPTY:
      case VT_NULL:
        break;
      case VT_R8:
        stored = value.dblVal;
        break;
      case VT_I4:
        stored = value.lVal;
        break;
      default:
        return Fail(DISP_E_TYPEMISMATCH, L"qualified value of " + FormatKey(key) + L" must be a real, not " +
                                             VariantTypeName(value.vt));
    }
    StoreQualified(key, qualifier, stored);
    Changed(key, VdbChangeValue, -1,
            qualifier == Qualifier::kCalculated ? L"calculated value written" : L"input value written");
    return S_OK;
  });
}

HRESULT RecordObject::GetValue(BSTR property, BSTR* text, VARIANT* value) {
  return Guarded([&] {
    // The text output is only set to null; the answer comes through the variant alone.
    if (text != nullptr) *text = nullptr;
    if (value == nullptr) return Fail(E_POINTER, L"GetValue: no place for the value");
    VariantInit(value);
    HRESULT hr = CheckLive();
    if (FAILED(hr)) return hr;
    Key128 key;
    if (FAILED(hr = ParsePropertyKey(property, &key))) return hr;
    return ReadValue(key, value);
  });
}

HRESULT RecordObject::GetValueByGuid(REFGUID property, VARIANT* value) {
  return Guarded([&] {
    if (value == nullptr) return Fail(E_POINTER, L"GetValue: no place for the value");
    VariantInit(value);
    const HRESULT hr = CheckLive();
    if (FAILED(hr)) return hr;
    return ReadValue(KeyFromGuid(property), value);
  });
}

HRESULT RecordObject::ReadValue(Key128 key, VARIANT* value) const {
  const Property* found = FindProperty(key);
  // An absent property and an array property both succeed and leave the variant as the caller
  // prepared it, which is why it must be empty on entry.
  if (found == nullptr || found->entries) return S_OK;
  return ValueToVariant(found->value, value);
}

HRESULT RecordObject::GetReference(BSTR property, IVdbRecord** record) {
  return Guarded([&] {
    if (record == nullptr) return Fail(E_POINTER, L"GetReference: no place for the record");
    *record = nullptr;
    HRESULT hr = CheckLive();
    if (FAILED(hr)) return hr;
    Key128 key;
    if (FAILED(hr = ParsePropertyKey(property, &key))) return hr;
    const Property* found = FindProperty(key);
    if (found == nullptr) return S_OK;
    const RecordRef* target = std::get_if<RecordRef>(&found->value.data);
    // A scalar, a null reference and a reference to a deleted or detached record are answered like
    // an absent one: success with a null record. For a live target the caller receives a reference
    // of its own and must release it.
    if (target == nullptr || !*target || !(*target)->live()) return S_OK;
    (*target)->AddRef();
    *record = (*target)->AsInterface();
    return S_OK;
  });
}

HRESULT RecordObject::SetValue(BSTR property, VARIANT value) {
  return Guarded([&] {
    HRESULT hr = CheckLive();
    if (FAILED(hr)) return hr;
    Key128 key;
    if (FAILED(hr = ParsePropertyKey(property, &key))) return hr;
    return WriteValue(key, value);
  });
}

HRESULT RecordObject::SetValueByGuid(REFGUID property, const VARIANT& value) {
  return Guarded([&] {
    const HRESULT hr = CheckLive();
    if (FAILED(hr)) return hr;
    return WriteValue(KeyFromGuid(property), value);
  });
}

HRESULT RecordObject::WriteValue(Key128 key, const VARIANT& value) {
  Value stored;
  // Converted before anything is changed, so a variant that cannot be stored leaves the property
  // and its qualified values as they were. The share is dereferenced here, which is why callers
  // check that the record is live.
  const HRESULT hr = ValueFromVariant(value, *share_, &stored);
  if (FAILED(hr)) return hr;
  const bool is_reference = std::holds_alternative<RecordRef>(stored.data);
  // is_reference keeps its value here, so writing a null record removes the property yet is still
  // reported as a reference change.
  if (is_reference && !std::get<RecordRef>(stored.data)) stored = Value{};  // a null record: no reference
  if (stored.empty()) {
    // A plain clear also clears the calculated and input views.
    StoreQualified(key, Qualifier::kCalculated, std::nullopt);
    StoreQualified(key, Qualifier::kInput, std::nullopt);
  }
  StoreValue(key, std::move(stored));
  Changed(key, is_reference ? VdbChangeReference : VdbChangeValue, -1,
          value.vt == VT_EMPTY ? L"value cleared" : L"value written");
  return S_OK;
}

// The method handlers rely on what is settled here: the result is empty, the record is live and
// the arguments have been read.
HRESULT RecordObject::CallMethod(BSTR method, SAFEARRAY* arguments, VARIANT* result) {
  return Guarded([&] {
    if (result == nullptr) return Fail(E_POINTER, L"CallMethod: no place for the result");
    VariantInit(result);
    HRESULT hr = CheckLive();
    if (FAILED(hr)) return hr;
    const std::wstring_view method_text = pl::com::BstrView(method);
    const std::optional<Key128> method_key = ParseKey(method_text);
    if (!method_key) return Fail(E_INVALIDARG, L"not a method GUID: \"" + std::wstring(method_text) + L"\"");
    Arguments view;
    if (FAILED(hr = Arguments::Read(arguments, L"method arguments", &view))) return hr;
    // Hold this record while the method runs: Delete drops the data share's reference.
    const RecordRef self(this);
    return CallRecordMethod(*this, *method_key, view, result);
  });
}

// The path is an array of exactly two texts, the GUID of the array property and then the GUID of
// the method to run on it.
HRESULT RecordObject::CallMethodPath(SAFEARRAY* path, SAFEARRAY* arguments, VARIANT* result) {
  return Guarded([&] {
    if (result == nullptr) return Fail(E_POINTER, L"CallMethodPath: no place for the result");
    VariantInit(result);
    HRESULT hr = CheckLive();
    if (FAILED(hr)) return hr;
    Arguments path_view;
    Arguments argument_view;
    if (FAILED(hr = Arguments::Read(path, L"method path", &path_view))) return hr;
    if (FAILED(hr = path_view.ExpectCount(2, L"method path"))) return hr;
    std::wstring_view property_text;
    std::wstring_view method_text;
    if (FAILED(hr = path_view.Text(0, L"method path", &property_text))) return hr;
    if (FAILED(hr = path_view.Text(1, L"method path", &method_text))) return hr;
    const std::optional<Key128> property = ParseKey(property_text);
    if (!property) return Fail(E_INVALIDARG, L"not a property GUID: \"" + std::wstring(property_text) + L"\"");
    const std::optional<Key128> method = ParseKey(method_text);
    if (!method) return Fail(E_INVALIDARG, L"not a method GUID: \"" + std::wstring(method_text) + L"\"");
    if (FAILED(hr = Arguments::Read(arguments, L"method arguments", &argument_view))) return hr;
    return CallArrayMethod(*this, *property, *method, argument_view, result);
  });
}

// Does not check that the record is live, so a deleted record can still be named. The caller owns
// the returned string.
HRESULT RecordObject::GetIdentifier(BSTR* guid) {
  return Guarded([&] {
    if (guid == nullptr) return Fail(E_POINTER, L"GetIdentifier: no place for the identifier");
    const std::wstring text = FormatKey(id_);
    *guid = SysAllocStringLen(text.data(), static_cast<unsigned int>(text.size()));
    return *guid == nullptr ? Fail(E_OUTOFMEMORY, L"GetIdentifier: out of memory") : S_OK;
  });
}

}  // namespace pl::vdb
