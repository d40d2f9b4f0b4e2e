// Inside the project layer: whether a text holds anything (the texts callers
// pass, which may be null, and the project's own strings), a text without the
// blanks around it, and the entries of a list read null-safe.
#pragma once

#include <string>
#include <string_view>

#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

namespace pl::core {

// True for a null or empty text.
inline bool IsEmptyText(const char* text) { return text == nullptr || *text == '\0'; }

// True for a null, empty or blank text.
inline bool IsBlankText(const char* text) { return CplString(text).IsBlank() != 0; }

// True for a text whose first character is a line feed.
inline bool StartsWithLineFeed(const char* text) { return text != nullptr && *text == '\n'; }

// True for a text of nothing but blanks and tabs, or of nothing.
inline bool IsSpacesOrTabs(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// `text` without its leading and trailing blanks and tabs.
inline std::string TrimmedOfSpacesAndTabs(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// True for a name an entry of a set may take: not empty, and no control
// character (a line feed above all: the sets list their entries' names one a
// line, so such a name would read back as more entries than were added).
inline bool IsUsableEntryName(const char* text) {
  if (IsEmptyText(text)) return false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F) return false;
  }
  return true;
}

// True for a text that is neither empty nor blank.
inline bool HasText(const CplString& text) { return text.IsEmpty() == 0 && text.IsBlank() == 0; }

// The text of entry `index` of `list`; empty when there is none.
inline std::string TextAt(const CStrList& list, unsigned long index) {
  const char* text = list.GetTextAt(index);
  return text != nullptr ? text : "";
}

}  // namespace pl::core
