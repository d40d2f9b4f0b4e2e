// The BSTR form of a property or method name for one database call. GUID
// texts use the process-wide interned BSTR, so that a call allocates nothing;
// any other text gets a BSTR of its own for the life of the object.
#pragma once

#include "platform/com/bstr.h"

namespace pl::runtime {

class PropertyName {
 public:
  // A null `text` gives the empty text. Raises E_OUTOFMEMORY.
  explicit PropertyName(const char* text);
  PropertyName(const PropertyName&) = delete;
  PropertyName& operator=(const PropertyName&) = delete;

  BSTR Get() const { return text_; }

 private:
  BSTR text_ = nullptr;
  pl::com::UniqueBstr own_;  // set when the text is no GUID text
};

}  // namespace pl::runtime
