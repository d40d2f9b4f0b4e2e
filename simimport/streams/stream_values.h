// Small reading helpers shared by the stream readers.
#pragma once

#include <string>

#include "records/process/VcpStream.h"
#include "runtime/core/VString.h"
#include "runtime/properties/VcpReal.h"

namespace pl::simimport::streams {

// A real the data share holds (not the missing 1e38).
inline bool Present(double value) { return value != VcpReal::missing; }

// The text, empty for the null string.
inline std::string Text(VString text) {
  const char* narrow = text.CValue();
  return narrow != nullptr ? narrow : "";
}

// A stream proxy of its own on `proxy`'s record (none for a proxy without one).
inline VcpStream StreamOf(const VcpBaseRecord& proxy) { return VcpStream(proxy.Record(), true); }

}  // namespace pl::simimport::streams
