// The BSTR form of a property or method GUID text for one database call.
// Record-layer reads and writes name the same few thousand GUIDs over and
// over; a small per-thread cache keeps their BSTRs so that a call allocates
// nothing. A name stays valid while its object lives, also when a call made
// meanwhile (a notification callback, say) needs other names.
#pragma once

#include "platform/com/bstr.h"

namespace pl::runtime {

struct PropertyNameSlot;

class PropertyName {
 public:
  // A null `text` gives the empty text. Raises E_OUTOFMEMORY.
  explicit PropertyName(const char* text);
  PropertyName(const PropertyName&) = delete;
  PropertyName& operator=(const PropertyName&) = delete;
  ~PropertyName();

  BSTR Get() const { return text_; }

 private:
  BSTR text_ = nullptr;
  PropertyNameSlot* pinned_ = nullptr;  // the cache slot in use, or
  pl::com::UniqueBstr own_;             // a BSTR of its own when the cache cannot serve
};

}  // namespace pl::runtime
