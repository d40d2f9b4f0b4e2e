// VcpTestStreamInherit: a test record derived from VcpTestStream with one
// more member, a keyless list of reals.
#pragma once

#include "platform/export.h"
#include "runtime/arrays/VcpArray.h"
#include "runtime/core/VcpNoId.h"
#include "runtime/records/VcpTestStream.h"

// Inherits the bindings and methods of VcpTestStream, so it can be passed wherever a `const
// VcpTestStream&` is taken. Initialize hides or replaces the base's version and must call it, and
// each constructor must call Initialize, or `realList` stays without an owner and property GUID.
class PL_EXPORT VcpTestStreamInherit : public VcpTestStream {
 public:
  VcpTestStreamInherit(IVdbRecord* record, bool add_ref);
  explicit VcpTestStreamInherit(IVdbTop* top);
  VcpTestStreamInherit(IVdbTop* top, const char* guid);
  VcpTestStreamInherit(const VcpTestStreamInherit& other);
  explicit VcpTestStreamInherit(const VcpTestStream& other);
  explicit VcpTestStreamInherit(const VcpBase& other);
  VcpTestStreamInherit& operator=(const VcpTestStreamInherit& other);
  ~VcpTestStreamInherit() override;

  static VcpTestStreamInherit Create(IVdbTop* top);
  static VcpTestStreamInherit Empty;

  VcpArray<VcpNoId, double> realList;

 protected:
  void Initialize();
};
