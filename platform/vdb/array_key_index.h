// KeyIndex: a hash table from each key of an array to the lowest location
// holding it, for ArrayEntries; a key held more than once also keeps the
// ordered set of every location holding it, so that the next of them takes
// over when the lowest goes without a scan. It stores only locations and
// hashes and reads the keys from the entries each call is given, so it copies
// no text and counts no reference.
// REQUIRES: every call is given the same entries, and these change only as
// ArrayEntries describes to the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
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
  // REQUIRES: no other key is indexed at `location`.
  void Note(const std::vector<ArrayEntry>& entries, std::size_t location);
  // Forgets that `location` held `key`. Reads no entry: the one there may be
  // moved out or hold another key now.
  void Forget(const Value& key, std::size_t location);
  // Takes in that the entry holding `key` moved from `from` to `to`, with no
  // entry holding the same key in between. Reads no entry and allocates
  // nothing, so that a run of moves never leaves the index half changed.
  // REQUIRES: no key is indexed at `to`.
  void Move(const Value& key, std::size_t from, std::size_t to);
  // Every location moves by `offset`, as when room opens or closes before the
  // first entry.
  void Shift(std::ptrdiff_t offset);

 private:
  using Locations = std::set<std::uint32_t>;
  struct Slot {
    std::uint32_t location = kFree;  // the lowest holding the key
    std::uint32_t hash = 0;
    std::unique_ptr<Locations> holders;  // every location, when more than one
  };
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;
  static constexpr std::uint32_t kForgotten = 0xFFFFFFFE;

  // The hash of a key that can name an entry: none for the empty key or a NaN.
  static std::optional<std::uint32_t> HashOf(const Value& key);
  // The slot of `key`, found by comparing keys.
  Slot* SlotOf(const std::vector<ArrayEntry>& entries, const Value& key, std::uint32_t hash);
  // The slot of the key with `hash` that is indexed at `location`: no two
  // keys are, so it needs no key to tell it.
  Slot* SlotHolding(std::uint32_t hash, std::uint32_t location);
  void Place(Slot slot);
  void GrowIfFull();

  std::vector<Slot> slots_;  // a power of two in number, at most half in use
  std::size_t used_ = 0;
  std::size_t forgotten_ = 0;
};

}  // namespace pl::vdb
