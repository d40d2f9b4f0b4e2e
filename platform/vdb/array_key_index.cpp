#include "platform/vdb/array_key_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/vdb/array_entries.h"

namespace pl::vdb {
namespace {

constexpr std::size_t kFewestSlots = 16;
// A walk from a key's home slot counts a step of work for every eight slots
// it passes, begun or whole: slots that lie side by side are read together.
constexpr std::size_t kSlotsAStep = 8;

// The steps of work of a walk that passes `slots` slots.
std::size_t ProbesOf(std::size_t slots) { return (slots + kSlotsAStep - 1) / kSlotsAStep; }

// Spreads the bits of a hash, so that keys such as 0, 1024, 2048 ... do not
// crowd a few slots of a table whose size is a power of two.
std::uint32_t Spread(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdULL;
  hash ^= hash >> 33;
  return static_cast<std::uint32_t>(hash);
}

// Enough slots to hold `keys` keys at most a quarter full. A table is laid
// out anew when its keys and forgotten keys fill half of it, and made smaller
// when its keys fill less than a sixteenth, so that after each layout a
// quarter of its slots in new keys, or a sixteenth in keys gone, come before
// the next.
std::size_t SlotsFor(std::size_t keys) { return std::max(kFewestSlots, std::bit_ceil(keys * 4)); }

template <typename... Visit>
struct Overloaded : Visit... {
  using Visit::operator()...;
};
template <typename... Visit>
Overloaded(Visit...) -> Overloaded<Visit...>;

}  // namespace

// Slots for every entry to hold a key of its own at most half full, the most
// a table holds before it grows; a table that turns out sparse is made
// smaller.
KeyIndex::KeyIndex(const std::vector<ArrayEntry>& entries) : slots_(SlotsFor(entries.size() / 2 + 1)) {
  slot_at_.reserve(entries.size());
  for (std::size_t location = 0; location < entries.size(); ++location) Note(entries, location);
  ShrinkIfSparse();  // many entries may hold few keys
}

std::optional<std::size_t> KeyIndex::Find(const std::vector<ArrayEntry>& entries, const Value& key) const {
  const std::optional<std::uint32_t> hash = HashOf(key);
  if (!hash) return std::nullopt;
  const std::optional<std::size_t> slot = Walk(entries, key, *hash).found;
  if (!slot) return std::nullopt;
  return LocationOf(slots_[*slot].location);
}

void KeyIndex::Note(const std::vector<ArrayEntry>& entries, std::size_t location) {
  const Value& key = entries[location].key;
  const std::optional<std::uint32_t> hash = HashOf(key);
  if (!hash) return;
  if (slot_at_.size() <= location) slot_at_.resize(location + 1, kNoSlot);
  GrowIfFull();
  const Probe probe = Walk(entries, key, *hash);
  if (probe.found) {
    Slot& slot = slots_[*probe.found];
    if (slot.holders == kNone) GiveHolders(slot);
    Locations& holders = *holder_sets_[slot.holders];
    holders.insert(StoredOf(location));
    slot.location = *holders.begin();
    slot_at_[location] = static_cast<std::uint32_t>(*probe.found);
    return;
  }
  if (slots_[probe.open].location == kForgotten) --forgotten_;
  slots_[probe.open] = Slot{StoredOf(location), *hash, kNone};
  ++used_;
  slot_at_[location] = static_cast<std::uint32_t>(probe.open);
}

void KeyIndex::Forget(std::size_t location) noexcept {
  if (location >= slot_at_.size()) return;
  const std::uint32_t at = std::exchange(slot_at_[location], kNoSlot);
  if (location + 1 == slot_at_.size()) slot_at_.pop_back();
  if (at == kNoSlot) return;
  CountArrayWork(1);
  Slot& slot = slots_[at];
  if (slot.holders == kNone) {
    slot.location = kForgotten;
    --used_;
    ++forgotten_;
    ShrinkIfSparse();
    return;
  }
  Locations& holders = *holder_sets_[slot.holders];
  holders.erase(StoredOf(location));
  slot.location = *holders.begin();
  if (holders.size() == 1) TakeHolders(slot);
}

void KeyIndex::Move(std::size_t first, std::size_t last, std::ptrdiff_t by) {
  CountArrayWork(last - first);
  const bool to_the_end = last >= slot_at_.size();
  last = std::min(last, slot_at_.size());  // the places past hold no key
  if (first >= last) return;
  if (by > 0) {
    if (to_the_end) slot_at_.push_back(kNoSlot);  // the place the last moves into
    for (std::size_t at = last; at-- > first;) MoveOne(at, at + 1);
  } else {
    for (std::size_t at = first; at < last; ++at) MoveOne(at, at - 1);
    if (to_the_end) slot_at_.pop_back();  // the place the last left
  }
}

void KeyIndex::Shift(std::ptrdiff_t offset) {
  if (offset > 0 && !slot_at_.empty()) {
    CountArrayWork(slot_at_.size());
    slot_at_.insert(slot_at_.begin(), static_cast<std::size_t>(offset), kNoSlot);
  } else if (offset < 0) {
    const auto closed = std::min(slot_at_.size(), static_cast<std::size_t>(-offset));
    slot_at_.erase(slot_at_.begin(), slot_at_.begin() + static_cast<std::ptrdiff_t>(closed));
    CountArrayWork(slot_at_.size());
  }
  origin_ -= offset;  // no stored location changes
}

KeyIndex::Probe KeyIndex::Walk(const std::vector<ArrayEntry>& entries, const Value& key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  Probe probe{std::nullopt, kNoSlot};
  std::size_t passed = 1;
  for (; slots_[at].location != kFree; at = (at + 1) & mask, ++passed) {
    const Slot& slot = slots_[at];
    if (slot.location == kForgotten) {
      if (probe.open == kNoSlot) probe.open = at;
    } else if (slot.hash == hash && entries[LocationOf(slot.location)].key == key) {
      probe.found = at;
      break;
    }
  }
  if (probe.open == kNoSlot) probe.open = at;
  CountArrayWork(ProbesOf(passed));
  return probe;
}

std::size_t KeyIndex::OpenSlot(std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t passed = 1;
  std::size_t at = hash & mask;
  for (; slots_[at].location != kFree && slots_[at].location != kForgotten; at = (at + 1) & mask) ++passed;
  CountArrayWork(ProbesOf(passed));
  return at;
}

void KeyIndex::MoveOne(std::size_t from, std::size_t to) noexcept {
  const std::uint32_t at = std::exchange(slot_at_[from], kNoSlot);
  slot_at_[to] = at;
  if (at == kNoSlot) return;
  Slot& slot = slots_[at];
  if (slot.holders == kNone) {
    slot.location = StoredOf(to);
    return;
  }
  // No holder lies between the two places, so the location keeps its rank:
  // its node goes back where it was taken from.
  Locations& holders = *holder_sets_[slot.holders];
  const auto held = holders.find(StoredOf(from));
  const auto next = std::next(held);
  Locations::node_type node = holders.extract(held);
  node.value() = StoredOf(to);
  holders.insert(next, std::move(node));
  slot.location = *holders.begin();
}

std::optional<std::uint32_t> KeyIndex::HashOf(const Value& key) {
  using Hash = std::optional<std::uint32_t>;
  return std::visit(Overloaded{
                        [](std::monostate) -> Hash { return std::nullopt; },
                        [](double real) -> Hash {
                          if (std::isnan(real)) return std::nullopt;  // equal to nothing
                          return Spread(std::bit_cast<std::uint64_t>(real == 0 ? 0.0 : real));  // -0 equals 0
                        },
                        [](LONG integer) -> Hash { return Spread(static_cast<std::uint64_t>(integer)); },
                        [](bool flag) -> Hash { return Spread(flag ? 1 : 0); },
                        [](const std::wstring& text) -> Hash { return Spread(std::hash<std::wstring_view>{}(text)); },
                        [](const RecordRef& record) -> Hash {
                          return Spread(reinterpret_cast<std::uintptr_t>(record.get()));  // identity, never followed
                        },
                    },
                    key.data);
}

// Counts the probes that place each key and a step for each further
// location of a key held more than once, not the walk over the old table:
// that walk is at most twice the keys and forgotten keys of a full table, or
// sixteen times the keys forgotten since a sparse one was laid out, all
// counted as they came.
void KeyIndex::Rebuild(std::size_t slot_count) {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slot_count));
  forgotten_ = 0;
  for (Slot& slot : old) {
    if (slot.location == kFree || slot.location == kForgotten) continue;
    const std::size_t at = OpenSlot(slot.hash);
    const auto number = static_cast<std::uint32_t>(at);
    if (slot.holders != kNone) {
      const Locations& holders = *holder_sets_[slot.holders];
      for (const Stored held : holders) slot_at_[LocationOf(held)] = number;
      CountArrayWork(holders.size() - 1);
    } else {
      slot_at_[LocationOf(slot.location)] = number;
    }
    slots_[at] = slot;
  }
}

void KeyIndex::GiveHolders(Slot& slot) {
  auto holders = std::make_unique<Locations>(Locations{slot.location});
  if (free_sets_.empty()) {
    free_sets_.reserve(holder_sets_.size() + 1);
    holder_sets_.push_back(std::move(holders));
    slot.holders = static_cast<std::uint32_t>(holder_sets_.size() - 1);
    return;
  }
  slot.holders = free_sets_.back();
  free_sets_.pop_back();
  holder_sets_[slot.holders] = std::move(holders);
}

void KeyIndex::TakeHolders(Slot& slot) noexcept {
  holder_sets_[slot.holders].reset();
  free_sets_.push_back(slot.holders);  // within its room: see holder_sets_
  slot.holders = kNone;
}

void KeyIndex::GrowIfFull() {
  if ((used_ + forgotten_ + 1) * 2 <= slots_.size()) return;
  Rebuild(SlotsFor(used_));
}

void KeyIndex::ShrinkIfSparse() noexcept {
  if (slots_.size() <= kFewestSlots || used_ * 16 >= slots_.size()) return;
  try {
    Rebuild(SlotsFor(used_));
  } catch (const std::bad_alloc&) {
    // Only the new table's allocation can fail, before anything changed: the
    // larger table serves as well.
  }
}

}  // namespace pl::vdb
