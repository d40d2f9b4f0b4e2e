// VcpCalcInputReal: one real property offered three ways: `value` plain,
// `calculated` and `input` under their qualifiers. All three bind the same
// property of the same owner; a record class binds them through `Initialize`.
#pragma once

#include "platform/export.h"
#include "runtime/properties/VcpIOQualReal.h"
#include "runtime/properties/VcpReal.h"

class PL_EXPORT VcpCalcInputReal {
 public:
  VcpCalcInputReal() = default;
  ~VcpCalcInputReal() = default;

  // Binds `calculated`, then `input`, then `value`.
  void Initialize(VcpBaseRecord* owner, const char* guid);

  VcpReal value;
  VcpIOQualReal calculated;
  VcpIOQualReal input;
};
