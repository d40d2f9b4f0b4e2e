// VcpUntypedArray: any array property reached with keys, values and answers
// as raw VARIANTs; the same calls as VcpArray<K,V> (VcpArray.h says what a
// caller may rely on). Keys and values handed in stay the caller's: each call
// sends copies, and raises _com_error, sending nothing, when a VARIANT cannot
// be copied. A VARIANT answer belongs to the caller, who clears it once; it is
// VT_EMPTY when the call failed or the owner has no record.
#pragma once

#include "platform/com/variant.h"
#include "platform/export.h"
#include "runtime/core/VcpVariableBase.h"

class PL_EXPORT VcpUntypedArray : public VcpVariableBase {
 public:
  VcpUntypedArray() = default;
  VcpUntypedArray(VcpBaseRecord* owner, const char* guid) : VcpVariableBase(owner, guid) {}
  VcpUntypedArray(const VcpUntypedArray& other) = default;
  // The property that any binding reaches (an array member of any kind), through the same owner.
  VcpUntypedArray(const VcpVariableBase& binding) : VcpVariableBase(binding) {}  // NOLINT(google-explicit-constructor)
  // Copies the binding; returns this member.
  VcpUntypedArray& operator=(const VcpUntypedArray& other) = default;
  ~VcpUntypedArray() = default;

  void Append(const VARIANT& key, VARIANT& value);
  int FindID(const VARIANT& key);
  int FindValue(const VARIANT& value);
  VARIANT IDAtLocation(int location);
  void InsertBeforeLocation(int location, const VARIANT& key, VARIANT& value);
  int Length();
  void RemoveAt(const VARIANT& key);
  void RemoveAtLocation(int location);
  void SetID(int location, VARIANT& key);
  // `value` is a shallow copy of the caller's VARIANT: it is neither changed
  // nor cleared here, so what it holds stays the caller's to clear, once.
  void SetValueAt(const VARIANT& key, VARIANT value);
  void SetValueAtLocation(int location, VARIANT& value);
  VARIANT ValueAt(const VARIANT& key);
  VARIANT ValueAtLocation(int location);
  int unitRow();
  int unitRowAtLocation(int location);
};
