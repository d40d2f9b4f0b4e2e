/*
 * Plays the COM side of the database in memory. A test scripts values and answers, the code under
 * test calls the interface methods, and the test then reads the logs. The record operations
 * defined here pass through Enter first, which logs the call and decides whether it fails before
 * the store is touched. Names are lowercased both when stored and when sought, so new code must
 * use Lower or QualifiedKey too. A missing entry is no error: the caller gets S_OK with EMPTY or a
 * null record. FakeDatabase keeps the fakes alive and empties their stores before letting go.
 */
#include "runtime/testing/FakeDatabase.h"

#include <cctype>
#include <cfenv>
#include <cstdio>
#include <string_view>

#include "runtime/core/NarrowText.h"

namespace pl::runtime::testing {
namespace {

// Must stay in lower case, because CallMethod compares it with the lowercased method name.
constexpr std::string_view kDeleteMethod = "29f5b8e6-0d25-438a-a737-25c677293c63";

// An IDispatch pointer is tried by a direct cast first. A VT_UNKNOWN value comes with a null
// `dispatch` and goes through QueryInterface instead; the reference gained is released at once, as
// the caller's VARIANT keeps the object alive while its identifier is read.
std::string DescribeObject(const char* kind, IUnknown* object, IDispatch* dispatch) {
  std::string text = std::string(kind) + ":";
  if (object == nullptr) return text + "<null>";
  auto* record = dispatch != nullptr ? dynamic_cast<FakeRecord*>(dispatch) : nullptr;
  if (record == nullptr) {
    IVdbRecord* queried = nullptr;
    if (SUCCEEDED(object->QueryInterface(IidOf<IVdbRecord>(), reinterpret_cast<void**>(&queried)))) {
      record = dynamic_cast<FakeRecord*>(queried);
      queried->Release();
    }
  }
  return text + (record != nullptr ? pl::com::WideToNarrow(record->identifier()) : "<other>");
}

// Expects a one-dimensional array of VARIANTs. A null array and an array without elements both
// give an empty list, which is why Call carries `null_arguments` separately.
std::vector<std::string> DescribeAll(SAFEARRAY* array) {
  std::vector<std::string> described;
  if (array == nullptr) return described;
  const auto* items = static_cast<const VARIANT*>(array->pvData);
  for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i) described.push_back(Describe(items[i]));
  return described;
}

// The text of a VT_BSTR element, for keys.
std::string TextAt(SAFEARRAY* array, ULONG index) {
  // A null or short array gives empty text rather than a read past the end; the index counts from
  // zero whatever the array's lower bound.
  if (array == nullptr || index >= array->rgsabound[0].cElements) return {};
  const VARIANT& item = static_cast<const VARIANT*>(array->pvData)[index];
  return item.vt == VT_BSTR ? BstrToNarrow(item.bstrVal) : std::string();
}

// Only the property is lowercased; the qualifier keeps its case. "AB" with "Key" gives "ab|Key",
// which stays apart from the plain property's "ab" in the same map.
std::string QualifiedKey(const std::string& property, const std::string& qualifier) {
  return FakeTop::Lower(property) + "|" + qualifier;
}

}  // namespace

std::string Describe(const VARIANT& value) {
  char number[64];
  switch (value.vt) {
    case VT_EMPTY:
      return "EMPTY";
    case VT_NULL:
      return "NULL";
    case VT_I2:
      return "I2:" + std::to_string(value.iVal);
    case VT_I4:
      return "I4:" + std::to_string(value.lVal);
    case VT_R8:
      // %g keeps six significant digits, so 1234567.0 reads "R8:1.23457e+06" and values that
      // differ only beyond that look equal.
      std::snprintf(number, sizeof number, "R8:%g", value.dblVal);
      return number;
    case VT_BOOL:
      // Prints the raw number, so VARIANT_TRUE reads "BOOL:-1" and a stray 1 can be told from it.
      return "BOOL:" + std::to_string(value.boolVal);
    case VT_BSTR:
      return value.bstrVal == nullptr ? "BSTR:<null>" : "BSTR:" + BstrToNarrow(value.bstrVal);
    case VT_DISPATCH:
      return DescribeObject("DISPATCH", value.pdispVal, value.pdispVal);
    case VT_UNKNOWN:
      return DescribeObject("UNKNOWN", value.punkVal, nullptr);
    default:
      return "VT:" + std::to_string(value.vt);
  }
}

StoredVariant::StoredVariant(const VARIANT& value) {
  // VariantCopy clears its destination before writing, so `value_` must be a valid EMPTY first.
  // The copy duplicates a BSTR and adds a reference to an object, leaving the caller's value its
  // own.
  VariantInit(&value_);
  VariantCopy(&value_, &value);
}

StoredVariant& StoredVariant::operator=(const StoredVariant& other) {
  if (this != &other) VariantCopy(&value_, &other.value_);
  return *this;
}

StoredVariant I4(LONG value) {
  VARIANT v = pl::com::MakeI4Variant(value);
  return StoredVariant(v);
}
StoredVariant I2(SHORT value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I2;
  v.iVal = value;
  return StoredVariant(v);
}
StoredVariant R8(double value) { return StoredVariant(pl::com::MakeR8Variant(value)); }
StoredVariant Bool(VARIANT_BOOL value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value;
  return StoredVariant(v);
}
StoredVariant Text(const wchar_t* text) {
  // StoredVariant makes its own copy of the string, so the temporary BSTR is freed here by the
  // ScopedVariant.
  pl::com::ScopedVariant v;
  *v.Get() = pl::com::MakeBstrVariant(text);
  return StoredVariant(*v.Get());
}
StoredVariant NullText() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  return StoredVariant(v);
}
StoredVariant Null() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_NULL;
  return StoredVariant(v);
}
StoredVariant Empty() { return StoredVariant(); }
// The local VARIANT only borrows `object` and is not cleared; the StoredVariant adds the one
// reference that the store holds and later releases.
StoredVariant Dispatch(IDispatch* object) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_DISPATCH;
  v.pdispVal = object;
  return StoredVariant(v);
}
StoredVariant Unknown(IUnknown* object) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_UNKNOWN;
  v.punkVal = object;
  return StoredVariant(v);
}

void FakeRecord::Store(const std::string& property, const StoredVariant& value) {
  values_[FakeTop::Lower(property)] = value;
}

void FakeRecord::StoreQualified(const std::string& property, const std::string& qualifier,
                                const StoredVariant& value) {
  values_[QualifiedKey(property, qualifier)] = value;
}

void FakeRecord::Answer(const std::string& method, const StoredVariant& result) {
  answers_[FakeTop::Lower(method)] = result;
}

std::string FakeRecord::Stored(const std::string& property) const {
  const auto found = values_.find(FakeTop::Lower(property));
  return found == values_.end() ? "EMPTY" : Describe(found->second.Get());
}

std::string FakeRecord::StoredQualified(const std::string& property, const std::string& qualifier) const {
  const auto found = values_.find(QualifiedKey(property, qualifier));
  return found == values_.end() ? "EMPTY" : Describe(found->second.Get());
}

void FakeRecord::ClearStore() {
  // Moved out first: releasing a value may release this record's last reference.
  auto values = std::move(values_);
  auto answers = std::move(answers_);
  // A moved-from map has unspecified content, so both are emptied explicitly. Nothing may touch a
  // member after this: the locals release their references as the function ends, and that may
  // destroy this record.
  values_.clear();
  answers_.clear();
}

HRESULT FakeRecord::Enter(Call call) {
  // Decided before `call` is moved into the log, since its operation name is gone afterwards.
  // Refused calls are logged as well, and the floating-point flags are raised for them too.
  const bool fails = fail_everything_ || failing_.count(call.operation) != 0;
  calls_.push_back(std::move(call));
  if (raise_fp_flags_) std::feraiseexcept(FE_DIVBYZERO | FE_INEXACT);
  if (!fails) return S_OK;
  pl::com::SetErrorDescription(L"fake record refused the call");
  return E_FAIL;
}

HRESULT FakeRecord::GetQualifiedValue(SAFEARRAY* property_and_qualifier, VARIANT* value) {
  const HRESULT hr = Enter({"GetQualifiedValue", "", DescribeAll(property_and_qualifier), {}, false});
  if (FAILED(hr)) return hr;
  const auto found = values_.find(QualifiedKey(TextAt(property_and_qualifier, 0), TextAt(property_and_qualifier, 1)));
  // Overwrites `value` without clearing it, so the caller must not pass a VARIANT that still owns
  // something. On a refused call it is left untouched.
  VariantInit(value);
  if (found != values_.end()) VariantCopy(value, &found->second.Get());
  return S_OK;
}

HRESULT FakeRecord::SetQualifiedValue(SAFEARRAY* property_and_qualifier, VARIANT value) {
  const HRESULT hr = Enter({"SetQualifiedValue", "", DescribeAll(property_and_qualifier), {Describe(value)}, false});
  if (FAILED(hr)) return hr;
  values_[QualifiedKey(TextAt(property_and_qualifier, 0), TextAt(property_and_qualifier, 1))] = StoredVariant(value);
  return S_OK;
}

HRESULT FakeRecord::GetValue(BSTR property, BSTR* text, VARIANT* value) {
  const std::string name = BstrToNarrow(property);
  const HRESULT hr = Enter({"GetValue", name, {}, {}, false});
  if (FAILED(hr)) return hr;
  VariantInit(value);
  const auto found = values_.find(FakeTop::Lower(name));
  // For an unknown property `*text` is not written, so the caller must set it to null beforehand
  // if it means to free it.
  if (found == values_.end()) return S_OK;
  VariantCopy(value, &found->second.Get());
  // The text form of the value, which callers free unread.
  if (text != nullptr) *text = SysAllocString(L"value text");
  return S_OK;
}

HRESULT FakeRecord::GetReference(BSTR property, IVdbRecord** record) {
  const std::string name = BstrToNarrow(property);
  const HRESULT hr = Enter({"GetReference", name, {}, {}, false});
  if (FAILED(hr)) return hr;
  *record = nullptr;
  const auto found = values_.find(FakeTop::Lower(name));
  if (found == values_.end()) return S_OK;
  const VARIANT& stored = found->second.Get();
  // Both object kinds are accepted; anything else, such as a stored I4, gives a null record with
  // S_OK. QueryInterface adds the reference that the caller must release.
  IUnknown* object = stored.vt == VT_DISPATCH ? stored.pdispVal : stored.vt == VT_UNKNOWN ? stored.punkVal : nullptr;
  if (object != nullptr) object->QueryInterface(IidOf<IVdbRecord>(), reinterpret_cast<void**>(record));
  return S_OK;
}

HRESULT FakeRecord::SetValue(BSTR property, VARIANT value) {
  const std::string name = BstrToNarrow(property);
  const HRESULT hr = Enter({"SetValue", name, {}, {Describe(value)}, false});
  if (FAILED(hr)) return hr;
  // Writing EMPTY removes the entry, so a later GetValue finds nothing and gives no text, whereas
  // an EMPTY scripted through Store stays as an entry and does get the text.
  if (value.vt == VT_EMPTY) {
    values_.erase(FakeTop::Lower(name));
  } else {
    values_[FakeTop::Lower(name)] = StoredVariant(value);
  }
  return S_OK;
}

HRESULT FakeRecord::CallMethod(BSTR method, SAFEARRAY* arguments, VARIANT* result) {
  const std::string name = BstrToNarrow(method);
  const HRESULT hr = Enter({"CallMethod", name, {}, DescribeAll(arguments), arguments == nullptr});
  if (FAILED(hr)) return hr;
  VariantInit(result);
  const std::string lower = FakeTop::Lower(name);
  // Only sets the flag; stored values and answers remain usable. A refused call returns earlier,
  // so `deleted()` stays false for it.
  if (lower == kDeleteMethod) deleted_ = true;
  const auto found = answers_.find(lower);
  if (found != answers_.end()) VariantCopy(result, &found->second.Get());
  return S_OK;
}

// The second path element is taken as the method: a path of "a", "b" is logged under the name "b"
// and answered from the same scripts as CallMethod. The whole path is logged, but no path call
// marks the record deleted.
HRESULT FakeRecord::CallMethodPath(SAFEARRAY* path, SAFEARRAY* arguments, VARIANT* result) {
  const HRESULT hr = Enter({"CallMethodPath", TextAt(path, 1), DescribeAll(path), DescribeAll(arguments),
                            arguments == nullptr});
  if (FAILED(hr)) return hr;
  VariantInit(result);
  const auto found = answers_.find(FakeTop::Lower(TextAt(path, 1)));
  if (found != answers_.end()) VariantCopy(result, &found->second.Get());
  return S_OK;
}

HRESULT FakeRecord::GetIdentifier(BSTR* guid) {
  const HRESULT hr = Enter({"GetIdentifier", "", {}, {}, false});
  if (FAILED(hr)) return hr;
  *guid = SysAllocStringLen(identifier_.data(), static_cast<unsigned int>(identifier_.size()));
  return S_OK;
}

HRESULT FakeTop::QueryInterface(REFIID iid, void** object) {
  // Must come before the ComObject lookup, which would otherwise find the interface this class
  // implements. The out pointer is set to null, as COM requires on failure.
  if (!offers_notifications_ && IsEqualIID(iid, IidOf<IVdbNotifyRequest>())) {
    if (object != nullptr) *object = nullptr;
    return E_NOINTERFACE;
  }
  return ComObject::QueryInterface(iid, object);
}

std::string FakeTop::Lower(std::string text) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void FakeTop::Know(const std::string& guid, FakeRecord* record) {
  known_[Lower(guid)] = pl::com::ComPtr<FakeRecord>(record);
}

HRESULT FakeTop::Check(const std::string& operation) {
  if (failing_.count(operation) == 0) return S_OK;
  pl::com::SetErrorDescription(L"fake top refused the call");
  return E_FAIL;
}

// The lookup is counted and its text logged before Check, so refused ones show too. A known record
// wins over a class with the same GUID; a GUID that is neither gives null with S_OK.
HRESULT FakeTop::Lookup(BSTR guid, IVdbRecord** record) {
  ++lookups_;
  looked_up_.push_back(BstrToNarrow(guid));
  *record = nullptr;
  if (const HRESULT hr = Check("Lookup"); FAILED(hr)) return hr;
  const std::string key = Lower(BstrToNarrow(guid));
  if (const auto found = known_.find(key); found != known_.end()) {
    found->second->AddRef();
    *record = found->second.Get();
  } else if (classes_.count(key) != 0) {
    // The first record made for class "AB" is named "new-1-ab"; the number counts created records
    // of every class together. Adopt takes over the initial reference for `created_`, and the
    // AddRef below supplies the caller's.
    auto made = pl::com::ComPtr<FakeRecord>::Adopt(
        new FakeRecord(L"new-" + std::to_wstring(created_.size() + 1) + L"-" + pl::com::NarrowToWide(key)));
    made->AddRef();
    *record = made.Get();
    created_.push_back(std::move(made));
  }
  return S_OK;
}

HRESULT FakeTop::GetTopRecord(IVdbRecord** record) {
  *record = nullptr;
  if (const HRESULT hr = Check("GetTopRecord"); FAILED(hr)) return hr;
  if (top_record_) {
    top_record_->AddRef();
    *record = top_record_.Get();
  }
  return S_OK;
}

HRESULT FakeTop::Hold() {
  // Logged before Check, so a test sees the request even when it is refused. The same order holds
  // in the other notification requests.
  requests_.push_back("Hold");
  return Check("Hold");
}

HRESULT FakeTop::ReleaseHold() {
  requests_.push_back("ReleaseHold");
  return Check("ReleaseHold");
}

HRESULT FakeTop::Register(std::intptr_t callback, BSTR* registration) {
  requests_.push_back("Register");
  if (const HRESULT hr = Check("Register"); FAILED(hr)) return hr;
  // A later registration replaces the callback, while the registration text is the same each time.
  // Unregister leaves the callback in place, so `callback()` still reports it afterwards.
  callback_ = callback;
  *registration = SysAllocString(L"registration-1");
  return S_OK;
}

HRESULT FakeTop::Unregister(BSTR registration) {
  requests_.push_back("Unregister:" + BstrToNarrow(registration));
  return Check("Unregister");
}

HRESULT FakeTop::AddWatch(BSTR registration, IVdbRecord* record, VARIANT tag, VARIANT_BOOL* added) {
  // Wraps the record only so that Describe can print it. No reference is added, so it must not be
  // cleared. A record "r" with tag I4 7 logs as "AddWatch:registration-1:DISPATCH:r:I4:7".
  VARIANT watched;
  VariantInit(&watched);
  watched.vt = VT_DISPATCH;
  watched.pdispVal = record;
  requests_.push_back("AddWatch:" + BstrToNarrow(registration) + ":" + Describe(watched) + ":" + Describe(tag));
  if (const HRESULT hr = Check("AddWatch"); FAILED(hr)) return hr;
  *added = VARIANT_TRUE;
  return S_OK;
}

FakeDatabase::FakeDatabase() : top_(pl::com::ComPtr<FakeTop>::Adopt(new FakeTop)) {}

FakeDatabase::~FakeDatabase() {
  // Records may store references to each other or to themselves, and such counts would never reach
  // zero by releasing the pointers alone. The stores are emptied while `records_` and `top_` still
  // hold the records, so none of these is destroyed in the middle of its own ClearStore.
  for (auto& record : records_) record->ClearStore();
  for (const auto& record : top_->created()) record->ClearStore();
}

// The pointer returned is borrowed: callers must not release it, and without a reference of their
// own may use it only while the database lives. Later calls may move the vector's pointers but not
// the record.
FakeRecord* FakeDatabase::MakeRecord(const std::wstring& identifier) {
  records_.push_back(pl::com::ComPtr<FakeRecord>::Adopt(new FakeRecord(identifier)));
  return records_.back().Get();
}

}  // namespace pl::runtime::testing
