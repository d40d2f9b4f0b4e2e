// A recording stand-in for the object database, for the record layer's tests.
// FakeRecord logs every call with its arguments described as text, answers
// from a value store and scripted method answers, fails the operations named
// on demand (E_FAIL with a description), can raise floating-point flags in
// every call, and reports its true reference count. FakeTop looks records up,
// gives a top record and offers (or refuses) notification requests.
// FakeDatabase owns the fakes of one test and breaks the reference cycles a
// store may hold when it ends.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/vdb/VdbComInterfaces.h"

namespace pl::runtime::testing {

// "EMPTY", "NULL", "I2:5", "I4:5", "R8:1.5", "BOOL:1", "BSTR:text",
// "BSTR:<null>", "DISPATCH:<null>", "DISPATCH:<identifier>" for a fake record
// ("DISPATCH:<other>" else), "UNKNOWN:..." likewise, "VT:<n>" otherwise.
std::string Describe(const VARIANT& value);

// A VARIANT with value semantics, for stores and scripts.
class StoredVariant {
 public:
  StoredVariant() { VariantInit(&value_); }
  explicit StoredVariant(const VARIANT& value);
  StoredVariant(const StoredVariant& other) : StoredVariant(other.value_) {}
  StoredVariant& operator=(const StoredVariant& other);
  ~StoredVariant() { VariantClear(&value_); }

  const VARIANT& Get() const { return value_; }

 private:
  VARIANT value_;
};

StoredVariant I4(LONG value);
StoredVariant I2(SHORT value);
StoredVariant R8(double value);
StoredVariant Bool(VARIANT_BOOL value);
StoredVariant Text(const wchar_t* text);
StoredVariant NullText();
StoredVariant Null();
StoredVariant Empty();
StoredVariant Dispatch(IDispatch* object);
StoredVariant Unknown(IUnknown* object);

struct Call {
  std::string operation;               // the IVdbRecord operation's name
  std::string name;                    // property or method GUID text
  std::vector<std::string> path;       // path, or [property, qualifier]
  std::vector<std::string> arguments;  // arguments, or the value written
  bool null_arguments = false;         // no argument array at all
};

class FakeRecord : public pl::com::ComObject<pl::com::DispatchWithoutTypeInfo<IVdbRecord>> {
 public:
  explicit FakeRecord(std::wstring identifier) : identifier_(std::move(identifier)) {}

  // The count of references, left as found.
  ULONG References() {
    AddRef();
    return Release();
  }
  const std::wstring& identifier() const { return identifier_; }

  // Script. Names are matched without regard to case.
  void Store(const std::string& property, const StoredVariant& value);
  void StoreQualified(const std::string& property, const std::string& qualifier, const StoredVariant& value);
  void Answer(const std::string& method, const StoredVariant& result);
  // Operation names ("GetValue", "CallMethod", ...) that fail with E_FAIL.
  void Fail(const std::string& operation) { failing_.insert(operation); }
  void FailEverything() { fail_everything_ = true; }
  void RaiseFpFlags() { raise_fp_flags_ = true; }

  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // The value stored for a property; EMPTY when none.
  std::string Stored(const std::string& property) const;
  std::string StoredQualified(const std::string& property, const std::string& qualifier) const;
  bool deleted() const { return deleted_; }
  // Drops every stored value and answer (and the references they hold).
  void ClearStore();

  HRESULT GetQualifiedValue(SAFEARRAY* property_and_qualifier, VARIANT* value) override;
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT SetQualifiedValue(SAFEARRAY* property_and_qualifier, VARIANT value) override;
  HRESULT GetValue(BSTR property, BSTR* text, VARIANT* value) override;
  HRESULT GetReference(BSTR property, IVdbRecord** record) override;
  HRESULT SetValue(BSTR property, VARIANT value) override;
  HRESULT CallMethod(BSTR method, SAFEARRAY* arguments, VARIANT* result) override;
  HRESULT CallMethodPath(SAFEARRAY* path, SAFEARRAY* arguments, VARIANT* result) override;
  HRESULT GetIdentifier(BSTR* guid) override;

 private:
  ~FakeRecord() override = default;
  // Logs the call; E_FAIL (with a description) when it is to fail.
  HRESULT Enter(Call call);

  std::wstring identifier_;
  std::map<std::string, StoredVariant> values_;
  std::map<std::string, StoredVariant> answers_;
  std::set<std::string> failing_;
  bool fail_everything_ = false;
  bool raise_fp_flags_ = false;
  bool deleted_ = false;
  std::vector<Call> calls_;
};

class FakeTop : public pl::com::ComObject<pl::com::DispatchWithoutTypeInfo<IVdbTop>,
                                          pl::com::DispatchWithoutTypeInfo<IVdbNotifyRequest>> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override;

  ULONG References() {
    IVdbTop* top = this;
    top->AddRef();
    return top->Release();
  }

  // Lookup of `guid` gives `record` (with a reference for the caller).
  void Know(const std::string& guid, FakeRecord* record);
  // Lookup of a class GUID makes a new record of the class each time.
  void KnowClass(const std::string& class_guid) { classes_.insert(Lower(class_guid)); }
  void SetTopRecord(FakeRecord* record) { top_record_ = pl::com::ComPtr<FakeRecord>(record); }
  void Fail(const std::string& operation) { failing_.insert(operation); }
  void RefuseNotifications() { offers_notifications_ = false; }

  // Records made for class GUIDs, in order.
  const std::vector<pl::com::ComPtr<FakeRecord>>& created() const { return created_; }
  // Notification requests seen: "Register", "Unregister:<text>", "AddWatch:<record>:<tag>", "Hold", "ReleaseHold".
  const std::vector<std::string>& requests() const { return requests_; }
  std::intptr_t callback() const { return callback_; }
  int lookups() const { return lookups_; }
  // The GUID texts looked up, in order, exactly as they were sent.
  const std::vector<std::string>& looked_up() const { return looked_up_; }

  HRESULT Lookup(BSTR guid, IVdbRecord** record) override;
  HRESULT GetTopRecord(IVdbRecord** record) override;
  HRESULT Save() override { return S_OK; }

  HRESULT Hold() override;
  HRESULT ReleaseHold() override;
  HRESULT Register(std::intptr_t callback, BSTR* registration) override;
  HRESULT Unregister(BSTR registration) override;
  HRESULT AddWatch(BSTR registration, IVdbRecord* record, VARIANT tag, VARIANT_BOOL* added) override;

  static std::string Lower(std::string text);

 private:
  ~FakeTop() override = default;
  HRESULT Check(const std::string& operation);

  std::map<std::string, pl::com::ComPtr<FakeRecord>> known_;
  std::set<std::string> classes_;
  pl::com::ComPtr<FakeRecord> top_record_;
  std::set<std::string> failing_;
  bool offers_notifications_ = true;
  std::vector<pl::com::ComPtr<FakeRecord>> created_;
  std::vector<std::string> requests_;
  std::intptr_t callback_ = 0;
  int lookups_ = 0;
  std::vector<std::string> looked_up_;
};

// The fakes of one test; breaks store cycles and releases them at the end.
class FakeDatabase {
 public:
  FakeDatabase();
  FakeDatabase(const FakeDatabase&) = delete;
  FakeDatabase& operator=(const FakeDatabase&) = delete;
  ~FakeDatabase();

  // A record owned by the database (one reference), identified by `identifier`.
  FakeRecord* MakeRecord(const std::wstring& identifier);
  FakeTop* top() const { return top_.Get(); }

 private:
  pl::com::ComPtr<FakeTop> top_;
  std::vector<pl::com::ComPtr<FakeRecord>> records_;
};

}  // namespace pl::runtime::testing
