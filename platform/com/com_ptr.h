// ComPtr<T>: holds one reference to a component interface and releases it.
#pragma once

#include <utility>

#include "platform/com/unknown.h"

namespace pl::com {

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a reference of its own to `raw`.
  explicit ComPtr(T* raw) : raw_(raw) {
    if (raw_ != nullptr) raw_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.raw_) {}
  ComPtr(ComPtr&& other) noexcept : raw_(std::exchange(other.raw_, nullptr)) {}
  ~ComPtr() { Reset(); }

  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(raw_, other.raw_);
    return *this;
  }

  // Adopts a reference the caller already owns.
  static ComPtr Adopt(T* raw) {
    ComPtr holder;
    holder.raw_ = raw;
    return holder;
  }

  void Reset() {
    if (T* old = std::exchange(raw_, nullptr)) old->Release();
  }

  // Hands the reference to the caller.
  [[nodiscard]] T* Detach() { return std::exchange(raw_, nullptr); }

  // For out parameters: releases what is held, then gives the slot.
  T** Receive() {
    Reset();
    return &raw_;
  }

  template <typename U>
  ComPtr<U> As() const {
    ComPtr<U> other;
    if (raw_ != nullptr) raw_->QueryInterface(IidOf<U>(), reinterpret_cast<void**>(other.Receive()));
    return other;
  }

  T* Get() const { return raw_; }
  T* operator->() const { return raw_; }
  explicit operator bool() const { return raw_ != nullptr; }

 private:
  T* raw_ = nullptr;
};

}  // namespace pl::com
