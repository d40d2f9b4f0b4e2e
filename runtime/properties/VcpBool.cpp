/*
 * Each flag operation is a single call to the base's owner-value helpers, so no value is kept
 * here.
 */
#include "runtime/properties/VcpBool.h"

bool VcpBool::operator=(bool value) {
  WriteOwnerValueAs(value);
  return value;
}

VcpBool::operator bool() const { return ReadOwnerValueAs<bool>(); }

void VcpBool::clear() { ClearOwnerValue(); }

bool VcpBool::isNull() const { return OwnerValueIsNull(); }
