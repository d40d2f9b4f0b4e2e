// Inside the project layer: tests and reads of texts that may be null (the
// texts callers pass and the entries of a list).
#pragma once

#include <string>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

namespace pl::core {

// True for a null or empty text.
inline bool IsEmptyText(const char* text) { return text == nullptr || *text == '\0'; }

// True for a null, empty or blank text.
inline bool IsBlankText(const char* text) { return CplString(text).IsBlank() != 0; }

// The text of entry `index` of `list`; empty when there is none.
inline std::string TextAt(const CStrList& list, unsigned long index) {
  const char* text = list.GetTextAt(index);
  return text != nullptr ? text : "";
}

}  // namespace pl::core
