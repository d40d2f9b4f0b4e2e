/*
 * Hands ints to the base's typed owner-value helpers, where the type argument selects the
 * conversion.
 */
#include "runtime/properties/VcpInteger.h"

int VcpInteger::operator=(int value) {
  WriteOwnerValueAs(value);
  return value;
}

VcpInteger::operator int() const { return ReadOwnerValueAs<int>(); }

void VcpInteger::clear() { ClearOwnerValue(); }

bool VcpInteger::isNull() const { return OwnerValueIsNull(); }
