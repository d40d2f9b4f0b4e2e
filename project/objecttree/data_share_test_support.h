// For the object tree's tests of the data share: a top whose every call
// fails, as a broken data-share server answers.
#pragma once

#include "platform/com/unknown.h"
#include "platform/vdb/VdbComInterfaces.h"

namespace pl::objecttree::testing {

class FailingTop final : public pl::com::ComObject<pl::com::DispatchWithoutTypeInfo<IVdbTop>> {
 public:
  HRESULT Lookup(BSTR, IVdbRecord** record) override { return Fail(record); }
  HRESULT GetTopRecord(IVdbRecord** record) override { return Fail(record); }
  HRESULT Save() override { return E_FAIL; }

 private:
  static HRESULT Fail(IVdbRecord** record) {
    if (record != nullptr) *record = nullptr;
    return E_FAIL;
  }
};

}  // namespace pl::objecttree::testing
