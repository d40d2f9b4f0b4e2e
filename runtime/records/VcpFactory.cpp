/*
 * Creates the in-process database manager through COM, turning a failed HRESULT or an exception
 * into null; COM must already be initialised on the thread.
 */
#include "runtime/records/VcpFactory.h"

IVdbManager* VcpFactory::Manager() {
  IVdbManager* manager = nullptr;
  try {
    if (FAILED(CoCreateInstance(CLSID_VdbManager(), nullptr, CLSCTX_INPROC_SERVER, IidOf<IVdbManager>(),
                                reinterpret_cast<void**>(&manager)))) {
      pl::com::TakeErrorDescription();
      return nullptr;
    }
  } catch (...) {
    return nullptr;
  }
  return manager;
}
