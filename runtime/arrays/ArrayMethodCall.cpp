/*
 * Gathers the arguments of one array operation in a fixed frame, sends them through the owner and
 * keeps the answer until the frame ends. Arguments must be filled before Invoke, which turns the
 * property and method texts into a two-element path. IntegerAnswer reads the result while the
 * frame still holds it.
 */
#include "runtime/arrays/ArrayMethodCall.h"

#include <cstdlib>

#include "platform/com/com_error.h"
#include "runtime/core/VcpBaseRecord.h"
#include "runtime/core/VcpVariableBase.h"

namespace pl::runtime {

ArrayMethodCall::ArrayMethodCall(VcpBaseRecord* owner, const char* property, const char* method)
    : owner_(owner), property_(property), method_(method) {
  for (VARIANT& argument : arguments_) VariantInit(&argument);
  for (VARIANT& element : path_) VariantInit(&element);
  VariantInit(&result_);
}

ArrayMethodCall::~ArrayMethodCall() {
  VcpBaseRecord::MyVariantClear(&result_);
  for (VARIANT& element : path_) VcpBaseRecord::MyVariantClear(&element);
  for (int i = 0; i < count_; ++i) VcpBaseRecord::MyVariantClear(&arguments_[i]);
}

VARIANT& ArrayMethodCall::NextArgument() {
  if (count_ == kMaxArguments) std::abort();  // a fault in this layer, not in its input
  // Counted before it is filled, so the destructor clears this slot too when filling it raises.
  return arguments_[count_++];
}

void ArrayMethodCall::CopyArgument(const VARIANT& value) {
  pl::com::ThrowIfFailed(VariantCopy(&NextArgument(), &value));
}

const VARIANT& ArrayMethodCall::Invoke() {
  if (owner_ == nullptr) return result_;
  VcpVariableBase::ValueToVariant(property_, path_[0]);
  VcpVariableBase::ValueToVariant(method_, path_[1]);
  result_ = owner_->CallMethodPath(2, path_.data(), count_, count_ > 0 ? arguments_.data() : nullptr);
  return result_;
}

VARIANT ArrayMethodCall::InvokeForCaller() {
  Invoke();
  VARIANT result = result_;
  // Gives up the frame's hold on the result: the destructor then clears an empty VARIANT and the
  // caller's stays valid.
  VariantInit(&result_);
  return result;
}

int IntegerAnswer(const VARIANT& result) {
  int value = 0;
  return VcpVariableBase::VariantToValue(result, value);
}

}  // namespace pl::runtime
