/*
 * Turns a failing HRESULT into an exception, moving the thread's pending description into it so
 * that a later error cannot pick it up again.
 */
#include "platform/com/com_error.h"

#include <cstdio>
#include <utility>

#include "platform/com/text.h"

namespace {

thread_local std::wstring pending_description;

std::string MessageFor(HRESULT hr, const std::wstring& description) {
  if (!description.empty()) return pl::com::WideToNarrow(description);
  char text[48];
  std::snprintf(text, sizeof text, "component error 0x%08X", static_cast<unsigned>(hr));
  return text;
}

}  // namespace

// The message is built from the member `description_`, because the parameter has been moved from
// by then.
_com_error::_com_error(HRESULT hr, std::wstring description)
    : hr_(hr), description_(std::move(description)), message_(MessageFor(hr_, description_)) {}

void _com_issue_error(HRESULT hr) { throw _com_error(hr, pl::com::TakeErrorDescription()); }

namespace pl::com {

void SetErrorDescription(std::wstring description) { pending_description = std::move(description); }

std::wstring TakeErrorDescription() { return std::exchange(pending_description, {}); }

}  // namespace pl::com
