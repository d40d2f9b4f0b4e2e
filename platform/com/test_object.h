// A component for tests that counts its references and its destruction.
#pragma once

#include "platform/com/unknown.h"

namespace pl::com::testing {

class CountedObject : public ComObject<DispatchWithoutTypeInfo<IDispatch>> {
 public:
  explicit CountedObject(int* destroyed) : destroyed_(destroyed) {}
  ULONG References() {
    AddRef();
    return Release();
  }

 private:
  ~CountedObject() override { ++*destroyed_; }
  int* destroyed_;
};

}  // namespace pl::com::testing
