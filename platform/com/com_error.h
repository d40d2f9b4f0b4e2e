// The component error exception: an HRESULT and the description that the
// failing object left. Objects leave a description with SetErrorDescription
// just before they return a failure; ThrowIfFailed picks it up.
#pragma once

#include <exception>
#include <string>

#include "platform/com/hresult.h"
#include "platform/export.h"

class PL_EXPORT _com_error : public std::exception {
 public:
  explicit _com_error(HRESULT hr, std::wstring description = {});

  HRESULT Error() const noexcept { return hr_; }
  const std::wstring& Description() const noexcept { return description_; }
  // The description if there is one, else a generic text naming the code.
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  HRESULT hr_;
  std::wstring description_;
  std::string message_;
};

// Raises _com_error with `hr` and the pending description, if any.
[[noreturn]] PL_EXPORT void _com_issue_error(HRESULT hr);

namespace pl::com {

// Leaves a description of the failure that is about to be returned, for this thread.
PL_EXPORT void SetErrorDescription(std::wstring description);
// Takes (and clears) this thread's pending description.
PL_EXPORT std::wstring TakeErrorDescription();

inline void ThrowIfFailed(HRESULT hr) {
  if (FAILED(hr)) _com_issue_error(hr);
}

}  // namespace pl::com
