/*
 * Forwards property reads, writes and method calls to a database record and owns one reference to
 * it. Without a record the operations do nothing and return an empty VARIANT or null. A failed
 * read, write or call on the record is dropped and looks the same to the caller, whereas failures
 * in construction, in copying arguments and in Delete raise. VARIANTs, texts and record pointers
 * handed out belong to the caller. `keyed_` is a second, uncounted pointer to the object in
 * `record_`, so the two must change together.
 */
#include "runtime/core/VcpBaseRecord.h"

#include <cstring>
#include <utility>

#include "platform/com/com_error.h"
#include "runtime/core/FpStatus.h"
#include "runtime/core/OwnedVariant.h"
#include "runtime/core/PropertyName.h"
#include "runtime/core/VariantArray.h"

namespace {

using pl::com::ComPtr;
using pl::com::UniqueBstr;

constexpr char kDeleteMethod[] = "29F5B8E6-0D25-438A-A737-25C677293C63";

// A failure these operations drop: its description must not linger for the
// next error raised on this thread.
void Drop() { pl::com::TakeErrorDescription(); }

// The identifier a wrapper without a top keeps. GUID texts, the one every
// record class's `Empty` object keeps among them, share their interned BSTR
// instead of each allocating a copy.
pl::runtime::SharedBstr KeptIdentifier(const char* guid) {
  if (const pl::runtime::InternedName* interned = pl::runtime::InternGuidText(guid)) {
    return pl::runtime::SharedBstr::Permanent(interned->bstr);
  }
  return pl::runtime::SharedBstr::Adopt(pl::runtime::NarrowToBstr(guid).Release());
}

}  // namespace

// With `add_ref` false the wrapper takes over the caller's reference; with true the caller keeps
// its own.
VcpBaseRecord::VcpBaseRecord(IVdbRecord* record, bool add_ref)
    : record_(add_ref ? ComPtr<IVdbRecord>(record) : ComPtr<IVdbRecord>::Adopt(record)) {
  if (record_) ReadIdentifier();
  FindKeyedRecord();
}

VcpBaseRecord::VcpBaseRecord(IVdbTop* top, const char* guid) {
  if (top == nullptr) {
    // Without a top nothing can be looked up; the wrapper remembers the identifier but has no
    // record.
    if (guid != nullptr) identifier_ = KeptIdentifier(guid);
    return;
  }
  const UniqueBstr text = pl::runtime::NarrowToBstr(guid);
  ComPtr<IVdbRecord> found;
  // A failed lookup raises, while one that succeeds without finding a record leaves the wrapper
  // empty.
  pl::com::ThrowIfFailed(top->Lookup(text.Get(), found.Receive()));
  record_ = std::move(found);
  if (record_) ReadIdentifier();
  FindKeyedRecord();
}

VcpBaseRecord::VcpBaseRecord(const VcpBaseRecord& other)
    : identifier_(other.identifier_), record_(other.record_), keyed_(other.keyed_) {
  std::memcpy(guid_, other.guid_, sizeof guid_);
}

VcpBaseRecord::~VcpBaseRecord() = default;

const VcpBaseRecord& VcpBaseRecord::operator=(const VcpBaseRecord& other) {
  record_ = other.record_;  // takes the new reference before it gives up the old one
  keyed_ = other.keyed_;
  identifier_ = other.identifier_;
  if (record_) {
    // memmove, because in a self-assignment source and destination are the same array.
    std::memmove(guid_, other.guid_, sizeof guid_);
  } else {
    guid_[0] = '\0';
  }
  return other;
}

void VcpBaseRecord::ReadIdentifier() {
  UniqueBstr identifier;
  pl::com::ThrowIfFailed(record_->GetIdentifier(identifier.Receive()));
  // `guid_` gets a copy cut to its size, while `identifier_` keeps the full text.
  pl::runtime::CopyBounded(guid_, sizeof guid_, pl::runtime::BstrToNarrow(identifier.Get()));
  identifier_ = pl::runtime::SharedBstr::Adopt(identifier.Release());
}

void VcpBaseRecord::FindKeyedRecord() {
  keyed_ = nullptr;
  void* keyed = nullptr;
  if (!record_ || FAILED(record_->QueryInterface(IidOf<IVdbKeyedRecord>(), &keyed)) || keyed == nullptr) return;
  keyed_ = static_cast<IVdbKeyedRecord*>(keyed);
  // Gives back the reference QueryInterface added. `keyed_` is therefore valid only as long as
  // `record_` holds the same object.
  keyed_->Release();  // record_ keeps the object alive
}

VARIANT VcpBaseRecord::GetValue(const char* property, wchar_t** text) {
  pl::runtime::FpStatusClearer clear_fp_status;
  if (text != nullptr) *text = nullptr;
  VARIANT result = pl::runtime::MakeEmptyVariant();
  if (!record_) return result;
  const pl::runtime::PropertyName name(property);
  UniqueBstr unwanted_text;
  // The record is given a place for the text even if the caller wants none; `unwanted_text` then
  // frees it.
  BSTR* text_out = text != nullptr ? text : unwanted_text.Receive();
  if (FAILED(record_->GetValue(name.Get(), text_out, &result))) {
    Drop();
    VariantClear(&result);
    // Frees any text delivered before the failure and nulls the pointer, so neither the caller nor
    // `unwanted_text` frees it again.
    SysFreeString(std::exchange(*text_out, nullptr));
  }
  return result;
}

VARIANT VcpBaseRecord::GetValueCalcInput(const char* property, const char* qualifier) {
  pl::runtime::FpStatusClearer clear_fp_status;
  VARIANT result = pl::runtime::MakeEmptyVariant();
  if (!record_) return result;
  // The database takes the property and its qualifier as one array, in this order.
  const pl::com::ScopedSafeArray names = pl::runtime::MakeTextPair(property, qualifier);
  if (FAILED(record_->GetQualifiedValue(names.Get(), &result))) {
    Drop();
    VariantClear(&result);
  }
  return result;
}

IVdbRecord* VcpBaseRecord::GetReference(const char* property) {
  pl::runtime::FpStatusClearer clear_fp_status;
  if (!record_) return nullptr;
  const pl::runtime::PropertyName name(property);
  ComPtr<IVdbRecord> referenced;
  if (FAILED(record_->GetReference(name.Get(), referenced.Receive()))) {
    Drop();
    return nullptr;
  }
  // Detach passes the reference on, so the caller has to release the returned record.
  return referenced.Detach();
}

VARIANT VcpBaseRecord::GetValue(const pl::runtime::InternedName& property) {
  pl::runtime::FpStatusClearer clear_fp_status;
  VARIANT result = pl::runtime::MakeEmptyVariant();
  if (!record_) return result;
  HRESULT hr;
  // The keyed interface takes the GUID in binary form and delivers no text; other records are
  // asked by the interned BSTR.
  if (keyed_ != nullptr) {
    hr = keyed_->GetValueByGuid(property.guid, &result);
  } else {
    UniqueBstr unwanted_text;
    hr = record_->GetValue(property.bstr.Get(), unwanted_text.Receive(), &result);
  }
  if (FAILED(hr)) {
    Drop();
    VariantClear(&result);
  }
  return result;
}

void VcpBaseRecord::SetValue(const char* property, const VARIANT& value) {
  pl::runtime::FpStatusClearer clear_fp_status;
  if (!record_) return;
  const pl::runtime::PropertyName name(property);
  SendValue(name.Get(), value);
}

void VcpBaseRecord::SetValue(const pl::runtime::InternedName& property, const VARIANT& value) {
  pl::runtime::FpStatusClearer clear_fp_status;
  if (!record_) return;
  // Only values that own nothing go by GUID without a copy. Text, records and arrays take the
  // SendValue path, which hands over a deep copy.
  if (keyed_ == nullptr || !pl::runtime::OwnsNothing(value)) {
    SendValue(property.bstr.Get(), value);
  } else if (FAILED(keyed_->SetValueByGuid(property.guid, value))) {
    Drop();
  }
}

// Callers check `record_` first. A copy that cannot be made raises, but a write the record refuses
// is dropped.
void VcpBaseRecord::SendValue(BSTR property, const VARIANT& value) {
  pl::com::ScopedVariant copy;
  pl::com::ThrowIfFailed(VariantCopy(copy.Get(), &value));
  if (FAILED(record_->SetValue(property, *copy.Get()))) Drop();
}

VARIANT VcpBaseRecord::CallMethod(const char* method, int count, const VARIANT* arguments) {
  pl::runtime::FpStatusClearer clear_fp_status;
  VARIANT result = pl::runtime::MakeEmptyVariant();
  if (!record_) return result;
  const pl::runtime::PropertyName name(method);
  // Packing may raise, but `result` is still empty then and nothing leaks. A count of 0 sends an
  // empty array, not a null one.
  const pl::com::ScopedSafeArray packed = pl::runtime::MakeVariantArray(count, arguments);
  if (FAILED(record_->CallMethod(name.Get(), packed.Get(), &result))) {
    Drop();
    VariantClear(&result);
  }
  return result;
}

VARIANT VcpBaseRecord::CallMethodPath(int path_count, const VARIANT* path, int count,
                                      const VARIANT* arguments) {
  pl::runtime::FpStatusClearer clear_fp_status;
  VARIANT result = pl::runtime::MakeEmptyVariant();
  if (!record_) return result;
  // The path array takes the place of the method name that CallMethod sends.
  const pl::com::ScopedSafeArray packed_path = pl::runtime::MakeVariantArray(path_count, path);
  const pl::com::ScopedSafeArray packed = pl::runtime::MakeVariantArray(count, arguments);
  if (FAILED(record_->CallMethodPath(packed_path.Get(), packed.Get(), &result))) {
    Drop();
    VariantClear(&result);
  }
  return result;
}

void VcpBaseRecord::Delete() {
  pl::runtime::FpStatusClearer clear_fp_status;
  if (!record_) return;
  const pl::runtime::PropertyName name(kDeleteMethod);
  pl::com::ScopedVariant result;
  // Raises on failure, unlike CallMethod, and does so before the reset, so the wrapper keeps a
  // record that was not deleted.
  pl::com::ThrowIfFailed(record_->CallMethod(name.Get(), nullptr, result.Get()));
  record_.Reset();
  // The reset may have freed the object, so the uncounted pointer has to go as well. The
  // identifier stays.
  keyed_ = nullptr;
}

int VcpBaseRecord::AddRefRecord(IVdbRecord* record) {
  return record != nullptr ? static_cast<int>(record->AddRef()) : 0;
}

int VcpBaseRecord::ReleaseRecord(IVdbRecord* record) {
  return record != nullptr ? static_cast<int>(record->Release()) : 0;
}

int VcpBaseRecord::CurrentRefCount(IDispatch* object) {
  if (object == nullptr) return 0;
  object->AddRef();
  // Release returns the count that remains: an object with 3 references goes to 4 and back, and 3
  // is returned.
  return static_cast<int>(object->Release());
}

void VcpBaseRecord::MyVariantClear(VARIANT* value) {
  if (value != nullptr) VariantClear(value);
}
