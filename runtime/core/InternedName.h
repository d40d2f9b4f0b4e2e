// The GUID texts that name properties and methods, interned once for the
// process's life: each distinct text gets one entry holding the text, its
// BSTR form for the database's interfaces and the GUID it spells. Entries are
// never changed or freed, so a pointer to one may be kept and shared between
// threads. Lookups take no lock; only adding a new text does.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/bstr.h"
#include "platform/com/guid.h"

namespace pl::runtime {

struct InternedName {
  std::string text;
  pl::com::UniqueBstr bstr;
  GUID guid;
};

// The entry of `text`, or null when `text` is no GUID text (such texts are
// not kept, so that the table holds only the bounded set of GUIDs the
// process's record classes and callers name). Thread-safe. Raises
// E_OUTOFMEMORY when a new entry cannot be made.
const InternedName* InternGuidText(std::string_view text);

}  // namespace pl::runtime
