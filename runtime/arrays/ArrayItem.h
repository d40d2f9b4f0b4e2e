// How the keys and values of VcpArray<K,V> travel: an int as VT_I4, a double
// as VT_R8, a VString as VT_BSTR holding a copy of its text, a VcpNoId as
// VT_EMPTY, a record class (any descendant of VcpBaseRecord) as VT_DISPATCH
// holding its record with a reference of its own (null without record).
// Read back, anything but the expected type gives the missing value: 99999999,
// 1e38, the null string, a VcpNoId, or a proxy without record.
#pragma once

#include <type_traits>

#include "platform/com/variant.h"
#include "runtime/core/VString.h"
#include "runtime/core/VcpBaseRecord.h"
#include "runtime/core/VcpNoId.h"
#include "runtime/core/VcpVariableBase.h"

namespace pl::runtime {

template <typename T>
inline constexpr bool kIsRecordItem = std::is_base_of_v<VcpBaseRecord, T>;

template <typename T>
inline constexpr bool kIsArrayItem = std::is_same_v<T, int> || std::is_same_v<T, double> ||
                                     std::is_same_v<T, VString> || std::is_same_v<T, VcpNoId> ||
                                     kIsRecordItem<T>;

// Fills the empty `slot` from `item`; the slot owns what it holds.
template <typename T>
void PutArrayItem(const T& item, VARIANT& slot) {
  static_assert(kIsArrayItem<T>, "array keys and values are int, double, VString, VcpNoId or record classes");
  if constexpr (kIsRecordItem<T>) {
    VcpVariableBase::ValueToVariant(static_cast<const VcpBaseRecord&>(item), slot);
  } else {
    VcpVariableBase::ValueToVariant(item, slot);
  }
}

// The item an answer holds. A record is wrapped only from VT_DISPATCH, in a
// new T that holds the one reference the conversion took; the T's constructor
// may raise _com_error when it cannot read the record's identifier.
template <typename T>
T ReadArrayItem(const VARIANT& answer) {
  static_assert(kIsArrayItem<T>, "array keys and values are int, double, VString, VcpNoId or record classes");
  if constexpr (kIsRecordItem<T>) {
    IVdbRecord* record = nullptr;
    if (answer.vt == VT_DISPATCH) VcpVariableBase::VariantToValue(answer, record);
    return VcpBaseRecord::WrapRecord<T>(record);
  } else {
    T item{};
    return VcpVariableBase::VariantToValue(answer, item);
  }
}

}  // namespace pl::runtime
