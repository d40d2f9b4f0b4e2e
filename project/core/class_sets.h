// Inside the project layer: sets of class identifiers written as inclusive
// ranges, and small tables keyed by class identifier.
#pragma once

#include <optional>
#include <span>

namespace pl::facade {

// An inclusive range of class identifiers; a single class is a range of one.
struct ClassRange {
  unsigned long first;
  unsigned long last;
  constexpr ClassRange(unsigned long id) : first(id), last(id) {}  // NOLINT(google-explicit-constructor)
  constexpr ClassRange(unsigned long from, unsigned long to) : first(from), last(to) {}
};

constexpr bool InSet(std::span<const ClassRange> set, unsigned long id) {
  for (const ClassRange& range : set) {
    if (id >= range.first && id <= range.last) return true;
  }
  return false;
}

// 1 or 0, as the class tests answer.
constexpr int TestSet(std::span<const ClassRange> set, unsigned long id) { return InSet(set, id) ? 1 : 0; }

// A class identifier and what it maps to.
template <typename T>
struct ClassEntry {
  unsigned long id;
  T value;
};

template <typename T>
constexpr std::optional<T> Lookup(std::span<const ClassEntry<T>> table, unsigned long id) {
  for (const ClassEntry<T>& entry : table) {
    if (entry.id == id) return entry.value;
  }
  return std::nullopt;
}

}  // namespace pl::facade
