/*
 * Keeps the text as a shared BSTR and treats the narrow form as a cache built by CValue. Whatever
 * gives the string other text must also drop or replace that cache, or CValue would go on
 * returning the old text.
 */
#include "runtime/core/VString.h"

#include <new>
#include <string>

#include "platform/com/com_error.h"
#include "runtime/core/NarrowText.h"

namespace {

pl::runtime::SharedBstr CopyOfText(const VARIANT* value) {
  if (value == nullptr || value->vt != VT_BSTR || value->bstrVal == nullptr) return {};
  // The length comes from the BSTR itself, so characters after an embedded null are copied too.
  BSTR copy = SysAllocStringLen(value->bstrVal, SysStringLen(value->bstrVal));
  if (copy == nullptr) _com_issue_error(E_OUTOFMEMORY);
  return pl::runtime::SharedBstr::Adopt(copy);
}

}  // namespace

VString::VString(const char* text) {
  if (text != nullptr) wide_ = pl::runtime::SharedBstr::Adopt(pl::runtime::NarrowToBstr(text).Release());
}

VString::VString(const VARIANT* value) : wide_(CopyOfText(value)) {}

VString::VString(const VString& other) = default;

const VString& VString::operator=(const VString& other) {
  if (this != &other) {
    // Copying the narrow text is the step that can run out of memory; done first, it leaves this
    // string unchanged if it raises.
    std::optional<std::string> narrow = other.narrow_;
    wide_ = other.wide_;
    narrow_ = std::move(narrow);
  }
  return other;
}

const VARIANT* VString::operator=(const VARIANT* value) {
  TakeVariant(value);
  return value;
}

void VString::TakeVariant(const VARIANT* value) {
  narrow_.reset();
  wide_ = CopyOfText(value);
}

void VString::Init() {
  narrow_.reset();
  wide_.Reset();
}

void VString::InitBeforeConstruction() { ::new (static_cast<void*>(this)) VString(); }

char* VString::CValue() {
  // The null string builds no cache and so gives a null pointer, while an empty BSTR gives a
  // pointer to "".
  if (!narrow_ && wide_.Get() != nullptr) narrow_ = pl::runtime::BstrToNarrow(wide_.Get());
  return narrow_ ? narrow_->data() : nullptr;
}
