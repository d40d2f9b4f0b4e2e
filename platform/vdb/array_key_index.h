// KeyIndex: a hash table from each key of an array to the lowest location
// holding it, for ArrayEntries. It stores only locations and hashes and reads
// the keys from the entries each call is given, so it copies no text and
// counts no reference. REQUIRES: every call is given the same entries, and
// these change only as ArrayEntries describes to the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/vdb/value.h"

namespace pl::vdb {

struct ArrayEntry;

class KeyIndex {
 public:
  // Indexes every entry.
  explicit KeyIndex(const std::vector<ArrayEntry>& entries);

  std::optional<std::size_t> Find(const std::vector<ArrayEntry>& entries, const Value& key) const;
  // Takes in the key at `location`, unless a lower location holds it already.
  void Note(const std::vector<ArrayEntry>& entries, std::size_t location);
  // Forgets `location`, which holds `key`; false when it was not the lowest
  // location of its key (and so not in the index). Reads no entry.
  bool Forget(const Value& key, std::size_t location);

 private:
  struct Slot {
    std::uint32_t location;
    std::uint32_t hash;
  };
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;
  static constexpr std::uint32_t kForgotten = 0xFFFFFFFE;

  // The hash of a key that can name an entry: none for the empty key or a NaN.
  static std::optional<std::uint32_t> HashOf(const Value& key);
  void Place(Slot slot);
  void GrowIfFull();

  std::vector<Slot> slots_;  // a power of two in number, at most half in use
  std::size_t used_ = 0;
  std::size_t forgotten_ = 0;
};

}  // namespace pl::vdb
