#include "platform/base/memory_slots.h"

#include <utility>

namespace pl::base {

namespace store = pl::objstore;

const store::SlotValue* MemorySlots::Find(std::string_view name) const {
  const auto found = index_.find(name);
  return found == index_.end() ? nullptr : &slots_[found->second]->value;
}

store::SlotValue* MemorySlots::Find(std::string_view name) {
  const auto found = index_.find(name);
  return found == index_.end() ? nullptr : &slots_[found->second]->value;
}

void MemorySlots::Put(std::string_view name, store::SlotValue value) {
  // One lookup for both cases: the index entry is made only when the name
  // is new.
  const auto [at, added] = index_.try_emplace(std::string(name), slots_.size());
  if (!added) {
    slots_[at->second]->value = std::move(value);
    return;
  }
  slots_.emplace_back(store::NamedSlot{at->first, std::move(value)});
}

bool MemorySlots::Remove(std::string_view name) {
  const auto found = index_.find(name);
  if (found == index_.end()) return false;
  slots_[found->second].reset();
  index_.erase(found);
  if (slots_.size() > 2 * index_.size() + 16) Sweep();
  return true;
}

std::vector<store::NamedSlot> MemorySlots::All() const {
  std::vector<store::NamedSlot> all;
  all.reserve(index_.size());
  for (const auto& slot : slots_) {
    if (slot) all.push_back(*slot);
  }
  return all;
}

void MemorySlots::Clear() {
  slots_.clear();
  index_.clear();
}

void MemorySlots::Sweep() {
  std::vector<std::optional<store::NamedSlot>> kept;
  kept.reserve(index_.size());
  for (auto& slot : slots_) {
    if (!slot) continue;
    index_[slot->name] = kept.size();
    kept.push_back(std::move(slot));
  }
  slots_ = std::move(kept);
}

}  // namespace pl::base
