#include "platform/vdb/array_entries.h"

#include <algorithm>
#include <atomic>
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

std::atomic<std::uint64_t> array_work{0};

}  // namespace

std::uint64_t ArrayWork() { return array_work.load(std::memory_order_relaxed); }
void CountArrayWork(std::size_t entries) { array_work.fetch_add(entries, std::memory_order_relaxed); }

ArrayEntries::ArrayEntries() = default;
ArrayEntries::~ArrayEntries() = default;

template <typename Change>
void ArrayEntries::Tell(Change change) {
  if (!index_) return;
  try {
    change(*index_);
  } catch (...) {
    DropIndex();  // an index that missed a change would answer wrongly
    throw;
  }
}

std::optional<std::size_t> ArrayEntries::FindKey(const Value& key) const {
  if (!index_) {
    if (entries_.size() <= kSmallArray) return Scan(key);
    if (scanned_without_index_ < kScansPerBuild * entries_.size()) {
      const std::optional<std::size_t> found = Scan(key);
      scanned_without_index_ += found ? *found + 1 : entries_.size();
      return found;
    }
    index_ = std::make_unique<KeyIndex>(entries_);
  }
  const std::optional<std::size_t> found = index_->Find(entries_, key);
  return found ? std::optional<std::size_t>(*found - front_) : std::nullopt;
}

void ArrayEntries::Append(ArrayEntry entry) {
  entries_.push_back(std::move(entry));
  Index(entries_.size() - 1);
}

void ArrayEntries::Insert(std::size_t location, ArrayEntry entry) {
  if (location == size()) {
    Append(std::move(entry));
    return;
  }
  if (location > size() / 2) {
    // The entries after it move up one place.
    const std::size_t at = front_ + location;
    CountArrayWork(size() - location);
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    Reindex(at, entries_.size() - 1, 1);
    Index(at);
    return;
  }
  // The entries before it move down one place, into the room at the front.
  if (front_ == 0) OpenFront();
  CountArrayWork(location);
  const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(front_);
  std::move(first, first + static_cast<std::ptrdiff_t>(location), first - 1);
  Reindex(front_, front_ + location, -1);
  --front_;
  entries_[front_ + location] = std::move(entry);
  Index(front_ + location);
}

ArrayEntry ArrayEntries::Remove(std::size_t location) {
  const std::size_t at = front_ + location;
  ArrayEntry removed = std::move(entries_[at]);
  Unindex(at);
  if (location + 1 == size()) {
    entries_.pop_back();
  } else if (location < size() / 2) {
    // The entries before it move up one place.
    CountArrayWork(location);
    const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(front_);
    std::move_backward(first, first + static_cast<std::ptrdiff_t>(location),
                       first + static_cast<std::ptrdiff_t>(location) + 1);
    Reindex(front_, at, 1);
    entries_[front_++] = ArrayEntry{};
  } else {
    CountArrayWork(size() - location);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    Reindex(at + 1, entries_.size() + 1, -1);
  }
  // Closed once as many entries were taken from the front as are left: a
  // cost spread over those takings.
  if (front_ > 0 && front_ >= size()) CloseFront();
  return removed;
}

Value ArrayEntries::ReplaceKey(std::size_t location, Value key) {
  const std::size_t at = front_ + location;
  std::swap(entries_[at].key, key);
  Unindex(at);
  Index(at);
  return key;
}

Value ArrayEntries::ReplaceValue(std::size_t location, Value value) {
  std::swap(entries_[front_ + location].value, value);
  return value;
}

std::vector<ArrayEntry> ArrayEntries::TakeAll() {
  DropIndex();
  CloseFront();
  return std::exchange(entries_, {});
}

std::optional<std::size_t> ArrayEntries::Scan(const Value& key) const {
  if (key.empty()) return std::nullopt;
  for (std::size_t location = 0; location < size(); ++location) {
    if ((*this)[location].key == key) {
      CountArrayWork(location + 1);
      return location;
    }
  }
  CountArrayWork(size());
  return std::nullopt;
}

void ArrayEntries::OpenFront() {
  // Room for half as many entries again: the moves that make it are spread
  // over the insertions that fill it, and Remove closes it only once as many
  // entries were taken out again.
  const std::size_t room = size() / 2 + 1;
  CountArrayWork(size());
  entries_.insert(entries_.begin(), room, ArrayEntry{});
  front_ = room;
  Tell([room](KeyIndex& index) { index.Shift(static_cast<std::ptrdiff_t>(room)); });
}

void ArrayEntries::CloseFront() {
  if (front_ == 0) return;
  CountArrayWork(size());
  entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(front_));
  Tell([this](KeyIndex& index) { index.Shift(-static_cast<std::ptrdiff_t>(front_)); });
  front_ = 0;
}

void ArrayEntries::Index(std::size_t at) {
  Tell([this, at](KeyIndex& index) { index.Note(entries_, at); });
}

void ArrayEntries::Unindex(std::size_t at) {
  if (index_) index_->Forget(at);
}

void ArrayEntries::Reindex(std::size_t first, std::size_t last, std::ptrdiff_t by) {
  Tell([=](KeyIndex& index) { index.Move(first, last, by); });
}

void ArrayEntries::DropIndex() {
  if (!index_) return;
  index_.reset();
  scanned_without_index_ = 0;
}

}  // namespace pl::vdb
