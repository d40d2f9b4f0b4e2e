// KeyIndex: a hash table from each key of an array to the lowest location
// holding it, for ArrayEntries; a key held more than once also keeps the
// ordered set of every location holding it, so that the next of them takes
// over when the lowest goes without a scan. It stores only locations and
// hashes and reads the keys from the entries each call is given, so it copies
// no text and counts no reference.
//
// Its cost follows what the array holds now, not what it once held: the table
// shrinks as keys go; each location knows the slot of the key held there, so
// that moving or forgetting an entry hashes no key and walks no chain; and
// locations are stored from an origin that moves as a whole when room opens
// or closes before the first entry, so that no stored location is rewritten
// then. The slots a lookup or placement walks count as work, eight a step.
// REQUIRES: every call is given the same entries, and these change only as
// ArrayEntries describes to the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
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
  KeyIndex(const KeyIndex&) = delete;
  KeyIndex& operator=(const KeyIndex&) = delete;

  std::optional<std::size_t> Find(const std::vector<ArrayEntry>& entries, const Value& key) const;
  // Takes in that the entry at `location` holds its key now (an entry put
  // in there, or given a new key).
  // REQUIRES: no key is indexed at `location`.
  void Note(const std::vector<ArrayEntry>& entries, std::size_t location);
  // Forgets the key indexed at `location`, if any. Reads no entry (the one
  // there may be moved out or hold another key now) and never fails: a table
  // that cannot be made smaller stays as it is.
  void Forget(std::size_t location) noexcept;
  // Takes in that the entries at [first, last) all moved by `by` (1 or -1)
  // places; the place they leave at the other end holds no key afterwards.
  // Reads no entry. Either takes in the whole move or, failing for memory,
  // changes nothing.
  // REQUIRES: no key is indexed at the place they move into.
  void Move(std::size_t first, std::size_t last, std::ptrdiff_t by);
  // Every location moves by `offset`, as when room opens or closes before the
  // first entry. Either takes in the whole shift or, failing for memory,
  // changes nothing.
  // REQUIRES: a negative offset closes only places that hold no key.
  void Shift(std::ptrdiff_t offset);

 private:
  // Locations as stored: the location plus origin_.
  using Stored = std::int64_t;
  using Locations = std::set<Stored>;
  // Sixteen bytes, so that a large table costs no more memory than it must.
  struct Slot {
    Stored location = kFree;  // the lowest holding the key
    std::uint32_t hash = 0;
    std::uint32_t holders = kNone;  // in holder_sets_, when more than one
  };
  static_assert(sizeof(Slot) == 16);
  static constexpr Stored kFree = std::numeric_limits<Stored>::min();
  static constexpr Stored kForgotten = kFree + 1;
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;
  static constexpr std::uint32_t kNoSlot = kNone;

  // The hash of a key that can name an entry: none for the empty key or a NaN.
  static std::optional<std::uint32_t> HashOf(const Value& key);
  Stored StoredOf(std::size_t location) const { return static_cast<Stored>(location) + origin_; }
  std::size_t LocationOf(Stored stored) const { return static_cast<std::size_t>(stored - origin_); }
  // What a walk from the home of a key finds: the key's slot, found by
  // comparing keys, or else the first slot that holds no key.
  struct Probe {
    std::optional<std::size_t> found;
    std::size_t open;
  };
  Probe Walk(const std::vector<ArrayEntry>& entries, const Value& key, std::uint32_t hash) const;
  // The first slot from the home of `hash` that holds no key.
  std::size_t OpenSlot(std::uint32_t hash) const;
  // A set for the holders of the key in `slot`, the one location it holds
  // first among them.
  void GiveHolders(Slot& slot);
  // Gives back the set of the key in `slot`, now held once.
  void TakeHolders(Slot& slot) noexcept;
  // Moves the key indexed at `from` to `to`.
  void MoveOne(std::size_t from, std::size_t to) noexcept;
  // Lays the keys out again in a table of `slot_count` slots.
  void Rebuild(std::size_t slot_count);
  void GrowIfFull();
  void ShrinkIfSparse() noexcept;

  std::vector<Slot> slots_;  // a power of two in number, at most half in use
  // The holders of the keys held more than once; the sets given back are
  // listed in free_sets_, whose room never runs short of them all.
  std::vector<std::unique_ptr<Locations>> holder_sets_;
  std::vector<std::uint32_t> free_sets_;
  std::size_t used_ = 0;
  std::size_t forgotten_ = 0;
  // The slot of the key held at each location, or kNoSlot; never longer
  // than the entries, so that shifting it costs no more than shifting them.
  std::vector<std::uint32_t> slot_at_;
  Stored origin_ = 0;
};

}  // namespace pl::vdb
