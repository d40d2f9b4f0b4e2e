// The top record of a database, for the top record class's `Create`: the
// record the top gives (null when it gives none, or for a null top), with the
// one reference the top handed out. A failed read raises _com_error.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/vdb/VdbComInterfaces.h"

namespace pl::runtime {

pl::com::ComPtr<IVdbRecord> ReadTopRecord(IVdbTop* top);

}  // namespace pl::runtime
