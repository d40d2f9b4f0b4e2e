#include "platform/vdb/array_key_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/vdb/array_entries.h"

namespace pl::vdb {
namespace {

constexpr std::size_t kFewestSlots = 16;

// Spreads the bits of a hash, so that keys such as 0, 1024, 2048 ... do not
// crowd a few slots of a table whose size is a power of two.
std::uint32_t Spread(std::uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xff51afd7ed558ccdULL;
  hash ^= hash >> 33;
  return static_cast<std::uint32_t>(hash);
}

// Enough slots to hold `keys` keys at most half full.
std::size_t SlotsFor(std::size_t keys) { return std::max(kFewestSlots, std::bit_ceil(keys * 2 + 2)); }

template <typename... Visit>
struct Overloaded : Visit... {
  using Visit::operator()...;
};
template <typename... Visit>
Overloaded(Visit...) -> Overloaded<Visit...>;

}  // namespace

KeyIndex::KeyIndex(const std::vector<ArrayEntry>& entries) : slots_(SlotsFor(entries.size())) {
  for (std::size_t location = 0; location < entries.size(); ++location) Note(entries, location);
}

std::optional<std::size_t> KeyIndex::Find(const std::vector<ArrayEntry>& entries, const Value& key) const {
  const std::optional<std::uint32_t> hash = HashOf(key);
  if (!hash) return std::nullopt;
  CountArrayWork(1);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = *hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.location == kFree) return std::nullopt;
    if (slot.location != kForgotten && slot.hash == *hash && entries[slot.location].key == key) return slot.location;
  }
}

void KeyIndex::Note(const std::vector<ArrayEntry>& entries, std::size_t location) {
  const std::optional<std::uint32_t> hash = HashOf(entries[location].key);
  if (!hash) return;
  CountArrayWork(1);
  const auto at = static_cast<std::uint32_t>(location);
  if (Slot* slot = SlotOf(entries, entries[location].key, *hash)) {
    if (!slot->holders) slot->holders = std::make_unique<Locations>(Locations{slot->location});
    slot->holders->insert(at);
    slot->location = *slot->holders->begin();
    return;
  }
  GrowIfFull();
  const std::size_t mask = slots_.size() - 1;
  std::size_t free = *hash & mask;
  while (slots_[free].location != kFree && slots_[free].location != kForgotten) free = (free + 1) & mask;
  if (slots_[free].location == kForgotten) --forgotten_;
  slots_[free] = Slot{at, *hash, nullptr};
  ++used_;
}

void KeyIndex::Forget(const Value& key, std::size_t location) {
  const std::optional<std::uint32_t> hash = HashOf(key);
  if (!hash) return;
  CountArrayWork(1);
  Slot* slot = SlotHolding(*hash, static_cast<std::uint32_t>(location));
  if (slot == nullptr) return;
  if (!slot->holders) {
    slot->location = kForgotten;
    --used_;
    ++forgotten_;
    return;
  }
  slot->holders->erase(static_cast<std::uint32_t>(location));
  slot->location = *slot->holders->begin();
  if (slot->holders->size() == 1) slot->holders.reset();
}

void KeyIndex::Move(const Value& key, std::size_t from, std::size_t to) {
  const std::optional<std::uint32_t> hash = HashOf(key);
  if (!hash) return;
  CountArrayWork(1);
  Slot* slot = SlotHolding(*hash, static_cast<std::uint32_t>(from));
  if (slot == nullptr) return;
  if (!slot->holders) {
    slot->location = static_cast<std::uint32_t>(to);
    return;
  }
  // No holder lies between the two places, so the location keeps its rank:
  // its node goes back where it was taken from.
  Locations& holders = *slot->holders;
  const auto held = holders.find(static_cast<std::uint32_t>(from));
  const auto next = std::next(held);
  Locations::node_type node = holders.extract(held);
  node.value() = static_cast<std::uint32_t>(to);
  holders.insert(next, std::move(node));
  slot->location = *holders.begin();
}

void KeyIndex::Shift(std::ptrdiff_t offset) {
  CountArrayWork(slots_.size());
  const auto shifted = [offset](std::uint32_t location) {
    return static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(location) + offset);
  };
  for (Slot& slot : slots_) {
    if (slot.location == kFree || slot.location == kForgotten) continue;
    slot.location = shifted(slot.location);
    if (!slot.holders) continue;
    // The nodes are moved over, not made anew: shifting allocates nothing.
    CountArrayWork(slot.holders->size());
    Locations moved;
    while (!slot.holders->empty()) {
      Locations::node_type node = slot.holders->extract(slot.holders->begin());
      node.value() = shifted(node.value());
      moved.insert(moved.end(), std::move(node));
    }
    *slot.holders = std::move(moved);
  }
}

KeyIndex::Slot* KeyIndex::SlotOf(const std::vector<ArrayEntry>& entries, const Value& key, std::uint32_t hash) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask; slots_[at].location != kFree; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.location != kForgotten && slot.hash == hash && entries[slot.location].key == key) return &slot;
  }
  return nullptr;
}

KeyIndex::Slot* KeyIndex::SlotHolding(std::uint32_t hash, std::uint32_t location) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask; slots_[at].location != kFree; at = (at + 1) & mask) {
    Slot& slot = slots_[at];
    if (slot.location == kForgotten || slot.hash != hash) continue;
    if (slot.holders ? slot.holders->contains(location) : slot.location == location) return &slot;
  }
  return nullptr;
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

void KeyIndex::Place(Slot slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = slot.hash & mask;
  while (slots_[at].location != kFree) at = (at + 1) & mask;
  slots_[at] = std::move(slot);
}

void KeyIndex::GrowIfFull() {
  if ((used_ + forgotten_ + 1) * 2 <= slots_.size()) return;
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(SlotsFor(used_ + 1)));
  CountArrayWork(old.size());
  for (Slot& slot : old) {
    if (slot.location != kFree && slot.location != kForgotten) Place(std::move(slot));
  }
  forgotten_ = 0;
}

}  // namespace pl::vdb
