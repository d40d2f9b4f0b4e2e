/*
 * Wraps the COM out-parameter read in an owning pointer and turns failures into exceptions.
 */
#include "runtime/records/TopRecordRead.h"

namespace pl::runtime {

pl::com::ComPtr<IVdbRecord> ReadTopRecord(IVdbTop* top) {
  pl::com::ComPtr<IVdbRecord> record;
  if (top != nullptr) pl::com::ThrowIfFailed(top->GetTopRecord(record.Receive()));
  return record;
}

}  // namespace pl::runtime
