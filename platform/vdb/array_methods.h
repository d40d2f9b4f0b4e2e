// The array methods (CallMethodPath): an array property holds an ordered list
// of (key, value) entries, located from 0. Keys are empty (entries without
// key), integers, reals, texts (matched exactly, letter case included) or
// records; a key may repeat, and lookups by key find its first entry. An
// array never written reads as empty. A location out of range, or a key no
// entry has, fails and changes nothing (ValueAt answers VT_EMPTY instead).
#pragma once

#include "platform/vdb/arguments.h"
#include "platform/vdb/key128.h"

namespace pl::vdb {

class RecordObject;

// REQUIRES: `record` is live; `result` is an empty VARIANT.
HRESULT CallArrayMethod(RecordObject& record, Key128 property, Key128 method, const Arguments& arguments,
                        VARIANT* result);

}  // namespace pl::vdb
