/*
 * Keeps the slots in a vector in write order and finds them through a hash table of vector
 * positions. Reads, writes and removals hash the name and probe with BucketOf, which ends at the
 * name's bucket or at the first empty one. The index refers to live slots only; removed ones stay
 * behind in the vector, so the other positions hold until Sweep compacts it and rebuilds the
 * index.
 */
#include "platform/base/memory_slots.h"

#include <functional>
#include <utility>

namespace pl::base {

namespace store = pl::objstore;

namespace {

constexpr std::size_t kFirstBuckets = 16;
constexpr std::size_t kFirstSlots = 8;

}  // namespace

std::size_t MemorySlots::HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

// Needs a non-empty index with at least one free bucket, or the probe for an absent name would not
// end. Mask wraps the probe correctly only while the bucket count is a power of two.
std::size_t MemorySlots::BucketOf(std::string_view name, std::size_t hash) const {
  for (std::size_t b = hash & Mask();; b = (b + 1) & Mask()) {
    const Bucket at = index_[b];
    if (at == 0) return b;
    const Held& held = slots_[at - 1];
    if (held.hash == hash && held.slot.name == name) return b;
  }
}

const store::SlotValue* MemorySlots::Find(std::string_view name) const {
  // Before the first write the index may be empty, and Mask would then wrap round to the largest
  // value.
  if (live_ == 0) return nullptr;
  const Bucket at = index_[BucketOf(name, HashOf(name))];
  return at == 0 ? nullptr : &slots_[at - 1].slot.value;
}

store::SlotValue* MemorySlots::Find(std::string_view name) {
  return const_cast<store::SlotValue*>(std::as_const(*this).Find(name));
}

// The index grows before the bucket is sought, since Reindex moves entries. With 16 buckets and 8
// live slots, 2 * 9 > 16 doubles it to 32. The returned reference holds only until the vector
// reallocates or is swept.
store::SlotValue& MemorySlots::ValueToWrite(std::string_view name) {
  // At most half the buckets are taken, so that probes stay short.
  if (2 * (live_ + 1) > index_.size()) Reindex(index_.empty() ? kFirstBuckets : 2 * index_.size());
  const std::size_t hash = HashOf(name);
  const std::size_t b = BucketOf(name, hash);
  if (index_[b] != 0) return slots_[index_[b] - 1].slot.value;
  // Most objects hold a few dozen slots: start with room for some.
  if (slots_.empty()) slots_.reserve(kFirstSlots);
  slots_.emplace_back(name, hash);
  index_[b] = slots_.size();
  ++live_;
  return slots_.back().slot.value;
}

void MemorySlots::Put(std::string_view name, store::SlotValue value) { ValueToWrite(name) = std::move(value); }

void MemorySlots::PutText(std::string_view name, std::string_view text) {
  store::SlotValue& value = ValueToWrite(name);
  value.kind = store::SlotKind::kText;
  value.text.assign(text);
  value.number = 0;
  value.units.clear();
  value.list.clear();
}

bool MemorySlots::Remove(std::string_view name) {
  if (live_ == 0) return false;
  std::size_t hole = BucketOf(name, HashOf(name));
  if (index_[hole] == 0) return false;
  Held& held = slots_[index_[hole] - 1];
  held.slot = store::NamedSlot();
  // A flag marks the hole because an empty name is a valid slot name.
  held.removed = true;
  --live_;
  // Linear probing without markers: the slots after the hole move back into
  // it when their home bucket lies at or before it.
  for (std::size_t next = (hole + 1) & Mask(); index_[next] != 0; next = (next + 1) & Mask()) {
    const std::size_t home = slots_[index_[next] - 1].hash & Mask();
    // Distances are taken modulo the bucket count. With the hole at 4 and an entry at 5, home 3
    // gives 2 >= 1 and moves it; home 5 gives 0 >= 1 and leaves it, as a probe starting at 5 would
    // miss it in bucket 4.
    if (((next - home) & Mask()) >= ((next - hole) & Mask())) {
      index_[hole] = index_[next];
      hole = next;
    }
  }
  index_[hole] = 0;
  // With 10 live slots the sweep waits until the vector holds more than 36, so small stores are
  // not compacted at every removal.
  if (slots_.size() > 2 * live_ + 16) Sweep();
  return true;
}

std::vector<store::NamedSlot> MemorySlots::All() const {
  std::vector<store::NamedSlot> all;
  all.reserve(live_);
  for (const Held& held : slots_) {
    if (!held.removed) all.push_back(held.slot);
  }
  return all;
}

std::vector<std::string> MemorySlots::Names() const {
  std::vector<std::string> names;
  names.reserve(live_);
  for (const Held& held : slots_) {
    if (!held.removed) names.push_back(held.slot.name);
  }
  return names;
}

void MemorySlots::Reserve(std::size_t slots) {
  slots_.reserve(slots);
  std::size_t buckets = index_.empty() ? kFirstBuckets : index_.size();
  while (2 * slots > buckets) buckets *= 2;
  if (buckets > index_.size()) Reindex(buckets);
}

void MemorySlots::Clear() {
  slots_.clear();
  index_.clear();
  live_ = 0;
}

void MemorySlots::Reindex(std::size_t buckets) {
  index_.assign(buckets, 0);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].removed) continue;
    std::size_t b = slots_[i].hash & Mask();
    while (index_[b] != 0) b = (b + 1) & Mask();
    index_[b] = i + 1;
  }
}

void MemorySlots::Sweep() {
  // Erasing keeps the write order but shifts positions, so the index must be rebuilt afterwards.
  std::erase_if(slots_, [](const Held& held) { return held.removed; });
  std::size_t buckets = kFirstBuckets;
  while (2 * live_ > buckets) buckets *= 2;
  Reindex(buckets);
}

}  // namespace pl::base
