// Inside project sessions: a name or text handed in as `const char*` that
// holds nothing.
#pragma once

namespace pl::session {

inline bool IsEmptyText(const char* text) { return text == nullptr || *text == '\0'; }

}  // namespace pl::session
