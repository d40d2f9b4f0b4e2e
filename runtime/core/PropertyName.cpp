/*
 * Looks for an interned BSTR first and allocates only when there is none, so that Get reads one
 * pointer whichever of the two owns the text.
 */
#include "runtime/core/PropertyName.h"

#include <string_view>

#include "runtime/core/InternedName.h"
#include "runtime/core/NarrowText.h"

namespace pl::runtime {

PropertyName::PropertyName(const char* text) {
  const std::string_view name = text != nullptr ? std::string_view(text) : std::string_view();
  if (const InternedName* interned = InternGuidText(name)) {
    text_ = interned->bstr.Get();
    return;
  }
  own_ = NarrowToBstr(name);
  text_ = own_.Get();
}

}  // namespace pl::runtime
