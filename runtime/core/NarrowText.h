// Narrow (UTF-8) text to and from BSTRs, and the bounded 64-character GUID
// fields of wrappers and bindings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/com/bstr.h"

namespace pl::runtime {

// A new BSTR of `text` converted to wide characters; raises _com_error with
// E_OUTOFMEMORY when it cannot be allocated. A null `text` gives the empty text.
pl::com::UniqueBstr NarrowToBstr(const char* text);
pl::com::UniqueBstr NarrowToBstr(std::string_view text);

// The narrow form of a BSTR; a null BSTR gives the empty text.
std::string BstrToNarrow(BSTR text);

// The size of every GUID text field.
inline constexpr std::size_t kGuidFieldSize = 64;

// Copies at most `size - 1` bytes of `text` into `field`, cut on a character
// boundary, and terminates it. A null `text` gives the empty text; a `size`
// of 0 writes nothing.
void CopyBounded(char* field, std::size_t size, std::string_view text);
void CopyBounded(char* field, std::size_t size, const char* text);

}  // namespace pl::runtime
