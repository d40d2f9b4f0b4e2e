// The slots of an object held in memory: named values in the order they were
// first written, found by name through a hash index, so that objects holding
// many thousands of slots (the entry lists and entries of the in-memory item
// sets) read, write and remove one slot in constant time. A removed slot
// leaves a hole that is swept out once holes make up half the store.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // Removes `name`; false when there is none.
  bool Remove(std::string_view name);
  // Every slot in write order.
  std::vector<pl::objstore::NamedSlot> All() const;
  std::size_t Size() const { return index_.size(); }
  void Clear();

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  void Sweep();

  std::vector<std::optional<pl::objstore::NamedSlot>> slots_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

}  // namespace pl::base
