// The slots of an object held in memory: named values in the order they were
// first written, found by name through a hash index, so that objects holding
// many thousands of slots (the entry lists and entries of the in-memory item
// sets) read, write and remove one slot in constant time. The index is an
// open-addressing table of positions, so that adding a slot allocates
// nothing but the slot itself (deck readers fill objects a field at a
// time). A removed slot leaves a hole that is swept out once holes make up
// half the store.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objstore/value.h"

namespace pl::base {

class MemorySlots {
 public:
  // The value of `name`; null when there is none.
  const pl::objstore::SlotValue* Find(std::string_view name) const;
  pl::objstore::SlotValue* Find(std::string_view name);
  // Sets `name` to `value`, adding the slot at the end when it is new.
  void Put(std::string_view name, pl::objstore::SlotValue value);
  // Sets `name` to the text `text`, as Put with SlotValue::Text(text) does,
  // reusing the storage the slot's value already has.
  void PutText(std::string_view name, std::string_view text);
  // Removes `name`; false when there is none.
  bool Remove(std::string_view name);
  // Every slot in write order.
  std::vector<pl::objstore::NamedSlot> All() const;
  // Every slot name in write order.
  std::vector<std::string> Names() const;
  // Calls `visit` with every slot in write order, where it is held, until it
  // answers false; whether it never did. `visit` must add no slot.
  template <typename Visit>
  bool AllOf(Visit&& visit) const {
    for (const Held& held : slots_) {
      if (!held.removed && !visit(static_cast<const pl::objstore::NamedSlot&>(held.slot))) return false;
    }
    return true;
  }
  std::size_t Size() const { return live_; }
  // Room for `slots` slots in all, so that a writer that knows how many it
  // adds grows the store once.
  void Reserve(std::size_t slots);
  void Clear();

 private:
  struct Held {
    // The members are built one by one: a value-initialised slot would be
    // cleared as a whole first, and deck readers add slots by the thousand.
    Held(std::string_view name, std::size_t name_hash) : hash(name_hash) { slot.name.assign(name); }
    pl::objstore::NamedSlot slot;
    std::size_t hash = 0;
    bool removed = false;
  };
  // A bucket of the index: 0 when empty, else the slot's position plus one.
  using Bucket = std::size_t;

  static std::size_t HashOf(std::string_view name);
  std::size_t Mask() const { return index_.size() - 1; }
  // The bucket that holds `name`, or the empty bucket where it would go.
  std::size_t BucketOf(std::string_view name, std::size_t hash) const;
  // The value of `name`, added as an empty text at the end when new.
  pl::objstore::SlotValue& ValueToWrite(std::string_view name);
  // Rebuilds the index over the live slots with `buckets` buckets (a power
  // of two).
  void Reindex(std::size_t buckets);
  void Sweep();

  std::vector<Held> slots_;
  std::vector<Bucket> index_;
  std::size_t live_ = 0;
};

}  // namespace pl::base
