// The part that both item caches share: a copy of a set's entry names taken
// once, and one slot per entry holding the entry's item once it was asked
// for. The slots own their items; a failed instantiation leaves the slot
// empty, so a later request tries again.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/lists/str_list.h"

namespace pl::config {

template <class Item>
class CachedEntries {
 public:
  // Takes the names of `set` when it is present, valid and lists its
  // entries; else the cache stays empty. REQUIRES: an empty cache.
  template <class Set>
  void Fill(Set* set) {
    if (set == nullptr || set->IsValid() == 0) return;
    // Read straight into the kept names; a failed read keeps none.
    if (set->GetEntries(names_) == 0) {
      names_ = CStrList();
      return;
    }
    items_.resize(names_.GetLength());
  }

  unsigned int Length() const { return static_cast<unsigned int>(items_.size()); }
  const char* GetTextAt(unsigned int position) const { return names_.GetTextAt(position); }

  // The position of a name; at or past Length() when it is no entry.
  unsigned int PositionOf(const char* name) const {
    const long position = name != nullptr ? names_.GetIndex(name) : -1;
    return position < 0 ? Length() : static_cast<unsigned int>(position);
  }

  // The item at `position`, made by `instantiate(name)` (a new item or null)
  // when the slot is empty; null past the end.
  template <class Instantiate>
  Item* At(unsigned int position, const char* name, Instantiate&& instantiate) {
    if (position >= Length()) return nullptr;
    std::unique_ptr<Item>& slot = items_[position];
    if (!slot) slot.reset(instantiate(name));
    return slot.get();
  }

  // Replaces the item at `position`, taking `item` over; past the end
  // nothing changes and the item stays the caller's.
  void Put(unsigned int position, Item* item) {
    if (position < Length()) items_[position].reset(item);
  }

  // Keeps the items of the first `count` positions, deletes those beyond and
  // adds empty slots up to `count`. The names are kept as they are.
  void Resize(unsigned int count) { items_.resize(count); }

  void Clear() {
    items_.clear();
    items_.shrink_to_fit();
    names_ = CStrList();
  }

 private:
  CStrList names_;
  std::vector<std::unique_ptr<Item>> items_;
};

}  // namespace pl::config
