// VcpArray<K,V>: an array-valued property member with keys of K and values of
// V (ArrayItem.h: int, double, VString, VcpNoId or a record class). It is one
// binding (property GUID and owner) and nothing more: the entries live in the
// database, locations count from 0, and every operation is one method-path
// call through the owner. K and V may be incomplete where a member is declared.
//
// Failures are never reported: an owner without record, a binding never bound
// or a database error reads as the missing value of the result (99999999,
// 1e38, the null string, a proxy without record) and changes nothing. Only a
// BSTR that cannot be allocated, or a record answer whose identifier cannot be
// read, raises _com_error. Records passed in keep their reference counts;
// a record returned holds exactly one reference of its own.
//
// For callers: the missing integer 99999999 is not a location. A `FindID` of
// -1 means no entry; any other answer but a location in [0, Length()) must not
// be used as one, nor a missing value written back as data. A walk by location
// asks `Length()` once and treats 99999999 or a negative length as an empty
// array, never as a bound to loop to.
#pragma once

#include "platform/export.h"
#include "runtime/arrays/ArrayItem.h"
#include "runtime/arrays/ArrayMethodCall.h"
#include "runtime/arrays/ArrayMethods.h"
#include "runtime/core/VcpVariableBase.h"

template <typename K, typename V>
class PL_EXPORT VcpArray : public VcpVariableBase {
 public:
  VcpArray() = default;
  VcpArray(VcpBaseRecord* owner, const char* guid) : VcpVariableBase(owner, guid) {}
  VcpArray(const VcpArray& other) = default;
  // Copies the binding; returns this member.
  VcpArray& operator=(const VcpArray& other) = default;
  ~VcpArray() = default;

  // Adds an entry at the end; a key already present is sent all the same.
  void Append(const K& key, V value) { Send(pl::runtime::array_method::kAppend, key, value); }

  // Empties the array; the database gives the flag its meaning (VT_BOOL 1 or 0).
  void Clear(bool flag) {
    pl::runtime::ArrayMethodCall call = Frame(pl::runtime::array_method::kClear);
    VcpVariableBase::ValueToVariant(flag, call.NextArgument());
    call.Invoke();
  }

  // The location of the first entry with `key`, -1 for none, 99999999 on failure.
  int FindID(K key) { return ReadAt<int>(pl::runtime::array_method::kFindID, key); }
  // The location of an entry with `value`, 99999999 on failure.
  int FindValue(V value) { return ReadAt<int>(pl::runtime::array_method::kFindValue, value); }

  // The key at `location`.
  K IDAtLocation(int location) { return ReadAt<K>(pl::runtime::array_method::kIDAtLocation, location); }

  // Adds an entry before the one at `location` (sent unchecked).
  void InsertBeforeLocation(int location, const K& key, V value) {
    Send(pl::runtime::array_method::kInsertBeforeLocation, location, key, value);
  }

  // The number of entries; 99999999 on failure (see the note above).
  int Length() {
    pl::runtime::ArrayMethodCall call = Frame(pl::runtime::array_method::kLength);
    return pl::runtime::IntegerAnswer(call.Invoke());
  }

  void RemoveAt(const K& key) { Send(pl::runtime::array_method::kRemoveAt, key); }
  void RemoveAtLocation(int location) { Send(pl::runtime::array_method::kRemoveAtLocation, location); }

  // Gives the entry at `location` the key `key`.
  void SetID(int location, K key) { Send(pl::runtime::array_method::kSetID, location, key); }
  void SetValueAt(const K& key, V value) { Send(pl::runtime::array_method::kSetValueAt, key, value); }
  void SetValueAtLocation(int location, V value) {
    Send(pl::runtime::array_method::kSetValueAtLocation, location, value);
  }

  V ValueAt(const K& key) { return ReadAt<V>(pl::runtime::array_method::kValueAt, key); }
  V ValueAtLocation(int location) { return ReadAt<V>(pl::runtime::array_method::kValueAtLocation, location); }

  // The unit-row number of the property as a whole, 99999999 when none comes back.
  int unitRow() { return PropertyUnitRow(); }
  // The entry's unit row; 0 gives the property's, a missing answer stays missing.
  int unitRowAt(const K& key) {
    const int row = ReadAt<int>(pl::runtime::array_method::kUnitRowAt, key);
    return row == 0 ? unitRow() : row;
  }
  // The entry's unit row; 0 or a missing answer gives the property's.
  int unitRowAtLocation(int location) {
    const int row = ReadAt<int>(pl::runtime::array_method::kUnitRowAtLocation, location);
    return row == 0 || row == pl::runtime::kMissingInteger ? unitRow() : row;
  }

 private:
  pl::runtime::ArrayMethodCall Frame(const char* method) {
    return pl::runtime::ArrayMethodCall(Owner(), PropertyGuid(), method);
  }

  template <typename... Items>
  void Send(const char* method, const Items&... items) {
    pl::runtime::ArrayMethodCall call = Frame(method);
    (pl::runtime::PutArrayItem(items, call.NextArgument()), ...);
    call.Invoke();
  }

  // The answer is converted before any VARIANT of the call is cleared.
  template <typename Result, typename Argument>
  Result ReadAt(const char* method, const Argument& argument) {
    pl::runtime::ArrayMethodCall call = Frame(method);
    pl::runtime::PutArrayItem(argument, call.NextArgument());
    return pl::runtime::ReadArrayItem<Result>(call.Invoke());
  }
};
