/*
 * Carries out array operations by building a short-lived ArrayMethodCall from this binding's owner
 * and property GUID, filling it and sending it. Arguments go in by position: a location first,
 * then the key, then the value, where the operation has them. Integer answers are read before the
 * frame clears its result, while VARIANT answers leave through InvokeForCaller. A failed copy
 * raises before Invoke is reached, and the frame's destructor frees what was already filled.
 */
#include "runtime/arrays/VcpUntypedArray.h"

#include "runtime/arrays/ArrayMethodCall.h"
#include "runtime/arrays/ArrayMethods.h"

namespace am = pl::runtime::array_method;
using pl::runtime::ArrayMethodCall;
using pl::runtime::IntegerAnswer;

namespace {

// A location travels as VT_I4.
void PutLocation(ArrayMethodCall& call, int location) {
  VcpVariableBase::ValueToVariant(location, call.NextArgument());
}

}  // namespace

void VcpUntypedArray::Append(const VARIANT& key, VARIANT& value) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kAppend);
  call.CopyArgument(key);
  call.CopyArgument(value);
  call.Invoke();
}

int VcpUntypedArray::FindID(const VARIANT& key) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kFindID);
  call.CopyArgument(key);
  return IntegerAnswer(call.Invoke());
}

int VcpUntypedArray::FindValue(const VARIANT& value) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kFindValue);
  call.CopyArgument(value);
  return IntegerAnswer(call.Invoke());
}

VARIANT VcpUntypedArray::IDAtLocation(int location) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kIDAtLocation);
  PutLocation(call, location);
  return call.InvokeForCaller();
}

void VcpUntypedArray::InsertBeforeLocation(int location, const VARIANT& key, VARIANT& value) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kInsertBeforeLocation);
  PutLocation(call, location);
  call.CopyArgument(key);
  call.CopyArgument(value);
  call.Invoke();
}

int VcpUntypedArray::Length() {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kLength);
  // No argument is filled, so Invoke passes a count of 0 and a null argument pointer.
  return IntegerAnswer(call.Invoke());
}

void VcpUntypedArray::RemoveAt(const VARIANT& key) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kRemoveAt);
  call.CopyArgument(key);
  call.Invoke();
}

void VcpUntypedArray::RemoveAtLocation(int location) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kRemoveAtLocation);
  PutLocation(call, location);
  call.Invoke();
}

void VcpUntypedArray::SetID(int location, VARIANT& key) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kSetID);
  PutLocation(call, location);
  call.CopyArgument(key);
  call.Invoke();
}

void VcpUntypedArray::SetValueAt(const VARIANT& key, VARIANT value) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kSetValueAt);
  call.CopyArgument(key);
  // `value` shares its string or object with the caller's VARIANT. The copy gives the frame one of
  // its own, so clearing the frame leaves the caller's intact.
  call.CopyArgument(value);
  call.Invoke();
}

void VcpUntypedArray::SetValueAtLocation(int location, VARIANT& value) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kSetValueAtLocation);
  PutLocation(call, location);
  call.CopyArgument(value);
  call.Invoke();
}

VARIANT VcpUntypedArray::ValueAt(const VARIANT& key) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kValueAt);
  call.CopyArgument(key);
  return call.InvokeForCaller();
}

VARIANT VcpUntypedArray::ValueAtLocation(int location) {
  ArrayMethodCall call(Owner(), PropertyGuid(), am::kValueAtLocation);
  PutLocation(call, location);
  return call.InvokeForCaller();
}

int VcpUntypedArray::unitRow() { return PropertyUnitRow(); }

int VcpUntypedArray::unitRowAtLocation(int location) {
  int row = pl::runtime::kMissingInteger;
  {
    // The inner scope ends this frame, and clears its VARIANTs, before unitRow is asked.
    ArrayMethodCall call(Owner(), PropertyGuid(), am::kUnitRowAtLocation);
    PutLocation(call, location);
    row = IntegerAnswer(call.Invoke());
  }
  // An entry answer of 5 is returned as it is; 0 or 99999999 gives the property's unit row. An
  // owner of null takes the second way, as its VT_EMPTY result reads as missing.
  return row == 0 || row == pl::runtime::kMissingInteger ? unitRow() : row;
}
