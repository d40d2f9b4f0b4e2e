/*
 * Assignment and reading are single calls to the base's typed helpers.
 */
#include "runtime/properties/VcpString.h"

const char* VcpString::operator=(const char* value) {
  WriteOwnerValueAs(value);
  return value;
}

VcpString::operator VString() const { return ReadOwnerValueAs<VString>(); }
