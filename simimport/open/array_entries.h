// How many entries of a data share's array property to walk by location.
#pragma once

#include "runtime/arrays/VcpArray.h"
#include "runtime/properties/VcpInteger.h"

namespace pl::simimport {

// The entries of an array whose Length() answered `length`. A failed answer
// (the missing integer: a record without the property, or a property holding
// a single value rather than an array) or a negative one counts as none.
inline int EntryCount(int length) { return length == VcpInteger::missing || length < 0 ? 0 : length; }

template <typename K, typename V>
int EntriesOf(VcpArray<K, V>& array) {
  return EntryCount(array.Length());
}

}  // namespace pl::simimport
