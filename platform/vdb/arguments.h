// Read-only views of the argument and path arrays a caller hands to a method
// call: one-dimensional SAFEARRAYs of VARIANT (a null array holds nothing).
// The arrays stay the caller's; nothing is copied.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/com/com.h"

namespace pl::vdb {

class Arguments {
 public:
  // Fails with a description naming `what` for anything but a
  // one-dimensional array of VARIANTs.
  static HRESULT Read(SAFEARRAY* array, std::wstring_view what, Arguments* arguments);

  std::size_t size() const { return size_; }
  const VARIANT& operator[](std::size_t index) const { return data_[index]; }

  // Fails unless there are exactly `count` arguments.
  HRESULT ExpectCount(std::size_t count, std::wstring_view method) const;
  // VT_BSTR (a null BSTR reads as "").
  HRESULT Text(std::size_t index, std::wstring_view method, std::wstring_view* text) const;
  // VT_I4 or VT_I2.
  HRESULT Integer(std::size_t index, std::wstring_view method, LONG* value) const;

 private:
  const VARIANT* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace pl::vdb
