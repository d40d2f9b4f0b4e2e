/*
 * Values go through the base's typed helpers, while unitRow asks about the property and not its
 * stored number.
 */
#include "runtime/properties/VcpReal.h"

double VcpReal::operator=(double value) {
  WriteOwnerValueAs(value);
  return value;
}

VcpReal::operator double() const { return ReadOwnerValueAs<double>(); }

void VcpReal::clear() { ClearOwnerValue(); }

bool VcpReal::isNull() const { return OwnerValueIsNull(); }

int VcpReal::unitRow() const { return PropertyUnitRow(); }
