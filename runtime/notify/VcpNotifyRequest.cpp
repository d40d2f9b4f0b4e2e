/*
 * Ties a callback registration to the object's lifetime. The constructor keeps the text that
 * identifies the registration, AddNotify sends it along with each watched record, and the
 * destructor unregisters with it. `request_` is set only after Register succeeds, and every method
 * tests it first, so an object without a registration does nothing.
 */
#include "runtime/notify/VcpNotifyRequest.h"

#include <cstdint>

#include "platform/com/com.h"
#include "runtime/core/VcpBaseRecord.h"
#include "runtime/core/VcpVariableBase.h"

VcpNotifyRequest::VcpNotifyRequest(IVdbTop* top, VdbNotifyCallback callback) {
  if (top == nullptr) return;
  pl::com::ComPtr<IVdbNotifyRequest> request;
  if (top->QueryInterface(IidOf<IVdbNotifyRequest>(), reinterpret_cast<void**>(request.Receive())) != S_OK ||
      !request) {
    return;
  }
  pl::com::ThrowIfFailed(request->Register(reinterpret_cast<std::intptr_t>(callback), registration_.Receive()));
  request_ = std::move(request);
}

VcpNotifyRequest::~VcpNotifyRequest() {
  // A destructor raises nothing: a refused unregistration is dropped.
  if (request_ && FAILED(request_->Unregister(registration_.Get()))) pl::com::TakeErrorDescription();
}

void VcpNotifyRequest::AddNotify(VcpBaseRecord* record, VString tag) {
  if (!request_) return;
  pl::com::ScopedVariant tag_value;
  VcpVariableBase::ValueToVariant(tag, *tag_value.Get());
  VARIANT_BOOL added = VARIANT_FALSE;
  // A null `record` is not rejected here: the call goes out with a null interface in its place.
  pl::com::ThrowIfFailed(request_->AddWatch(registration_.Get(), record != nullptr ? record->Record() : nullptr,
                                            *tag_value.Get(), &added));
}

void VcpNotifyRequest::PushHoldNotifies() {
  if (request_) pl::com::ThrowIfFailed(request_->Hold());
}

void VcpNotifyRequest::PopHoldNotifies() {
  if (request_) pl::com::ThrowIfFailed(request_->ReleaseHold());
}
