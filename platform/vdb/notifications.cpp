#include "platform/vdb/notifications.h"

#include <utility>

#include "platform/vdb/errors.h"
#include "platform/vdb/record.h"
#include "platform/vdb/schema.h"

namespace pl::vdb {
namespace {

using pl::com::ComObject;
using pl::com::ComPtr;
using pl::com::DispatchWithoutTypeInfo;

HRESULT CopyText(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<unsigned int>(text.size()));
  return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

class ChangeObject final : public ComObject<DispatchWithoutTypeInfo<IVdbChange>> {
 public:
  ChangeObject(std::wstring name, GUID guid, VdbChangeType type, LONG location, std::wstring description)
      : name_(std::move(name)), guid_(guid), type_(type), location_(location), description_(std::move(description)) {}

  HRESULT GetVariableName(BSTR* name) override { return CopyText(name_, name); }
  HRESULT GetVariableGuid(GUID* guid) override {
    if (guid == nullptr) return E_POINTER;
    *guid = guid_;
    return S_OK;
  }
  HRESULT GetChangeType(VdbChangeType* type) override {
    if (type == nullptr) return E_POINTER;
    *type = type_;
    return S_OK;
  }
  HRESULT GetLocation(LONG* location) override {
    if (location == nullptr) return E_POINTER;
    *location = location_;
    return S_OK;
  }
  HRESULT GetDescription(BSTR* description) override { return CopyText(description_, description); }

 private:
  std::wstring name_;
  GUID guid_;
  VdbChangeType type_;
  LONG location_;
  std::wstring description_;
};

class NotificationObject final : public ComObject<DispatchWithoutTypeInfo<IVdbNotification>> {
 public:
  NotificationObject(RecordObject& record, ComPtr<IVdbChange> change, const VARIANT& tag)
      : record_(&record), change_(std::move(change)) {
    VariantCopy(tag_.Get(), &tag);
  }

  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetRecord(IVdbRecord** record) override {
    if (record == nullptr) return E_POINTER;
    record_->AddRef();
    *record = record_->AsInterface();
    return S_OK;
  }
  HRESULT GetChange(IVdbChange** change) override {
    if (change == nullptr) return E_POINTER;
    *change = ComPtr<IVdbChange>(change_).Detach();
    return S_OK;
  }
  HRESULT GetTag(VARIANT* tag) override {
    if (tag == nullptr) return E_POINTER;
    VariantInit(tag);
    return VariantCopy(tag, tag_.Get());
  }

 private:
  RecordRef record_;
  ComPtr<IVdbChange> change_;
  pl::com::ScopedVariant tag_;
};

class HolderObject final : public ComObject<DispatchWithoutTypeInfo<IVdbNotificationHolder>> {
 public:
  explicit HolderObject(std::vector<ComPtr<IVdbNotification>> notifications)
      : notifications_(std::move(notifications)) {}

  HRESULT GetCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = static_cast<LONG>(notifications_.size());
    return S_OK;
  }
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT GetList(SAFEARRAY** list) override {
    if (list == nullptr) return E_POINTER;
    *list = nullptr;
    pl::com::ScopedSafeArray array(SafeArrayCreateVector(VT_UNKNOWN, 0, static_cast<ULONG>(notifications_.size())));
    if (array.Get() == nullptr) return Fail(E_OUTOFMEMORY, L"no memory for the notification list");
    for (LONG index = 0; index < static_cast<LONG>(notifications_.size()); ++index) {
      IUnknown* element = notifications_[static_cast<std::size_t>(index)].Get();
      const HRESULT hr = SafeArrayPutElement(array.Get(), &index, element);
      if (FAILED(hr)) return hr;
    }
    *list = array.Release();
    return S_OK;
  }

 private:
  std::vector<ComPtr<IVdbNotification>> notifications_;
};

}  // namespace

HRESULT NotificationHub::Register(VdbNotifyCallback callback, std::wstring* registration) {
  if (callback == nullptr) return Fail(E_POINTER, L"Register: no callback given");
  std::wstring id = FormatKey(NewRandomKey());
  registrations_.emplace(id, Registration{callback, {}});
  *registration = std::move(id);
  return S_OK;
}

HRESULT NotificationHub::Unregister(std::wstring_view registration) {
  const auto found = registrations_.find(registration);
  if (found == registrations_.end()) {
    return Fail(E_INVALIDARG, L"no notification registration \"" + std::wstring(registration) + L"\"");
  }
  std::erase_if(watches_, [&](const auto& entry) { return entry.second.registration == registration; });
  registrations_.erase(found);
  return S_OK;
}

HRESULT NotificationHub::AddWatch(std::wstring_view registration, RecordObject& record, const VARIANT& tag,
                                  bool* added) {
  if (!registrations_.contains(registration)) {
    return Fail(E_INVALIDARG, L"no notification registration \"" + std::wstring(registration) + L"\"");
  }
  auto copy = std::make_unique<pl::com::ScopedVariant>();
  const HRESULT hr = VariantCopy(copy->Get(), &tag);
  if (FAILED(hr)) return Fail(hr, L"AddWatch: the tag cannot be kept (" + VariantTypeName(tag.vt) + L")");
  const auto [first, last] = watches_.equal_range(record.id());
  for (auto watch = first; watch != last; ++watch) {
    if (watch->second.registration == registration) {
      watch->second.tag = std::move(copy);
      *added = false;
      return S_OK;
    }
  }
  watches_.emplace(record.id(), Watch{std::wstring(registration), std::move(copy)});
  *added = true;
  return S_OK;
}

HRESULT NotificationHub::ReleaseHold() {
  if (holds_ == 0) return Fail(E_UNEXPECTED, L"ReleaseHold: notifications are not held");
  if (--holds_ == 0) Deliver();
  return S_OK;
}

void NotificationHub::RecordChanged(RecordObject& record, Key128 property, VdbChangeType type, LONG location,
                                    std::wstring_view description) {
  if (watches_.empty()) return;
  const auto [first, last] = watches_.equal_range(record.id());
  if (first == last) return;

  std::wstring name;
  if (property != Key128{}) {
    const Variable* variable = Schema::Layout(record.class_id()).FindProperty(property);
    name = variable != nullptr ? variable->id : FormatKey(property);
  }
  const ComPtr<IVdbChange> change = ComPtr<IVdbChange>::Adopt(
      new ChangeObject(std::move(name), GuidFromKey(property), type, location, std::wstring(description)));
  for (auto watch = first; watch != last; ++watch) {
    const auto registration = registrations_.find(watch->second.registration);
    if (registration == registrations_.end()) continue;
    registration->second.pending.push_back(
        ComPtr<IVdbNotification>::Adopt(new NotificationObject(record, change, *watch->second.tag->Get())));
  }
  if (holds_ == 0) Deliver();
}

void NotificationHub::Forget(Key128 record) { watches_.erase(record); }

void NotificationHub::Deliver() {
  // Collected first: a callback may register, unregister or change records.
  std::vector<std::pair<VdbNotifyCallback, ComPtr<IVdbNotificationHolder>>> deliveries;
  for (auto& [id, registration] : registrations_) {
    if (registration.pending.empty()) continue;
    deliveries.emplace_back(registration.callback,
                            ComPtr<IVdbNotificationHolder>::Adopt(new HolderObject(std::move(registration.pending))));
    registration.pending.clear();
  }
  for (const auto& [callback, holder] : deliveries) callback(holder.Get());
}

}  // namespace pl::vdb
