/*
 * Connects COM callers and the rest of the module to the engine's own objects. The registered
 * factory makes a manager, whose Open passes on to OpenDataShare. The free functions turn an
 * interface pointer back into the engine object behind it, refuse one that is not the engine's,
 * and then act on that object directly.
 */
#include "platform/vdb/engine.h"

#include <new>

#include "platform/com/text.h"
#include "platform/fs/resolve.h"
#include "platform/vdb/errors.h"
#include "platform/vdb/record.h"
#include "platform/vdb/data_share.h"
#include "platform/vdb/runtime_classes.h"
#include "platform/vdb/top.h"

namespace pl::vdb {
namespace {

class ManagerObject final : public pl::com::ComObject<pl::com::DispatchWithoutTypeInfo<IVdbManager>> {
 public:
  HRESULT Open(BSTR path, SHORT flags, IVdbTop** top) override {
    return Guarded([&] { return OpenDataShare(pl::com::BstrView(path), flags, top); });
  }
};

HRESULT CreateManager(REFIID iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // Adopt takes over the new object's first reference. If QueryInterface fails, the manager is
  // destroyed on return; if it succeeds, the caller's reference is the one that remains.
  const auto manager = pl::com::ComPtr<IVdbManager>::Adopt(new (std::nothrow) ManagerObject());
  if (!manager) return E_OUTOFMEMORY;
  return manager->QueryInterface(iid, object);
}

}  // namespace

void RegisterEngine() {
  RegisterRuntimeClasses();
  pl::com::RegisterClass(CLSID_VdbManager(), L"", CreateManager);
}

void UnregisterEngine() { pl::com::UnregisterClass(CLSID_VdbManager()); }

HRESULT CloseShare(IVdbTop* top) {
  TopObject* engine_top = TopObject::FromInterface(top);
  if (engine_top == nullptr) return Fail(E_INVALIDARG, L"CloseShare: not a data share of the object database");
  return engine_top->Close();
}

HRESULT SetShareFile(IVdbTop* top, std::wstring_view path) {
  TopObject* engine_top = TopObject::FromInterface(top);
  if (engine_top == nullptr) return Fail(E_INVALIDARG, L"SetShareFile: not a data share of the object database");
  pl::Result<std::filesystem::path> target = pl::fs::ResolveForWrite(pl::com::WideToNarrow(path));
  // Both checks come before the dereference of target below, which is valid only for a successful
  // result.
  if (path.empty() || !target.ok()) {
    return Fail(E_INVALIDARG, L"SetShareFile: \"" + std::wstring(path) + L"\" cannot be written");
  }
  return engine_top->SetFile(std::move(*target));
}

HRESULT SetRecordType(IVdbRecord* record, std::optional<std::wstring> type_text) {
  return Guarded([&] {
    RecordObject* target = RecordObject::FromInterface(record);
    if (target == nullptr) return Fail(E_INVALIDARG, L"SetRecordType: not a record of the object database");
    const HRESULT hr = target->CheckLive();
    if (FAILED(hr)) return hr;
    target->SetTypeText(std::move(type_text));
    // Marks the share so that the new type text counts as an unsaved change.
    target->share()->MarkChanged();
    return S_OK;
  });
}

}  // namespace pl::vdb
