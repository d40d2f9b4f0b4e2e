// The number of entries to walk in a record array: its length, or none when
// the database gives the missing integer or a negative count.
#pragma once

#include "runtime/arrays/ArrayMethodCall.h"
#include "runtime/arrays/VcpArray.h"

template <typename K, typename V>
int WalkLength(VcpArray<K, V>& array) {
  const int length = array.Length();
  return length == pl::runtime::kMissingInteger || length < 0 ? 0 : length;
}
