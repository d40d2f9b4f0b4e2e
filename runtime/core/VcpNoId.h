// VcpNoId: the key type of arrays whose entries carry no key. It holds
// nothing; it is sent to the database as an empty VARIANT and nothing is read
// back into it.
#pragma once

#include "platform/export.h"

class PL_EXPORT VcpNoId {
 public:
  VcpNoId() = default;
  VcpNoId(const VcpNoId&) = default;
  VcpNoId& operator=(const VcpNoId&) { return *this; }
  VcpNoId& operator=(VcpNoId&&) { return *this; }
};
