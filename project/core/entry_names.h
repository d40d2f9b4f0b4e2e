// Inside the project layer: which entry of a set a name given by a caller
// stands for. Entries are found without regard to ASCII letter case. Of
// entries whose names differ only in case (a file made by an earlier build
// may hold such), the one of exactly the name given is taken; a name that
// matches several of them but none exactly is ambiguous and stands for none,
// rather than for whichever comes first. An empty name, and an entry without
// a name, stand for nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/lists/text_compare.h"

namespace pl::core {

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && pl::lists::CompareNoCase(a, b) == 0;
}

// The place, among the `count` entry names `name_at(i)` gives in entry
// order, of the entry `name` stands for.
template <typename NameAt>
std::optional<std::size_t> FindEntry(std::size_t count, NameAt name_at, std::string_view name) {
  if (name.empty()) return std::nullopt;
  std::optional<std::size_t> alike;
  bool several = false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view entry = name_at(i);
    if (entry.empty() || !SameIgnoringCase(entry, name)) continue;
    if (entry == name) return i;
    several = several || alike.has_value();
    if (!alike) alike = i;
  }
  return several ? std::nullopt : alike;
}

// Whether an entry has `name` without regard to case: a set holding one
// refuses `name` for a new entry, whether or not the name finds it.
template <typename NameAt>
bool EntryNameTaken(std::size_t count, NameAt name_at, std::string_view name) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view entry = name_at(i);
    if (!entry.empty() && SameIgnoringCase(entry, name)) return true;
  }
  return false;
}

}  // namespace pl::core
