// Readings the record layer's tests compare: the text of a VString ("<null>"
// for the null string) and the true reference count of a record.
#pragma once

#include <string>

#include "platform/vdb/VdbComInterfaces.h"
#include "runtime/core/VString.h"
#include "runtime/core/VcpBaseRecord.h"

namespace pl::runtime::testing {

inline std::string Text(VString text) { return text.CValue() != nullptr ? text.CValue() : "<null>"; }

inline int References(IVdbRecord* record) { return VcpBaseRecord::CurrentRefCount(record); }

}  // namespace pl::runtime::testing
