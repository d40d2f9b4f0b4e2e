// KeyIndex: a hash table from each key of an array to the lowest location
// holding it and the number of entries holding it, for ArrayEntries. It
// stores only locations, hashes and numbers and reads the keys from the
// entries each call is given, so it copies no text and counts no reference.
// REQUIRES: every call is given the same entries, and these change only as
// ArrayEntries describes to the index.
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
  // Takes in that the entry at `location` holds its key now (an entry put
  // in there, or given a new key).
  void Note(const std::vector<ArrayEntry>& entries, std::size_t location);
  // Forgets that `location` held `key`; the entry there is not read (it may
  // be moved out or hold another key now). When it was the key's lowest
  // location and other entries hold the key, the next of them, found by a
  // scan from `location`, becomes the lowest: only keys held more than once
  // pay for that scan.
  void Forget(const std::vector<ArrayEntry>& entries, const Value& key, std::size_t location);
  // Every location moves by `offset`, as when room opens or closes before the
  // first entry.
  void Shift(std::ptrdiff_t offset);

 private:
  struct Slot {
    std::uint32_t location;
    std::uint32_t hash;
    std::uint32_t holders;  // the entries holding the key
  };
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;
  static constexpr std::uint32_t kForgotten = 0xFFFFFFFE;

  // The hash of a key that can name an entry: none for the empty key or a NaN.
  static std::optional<std::uint32_t> HashOf(const Value& key);
  // The slot of `key`, when an entry other than the one at `location` holds
  // it or its slot names `location`.
  Slot* SlotOf(const std::vector<ArrayEntry>& entries, const Value& key, std::uint32_t hash, std::size_t location);
  void Place(Slot slot);
  void GrowIfFull();

  std::vector<Slot> slots_;  // a power of two in number, at most half in use
  std::size_t used_ = 0;
  std::size_t forgotten_ = 0;
};

}  // namespace pl::vdb
