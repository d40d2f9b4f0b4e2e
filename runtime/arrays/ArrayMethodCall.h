// The frame of every array operation: up to three argument VARIANTs, the path
// [property GUID text as bound, method GUID text], one method-path call on the
// owning wrapper, and the result. Every VARIANT of the frame is cleared once
// when the frame ends, however it ends: the result, then the path, then the
// arguments, in order. An owner of null (a binding never bound) or without a
// record sends nothing and reads VT_EMPTY.
#pragma once

#include <array>

#include "platform/com/variant.h"
#include "platform/export.h"

class VcpBaseRecord;

namespace pl::runtime {

class PL_EXPORT ArrayMethodCall {
 public:
  static constexpr int kMaxArguments = 3;

  // `property` and `method` are read when the call is made; both must live until then.
  ArrayMethodCall(VcpBaseRecord* owner, const char* property, const char* method);
  ArrayMethodCall(const ArrayMethodCall&) = delete;
  ArrayMethodCall& operator=(const ArrayMethodCall&) = delete;
  ~ArrayMethodCall();

  // The next argument, empty, for the caller to fill (at most kMaxArguments).
  VARIANT& NextArgument();
  // The next argument as a copy of `value`; raises _com_error, sending
  // nothing, when `value` cannot be copied.
  void CopyArgument(const VARIANT& value);

  // Makes the call with the arguments filled so far; the result stays the
  // frame's. One call per frame.
  const VARIANT& Invoke();
  // Makes the call and hands the result to the caller, who clears it.
  VARIANT InvokeForCaller();

 private:
  VcpBaseRecord* owner_;
  const char* property_;
  const char* method_;
  std::array<VARIANT, kMaxArguments> arguments_;
  int count_ = 0;
  std::array<VARIANT, 2> path_;
  VARIANT result_;
};

// The integer missing value: what a failed integer read gives.
inline constexpr int kMissingInteger = 99999999;

// The integer of an answer: a VT_I4 value, kMissingInteger for anything else.
PL_EXPORT int IntegerAnswer(const VARIANT& result);

}  // namespace pl::runtime
