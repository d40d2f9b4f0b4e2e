// ArrayEntries: the (key, value) entries of one array property, located from
// 0, with an index from each key to the lowest location holding it, so that
// looking an entry up by key does not scan the array. Keys match as values
// compare: texts exactly, integers apart from reals, records by identity; the
// empty key (and a NaN) names no entry. The index holds no reference to any
// record. Putting in or taking out an entry moves the entries on its shorter
// side, so that filling or emptying an array from its front costs no more
// than from its back. The index is kept through every change, at a cost in
// proportion to the entries the change moves, so that lookups between changes
// cost no scan. Like the whole engine, not for use from more than one thread:
// even FindKey may build the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/vdb/value.h"

namespace pl::vdb {

class KeyIndex;

// The entries the arrays of this process have scanned, indexed or moved, so
// far: their work, which tests count to see that it grows with the arrays
// and no faster.
std::uint64_t ArrayWork();
void CountArrayWork(std::size_t entries);

struct ArrayEntry {
  Value key;  // empty for an entry without key
  Value value;
};

class ArrayEntries {
 public:
  ArrayEntries();
  ~ArrayEntries();
  ArrayEntries(const ArrayEntries&) = delete;
  ArrayEntries& operator=(const ArrayEntries&) = delete;

  std::size_t size() const { return entries_.size() - front_; }
  bool empty() const { return size() == 0; }
  const ArrayEntry& operator[](std::size_t location) const { return entries_[front_ + location]; }
  auto begin() const { return entries_.begin() + static_cast<std::ptrdiff_t>(front_); }
  auto end() const { return entries_.end(); }

  // The lowest location whose key equals `key`.
  std::optional<std::size_t> FindKey(const Value& key) const;

  void Append(ArrayEntry entry);
  // Room for `count` entries in all, so that appending up to them allocates
  // nothing more.
  void Reserve(std::size_t count) { entries_.reserve(front_ + count); }
  // REQUIRES: location <= size().
  void Insert(std::size_t location, ArrayEntry entry);
  // The entry taken out, so that the caller chooses when its references go.
  // REQUIRES: location < size().
  ArrayEntry Remove(std::size_t location);
  // Writes a key or value and hands back the one it replaced.
  // REQUIRES: location < size().
  Value ReplaceKey(std::size_t location, Value key);
  Value ReplaceValue(std::size_t location, Value value);
  // Every entry taken out, leaving the array empty.
  std::vector<ArrayEntry> TakeAll();

 private:
  std::optional<std::size_t> Scan(const Value& key) const;
  // Tells the index, if there is one, of a change to the entries; an index
  // that cannot take it in is dropped.
  template <typename Change>
  void Tell(Change change);
  // Takes the key of entries_[at] into the index.
  void Index(std::size_t at);
  // Takes the key the entry at entries_[at] held out of the index.
  void Unindex(std::size_t at);
  // Tells the index that the entries that were at entries_[first, last) each
  // moved by `by` (1 or -1) places.
  void Reindex(std::size_t first, std::size_t last, std::ptrdiff_t by);
  void DropIndex();
  // REQUIRES: front_ == 0. Makes room before the first entry.
  void OpenFront();
  // Gives back the room before the first entry.
  void CloseFront();

  // The entries are entries_[front_] on; the places before front_ are left
  // by entries taken from the front or made for entries put in there, and
  // hold empty entries (whose keys name nothing). The index's locations are
  // those of entries_.
  std::vector<ArrayEntry> entries_;
  std::size_t front_ = 0;
  // Null until lookups have paid for building it, and again after an update
  // of it failed; then lookups scan until building pays once more.
  mutable std::unique_ptr<KeyIndex> index_;
  mutable std::size_t scanned_without_index_ = 0;
};

}  // namespace pl::vdb
