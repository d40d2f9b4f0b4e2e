// Helpers for the engine's tests: a fixture with a temporary directory and a
// registered engine, owned VARIANTs, and one-line record and array calls.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/com/com.h"
#include "platform/fs/temp.h"
#include "platform/vdb/engine.h"

namespace pl::vdb::testing {

using pl::com::ComPtr;
using pl::com::UniqueBstr;

inline constexpr wchar_t kTestStreamClass[] = L"C207F388-5BE1-4AA2-AD7C-357A0731FA7F";
inline constexpr wchar_t kBaseClass[] = L"04EFB39B-F3E2-451F-8D03-914319B89772";
inline constexpr wchar_t kDelete[] = L"29F5B8E6-0D25-438A-A737-25C677293C63";

// Members of the test stream class and the array methods the tests call.
inline constexpr wchar_t kReal[] = L"af848d7d-586a-4438-9cf5-4f9dc2bdf7be";
inline constexpr wchar_t kText[] = L"e6bba5e6-4cd2-432c-9366-9ac9574e9752";
inline constexpr wchar_t kReference[] = L"ec6cf705-aba0-4a1b-b4ae-8d549587faca";
inline constexpr wchar_t kRecords[] = L"7c2c6db8-4ea6-4198-b899-3b7d7b04946b";
inline constexpr wchar_t kAppend[] = L"3F9CB685-35D7-4328-B775-09BD12A7A1AE";
inline constexpr wchar_t kClear[] = L"BBE3897E-F50A-4331-BAD3-C1137E7AA813";
inline constexpr wchar_t kLength[] = L"9C5CDE8A-02AC-4CA7-8E30-7FF416471742";
inline constexpr wchar_t kIdAtLocation[] = L"78ED98C2-1AE5-4AD1-821F-DF074C713721";
inline constexpr wchar_t kRemoveAtLocation[] = L"5A53BDD0-CC7F-4F07-9E52-C0E5B824F254";
inline constexpr wchar_t kSetValueAtLocation[] = L"37235A64-DD35-4CA8-A865-70002E63BE8C";
inline constexpr wchar_t kValueAtLocation[] = L"80563A90-3D33-4162-8855-8635B0DB8FD7";

// A VARIANT that clears itself; movable, unlike ScopedVariant.
class Var {
 public:
  Var() { VariantInit(&value_); }
  // Takes over the VARIANT without copying it: what it holds is freed by this object, so the
  // caller must not clear it too.
  explicit Var(VARIANT value) : value_(value) {}
  // Leaves the source empty, so that the BSTR or interface pointer is released once, by the new
  // holder.
  Var(Var&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
  // With the move constructor declared and this deleted, a Var can be neither copied nor
  // reassigned; out() is the way to refill one.
  Var& operator=(Var&&) = delete;
  ~Var() { VariantClear(&value_); }

  static Var Real(double value) { return Var(pl::com::MakeR8Variant(value)); }
  static Var Integer(LONG value) { return Var(pl::com::MakeI4Variant(value)); }
  static Var Text(std::wstring_view text) { return Var(pl::com::MakeBstrVariant(text)); }
  // Stores the value as given, so a test can also pass a true other than VARIANT_TRUE, such as 1.
  static Var Flag(VARIANT_BOOL value) {
    Var flag;
    flag.value_.vt = VT_BOOL;
    flag.value_.boolVal = value;
    return flag;
  }
  // Holds its own reference to the record (none for null).
  static Var Record(IVdbRecord* record) {
    Var holder;
    holder.value_.vt = VT_DISPATCH;
    holder.value_.pdispVal = record;
    // Balances the Release that VariantClear makes in the destructor.
    if (record != nullptr) record->AddRef();
    return holder;
  }

  // Clears first, because the callee overwrites the VARIANT without freeing what it held; a
  // pointer obtained earlier then sees an empty value.
  VARIANT* out() {
    VariantClear(&value_);
    return &value_;
  }
  const VARIANT& get() const { return value_; }
  VARTYPE vt() const { return value_.vt; }
  // The marker makes a comparison with an expected text fail readably when the value has another
  // type.
  std::wstring text() const { return value_.vt == VT_BSTR ? std::wstring(pl::com::BstrView(value_.bstrVal)) : L"<not a text>"; }

 private:
  VARIANT value_;
};

struct CallResult {
  HRESULT hr;
  Var value;
};

// SafeArrayPutElement copies each VARIANT, so the items stay the caller's and the cast away from
// const changes nothing in them. The caller owns the array returned and has to destroy it, as
// CallArray does by giving it to a ScopedSafeArray.
inline SAFEARRAY* MakeArray(std::initializer_list<const VARIANT*> items) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size()));
  LONG index = 0;
  for (const VARIANT* item : items) {
    SafeArrayPutElement(array, &index, const_cast<VARIANT*>(item));
    ++index;
  }
  return array;
}

// The true reference count, as AddRef and Release answer it.
inline ULONG RefCount(IUnknown* object) {
  // Release answers the count after its own decrement, so the temporary reference is not included:
  // an object held once goes to 2 and back, and the answer is 1.
  object->AddRef();
  return object->Release();
}

inline HRESULT SetValue(IVdbRecord* record, std::wstring_view property, const Var& value) {
  const UniqueBstr name(property);
  return record->SetValue(name.Get(), value.get());
}

inline CallResult GetValue(IVdbRecord* record, std::wstring_view property) {
  const UniqueBstr name(property);
  // Starts as a failure with an empty value, so a result that was not filled in cannot pass for
  // success.
  CallResult result{E_FAIL, Var()};
  BSTR text = nullptr;
  result.hr = record->GetValue(name.Get(), &text, result.value.out());
  // The text form is not handed on but is still the caller's to free; SysFreeString accepts null.
  SysFreeString(text);
  return result;
}

// A failed call is recorded without ending the test, and the pointer answered may then be null, so
// check it before use.
inline ComPtr<IVdbRecord> GetReference(IVdbRecord* record, std::wstring_view property) {
  const UniqueBstr name(property);
  ComPtr<IVdbRecord> target;
  EXPECT_EQ(record->GetReference(name.Get(), target.Receive()), S_OK);
  return target;
}

// Without arguments the record gets a null array, not an empty one; CallArray differs in this and
// passes an array of length zero.
inline CallResult CallMethod(IVdbRecord* record, std::wstring_view method, std::initializer_list<const Var*> arguments) {
  const UniqueBstr name(method);
  pl::com::ScopedSafeArray array;
  if (arguments.size() > 0) {
    SAFEARRAY* made = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(arguments.size()));
    LONG index = 0;
    for (const Var* argument : arguments) {
      SafeArrayPutElement(made, &index, const_cast<VARIANT*>(&argument->get()));
      ++index;
    }
    *array.Receive() = made;
  }
  CallResult result{E_FAIL, Var()};
  result.hr = record->CallMethod(name.Get(), array.Get(), result.value.out());
  return result;
}

// Calls a method of an array-valued property through a path of two texts, the property first and
// the method second. For example, kRecords with kLength and no arguments sends the path {kRecords,
// kLength} and an empty argument array.
inline CallResult CallArray(IVdbRecord* record, std::wstring_view property, std::wstring_view method,
                            std::initializer_list<const Var*> arguments) {
  const Var property_text = Var::Text(property);
  const Var method_text = Var::Text(method);
  const pl::com::ScopedSafeArray path(MakeArray({&property_text.get(), &method_text.get()}));
  SAFEARRAY* made = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(arguments.size()));
  LONG index = 0;
  for (const Var* argument : arguments) {
    SafeArrayPutElement(made, &index, const_cast<VARIANT*>(&argument->get()));
    ++index;
  }
  const pl::com::ScopedSafeArray array(made);
  CallResult result{E_FAIL, Var()};
  result.hr = record->CallMethodPath(path.Get(), array.Get(), result.value.out());
  return result;
}

inline std::wstring Identifier(IVdbRecord* record) {
  UniqueBstr id;
  EXPECT_EQ(record->GetIdentifier(id.Receive()), S_OK);
  return std::wstring(id.View());
}

// A registered engine, its manager and a temporary directory for files.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before CoCreateInstance, which finds the manager only through the engine's
    // registration.
    RegisterEngine();
    auto made = pl::fs::TempDirectory::Create("vdb");
    // A fatal failure in SetUp keeps the test body from running, so tests can use dir_ and
    // manager_ without checking them.
    ASSERT_TRUE(made.ok()) << made.status().message();
    dir_.emplace(std::move(made.value()));
    ASSERT_EQ(CoCreateInstance(CLSID_VdbManager(), nullptr, CLSCTX_INPROC_SERVER, IidOf<IVdbManager>(),
                               reinterpret_cast<void**>(manager_.Receive())),
              S_OK);
  }

  std::string PathOf(std::string_view name) const { return (dir_->path() / name).string(); }

  // Takes a bare file name and places it in the temporary directory; the HRESULT is answered
  // unchecked, for tests that expect a failure.
  HRESULT Open(std::string_view name, SHORT flags, ComPtr<IVdbTop>* top) {
    const UniqueBstr path(pl::com::NarrowToWide(PathOf(name)));
    return manager_->Open(path.Get(), flags, top->Receive());
  }

  ComPtr<IVdbTop> Create(std::string_view name = "share.vds") {
    ComPtr<IVdbTop> top;
    // The streamed part is evaluated only when the expectation fails, so the error description
    // stays in place after a success.
    EXPECT_EQ(Open(name, VdbOpenCreate, &top), S_OK) << pl::com::WideToNarrow(pl::com::TakeErrorDescription());
    return top;
  }

  // S_OK alone does not mean that a record was found: for an unknown GUID the top answers S_OK
  // with a null record.
  static ComPtr<IVdbRecord> Lookup(IVdbTop* top, std::wstring_view guid) {
    const UniqueBstr text(guid);
    ComPtr<IVdbRecord> record;
    EXPECT_EQ(top->Lookup(text.Get(), record.Receive()), S_OK);
    return record;
  }

  // Declared before manager_ and so destroyed after it: the manager is released while the
  // directory still exists.
  std::optional<pl::fs::TempDirectory> dir_;
  ComPtr<IVdbManager> manager_;
};

}  // namespace pl::vdb::testing
