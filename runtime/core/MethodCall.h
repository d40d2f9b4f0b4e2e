// The one shape of every database method that a record class offers: build
// the argument VARIANTs from the parameters, call the method through the
// wrapper, read the result in one of a few forms, and free every VARIANT on
// the way out. Record classes write each operation as one line:
//   return pl::runtime::TextResult(pl::runtime::CallRecordMethod(*this, kGuid, name));
#pragma once

#include <array>

#include "platform/com/com_error.h"
#include "runtime/core/VString.h"
#include "runtime/core/VcpBaseRecord.h"
#include "runtime/core/VcpVariableBase.h"

namespace pl::runtime {

// A VARIANT parameter travels as a copy; the caller's stays its own.
inline void PutArgument(const VARIANT& value, VARIANT& slot) {
  pl::com::ThrowIfFailed(VariantCopy(&slot, &value));
}

// Anything else by the value conversions of the bindings.
template <typename Value>
void PutArgument(const Value& value, VARIANT& slot) {
  VcpVariableBase::ValueToVariant(value, slot);
}

// Calls `method` on `record` with the given values as arguments, in order.
// The result VARIANT is the caller's; the arguments are freed here.
template <typename... Values>
VARIANT CallRecordMethod(VcpBaseRecord& record, const char* method, const Values&... values) {
  struct Arguments {
    std::array<VARIANT, sizeof...(Values) + 1> items;
    Arguments() {
      for (VARIANT& item : items) VariantInit(&item);
    }
    ~Arguments() {
      for (VARIANT& item : items) VcpBaseRecord::MyVariantClear(&item);
    }
  } arguments;
  [[maybe_unused]] std::size_t next = 0;
  (PutArgument(values, arguments.items[next++]), ...);
  return record.CallMethod(method, static_cast<int>(sizeof...(Values)), arguments.items.data());
}

// Result forms. Each takes over the result VARIANT and frees it.
// Text: a VT_BSTR's text, else the empty string (not the null string).
VString TextResult(VARIANT result);
// Integer: a VT_I4 or VT_I2 value, else 99999999.
int IntegerResult(VARIANT result);
// Real: a VT_R8 value, else 1e38.
double RealResult(VARIANT result);
// Flag: a non-zero VT_BOOL, VT_I2 or VT_I4 value.
bool FlagResult(VARIANT result);
// No result: only frees it.
void NoResult(VARIANT result);

// Record: a T on the record that a VT_DISPATCH or VT_UNKNOWN result holds,
// adopting the reference the conversion took; a T without record otherwise.
template <typename T>
T RecordResult(VARIANT result) {
  IVdbRecord* record = nullptr;
  VcpVariableBase::VariantToValue(result, record);
  VcpBaseRecord::MyVariantClear(&result);
  return VcpBaseRecord::WrapRecord<T>(record);
}

}  // namespace pl::runtime
