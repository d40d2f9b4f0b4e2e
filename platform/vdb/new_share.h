// For tests of any layer: a new, empty data-share file opened on the
// in-process engine, the way a caller reaches it through CoCreateInstance.
#pragma once

#include <filesystem>

#include "platform/com/com.h"
#include "platform/vdb/engine.h"

namespace pl::vdb::testing {

// Registers the engine, creates `file` and gives its top; the failing
// HRESULT otherwise, with `top` left empty.
inline HRESULT OpenNewShare(const std::filesystem::path& file, pl::com::ComPtr<IVdbTop>& top) {
  RegisterEngine();
  pl::com::ComPtr<IVdbManager> manager;
  HRESULT hr = CoCreateInstance(CLSID_VdbManager(), nullptr, CLSCTX_INPROC_SERVER, IidOf<IVdbManager>(),
                                reinterpret_cast<void**>(manager.Receive()));
  if (FAILED(hr)) return hr;
  const pl::com::UniqueBstr path(pl::com::NarrowToWide(file.string()));
  return manager->Open(path.Get(), VdbOpenCreate, top.Receive());
}

}  // namespace pl::vdb::testing
