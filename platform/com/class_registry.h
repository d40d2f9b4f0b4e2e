// In-process component classes: each class is registered with a factory under
// its CLSID (and optionally a ProgID) and made with CoCreateInstance.
#pragma once

#include <string_view>

#include "platform/com/unknown.h"

// Makes a new object and answers the interface `iid` of it in `*object`.
using PlClassFactory = HRESULT (*)(REFIID iid, void** object);

enum CLSCTX : DWORD {
  CLSCTX_INPROC_SERVER = 0x1,
  CLSCTX_LOCAL_SERVER = 0x4,
  CLSCTX_ALL = 0x17,
};

// The module runs on its caller's thread; there is nothing to initialise.
PL_EXTERN_C PL_EXPORT HRESULT CoInitialize(void* reserved);
PL_EXTERN_C PL_EXPORT HRESULT CoInitializeEx(void* reserved, DWORD flags);
PL_EXTERN_C PL_EXPORT void CoUninitialize();

// REGDB_E_CLASSNOTREG for an unregistered class, CLASS_E_NOAGGREGATION when
// `outer` is given.
PL_EXTERN_C PL_EXPORT HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context,
                                               REFIID iid, void** object);
PL_EXTERN_C PL_EXPORT HRESULT CLSIDFromProgID(LPCOLESTR prog_id, CLSID* clsid);
// Every registered class makes its objects in this process, running once
// made: S_OK for any object, E_INVALIDARG for none.
PL_EXTERN_C PL_EXPORT HRESULT OleRun(IUnknown* object);

namespace pl::com {

// Registers (or replaces) the factory of a class. `prog_id` may be empty.
PL_EXPORT void RegisterClass(REFCLSID clsid, std::wstring_view prog_id, PlClassFactory factory);
PL_EXPORT void UnregisterClass(REFCLSID clsid);

}  // namespace pl::com
