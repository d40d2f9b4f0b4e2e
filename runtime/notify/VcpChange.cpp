/*
 * Reads go to the wrapped COM interface at the moment of the call and nothing is cached here. Each
 * getter first returns a neutral value if there is no interface, then turns a failed HRESULT into
 * an exception, and only then converts what came back. Names and descriptions share TextOf for
 * that conversion.
 */
#include "runtime/notify/VcpChange.h"

#include <string>

#include "platform/com/com.h"
#include "runtime/core/NarrowText.h"

namespace {

// A BSTR out value passed through its narrow form into a VString.
VString TextOf(pl::com::UniqueBstr& text) {
  // Keeps a null BSTR as the null VString; the conversion below hands over `c_str()`, which is not
  // null even for an empty text.
  if (text.Get() == nullptr) return VString();
  return VString(pl::runtime::BstrToNarrow(text.Get()).c_str());
}

}  // namespace

VcpChange::VcpChange(IVdbChange* change) : change_(change) {}

VString VcpChange::VariableName() const {
  if (!change_) return VString();
  pl::com::UniqueBstr name;
  pl::com::ThrowIfFailed(change_->GetVariableName(name.Receive()));
  return TextOf(name);
}

VString VcpChange::VariableGuid() const {
  if (!change_) return VString();
  GUID guid = GUID_NULL;
  pl::com::ThrowIfFailed(change_->GetVariableGuid(&guid));
  const std::string braced = "{" + pl::com::FormatGuid(guid, true) + "}";
  return VString(braced.c_str());
}

VdbChangeType VcpChange::Type() const {
  if (!change_) return VdbChangeType{};
  VdbChangeType type{};
  pl::com::ThrowIfFailed(change_->GetChangeType(&type));
  return type;
}

int VcpChange::Location() const {
  if (!change_) return 0;
  LONG location = 0;
  pl::com::ThrowIfFailed(change_->GetLocation(&location));
  return location;
}

VString VcpChange::Description() const {
  if (!change_) return VString();
  pl::com::UniqueBstr description;
  pl::com::ThrowIfFailed(change_->GetDescription(description.Receive()));
  return TextOf(description);
}
