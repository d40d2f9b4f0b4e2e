#include "platform/vdb/array_entries.h"

#include <utility>

#include "platform/vdb/array_key_index.h"

namespace pl::vdb {
namespace {

// Up to this many entries a scan is as quick as hashing the key, and an
// index would not earn its memory.
constexpr std::size_t kSmallArray = 16;
// Building the index costs about as much per entry as comparing 10 to 20
// keys, so lookups scan until their scans have cost that much; a run of
// lookups then costs at most about twice what scanning alone would.
constexpr std::size_t kScansPerBuild = 16;

}  // namespace

ArrayEntries::ArrayEntries() = default;
ArrayEntries::~ArrayEntries() = default;

std::optional<std::size_t> ArrayEntries::FindKey(const Value& key) const {
  if (!index_) {
    if (entries_.size() <= kSmallArray) return Scan(key, 0);
    if (scanned_without_index_ < kScansPerBuild * entries_.size()) {
      const std::optional<std::size_t> found = Scan(key, 0);
      scanned_without_index_ += found ? *found + 1 : entries_.size();
      return found;
    }
    index_ = std::make_unique<KeyIndex>(entries_);
  }
  return index_->Find(entries_, key);
}

void ArrayEntries::Append(ArrayEntry entry) {
  entries_.push_back(std::move(entry));
  if (!index_) return;
  try {
    index_->Note(entries_, entries_.size() - 1);
  } catch (...) {
    DropIndex();  // an index missing a key would answer wrongly
    throw;
  }
}

void ArrayEntries::Insert(std::size_t location, ArrayEntry entry) {
  if (location == entries_.size()) {
    Append(std::move(entry));
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(location), std::move(entry));
  DropIndex();
}

ArrayEntry ArrayEntries::Remove(std::size_t location) {
  if (location + 1 < entries_.size()) {
    DropIndex();
  } else if (index_) {
    index_->Forget(entries_[location].key, location);  // the last entry: no other moves
  }
  ArrayEntry removed = std::move(entries_[location]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(location));
  return removed;
}

Value ArrayEntries::ReplaceKey(std::size_t location, Value key) {
  const bool was_first = index_ && index_->Forget(entries_[location].key, location);
  std::swap(entries_[location].key, key);
  if (!index_) return key;
  try {
    if (was_first) {
      // The old key's next entry, if any, is its first now.
      const std::optional<std::size_t> next = Scan(key, location + 1);
      if (next) index_->Note(entries_, *next);
    }
    index_->Note(entries_, location);
  } catch (...) {
    DropIndex();
    throw;
  }
  return key;
}

Value ArrayEntries::ReplaceValue(std::size_t location, Value value) {
  std::swap(entries_[location].value, value);
  return value;
}

std::vector<ArrayEntry> ArrayEntries::TakeAll() {
  DropIndex();
  return std::exchange(entries_, {});
}

std::optional<std::size_t> ArrayEntries::Scan(const Value& key, std::size_t from) const {
  if (key.empty()) return std::nullopt;
  for (std::size_t location = from; location < entries_.size(); ++location) {
    if (entries_[location].key == key) return location;
  }
  return std::nullopt;
}

void ArrayEntries::DropIndex() {
  if (!index_) return;
  index_.reset();
  scanned_without_index_ = 0;
}

}  // namespace pl::vdb
