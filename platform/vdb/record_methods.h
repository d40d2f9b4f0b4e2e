// The record methods the engine carries out itself (CallMethod): deleting a
// record, unit rows and access names, reflection over the variables of the
// record's class, the flowsheet methods of blocks and flowsheets, the property
// holder's lookup by property, substream and phase, and the test stream's own
// methods. Any other method answers DISP_E_MEMBERNOTFOUND, which
// callers read as a missing value.
#pragma once

#include "platform/vdb/arguments.h"
#include "platform/vdb/key128.h"

namespace pl::vdb {

class RecordObject;

// REQUIRES: `record` is live; `result` is an empty VARIANT.
HRESULT CallRecordMethod(RecordObject& record, Key128 method, const Arguments& arguments, VARIANT* result);

}  // namespace pl::vdb
