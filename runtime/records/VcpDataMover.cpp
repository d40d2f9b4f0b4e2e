/*
 * Runs the data mover's database methods by GUID. Construction settles the record: given directly,
 * shared with another wrapper, or left to VcpBase to obtain from a top and a class GUID. A method
 * then hands itself and its method GUID to CallRecordMethod, and TextResult turns the answer into
 * a VString; GetDataLocal alone passes the answer on unconverted.
 */
#include "runtime/records/VcpDataMover.h"

#include "platform/com/variant.h"
#include "runtime/core/MethodCall.h"
#include "runtime/records/NilGuid.h"

using pl::runtime::CallRecordMethod;

namespace {

constexpr char kDataMoverClassGuid[] = "F46A5C18-C272-4101-BCF1-BAB8213197C8";

constexpr char kGetVariables[] = "5dec71d4-3292-4be7-8220-35b69bc5648f";
constexpr char kGetData[] = "a7ca5efa-3e62-4281-85ea-81908ac4fb51";
constexpr char kGetDataWithNulls[] = "ca7ba191-c651-4678-a592-f5bf486064fe";
constexpr char kPutData[] = "fb996002-9852-45e8-bbc1-bcda7d8d77a6";
constexpr char kGetDataLocal[] = "26449202-2903-47df-a840-bd69611a1b74";
constexpr char kPutDataLocal[] = "3e8d5099-a262-491d-9c85-8122732628dc";

}  // namespace

VcpDataMover VcpDataMover::Empty(nullptr, pl::runtime::kNilGuid);

VcpDataMover::VcpDataMover(IVdbRecord* record, bool add_ref) : VcpBase(record, add_ref) { Initialize(); }
VcpDataMover::VcpDataMover(IVdbTop* top) : VcpBase(top, kDataMoverClassGuid) { Initialize(); }
VcpDataMover::VcpDataMover(IVdbTop* top, const char* guid) : VcpBase(top, guid) { Initialize(); }
VcpDataMover::VcpDataMover(const VcpDataMover& other) : VcpBase(other.Record(), true) { Initialize(); }
VcpDataMover::VcpDataMover(const VcpBase& other) : VcpBase(other.Record(), true) { Initialize(); }
VcpDataMover::~VcpDataMover() = default;

VcpDataMover& VcpDataMover::operator=(const VcpDataMover& other) {
  VcpBase::operator=(other);
  return *this;
}

VcpDataMover VcpDataMover::Create(IVdbTop* top) { return VcpDataMover(top); }

VString VcpDataMover::GetVariables() { return pl::runtime::TextResult(CallRecordMethod(*this, kGetVariables)); }

VString VcpDataMover::GetData() { return pl::runtime::TextResult(CallRecordMethod(*this, kGetData)); }

VString VcpDataMover::GetDataWithNulls() {
  return pl::runtime::TextResult(CallRecordMethod(*this, kGetDataWithNulls));
}

VString VcpDataMover::PutData(VARIANT data) {
  // The struct assignment copies bits only, so `owned` holds the caller's own BSTR or interface
  // pointer, not a duplicate. The return value is built before `owned` is destroyed, so the
  // argument stays valid throughout the call and is freed even if the call throws.
  pl::com::ScopedVariant owned;
  *owned.Get() = data;
  return pl::runtime::TextResult(CallRecordMethod(*this, kPutData, *owned.Get()));
}

// No ScopedVariant wraps the result: clearing it here would free what the caller is about to
// receive.
VARIANT VcpDataMover::GetDataLocal() { return CallRecordMethod(*this, kGetDataLocal); }

VString VcpDataMover::PutDataLocal(VARIANT data) {
  pl::com::ScopedVariant owned;
  *owned.Get() = data;
  return pl::runtime::TextResult(CallRecordMethod(*this, kPutDataLocal, *owned.Get()));
}
