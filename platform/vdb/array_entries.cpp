#include "platform/vdb/array_entries.h"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>

namespace pl::vdb {
namespace {

// Up to this many entries a scan is as quick as hashing the key, and an
// index would not earn its memory.
constexpr std::size_t kSmallArray = 16;
// Building the index costs about as much per entry as comparing this many
// keys, so lookups scan until their scans have cost that much; a run of
// lookups then never costs more than twice what scanning alone would.
constexpr std::size_t kScansPerBuild = 8;

template <typename... Visit>
struct Overloaded : Visit... {
  using Visit::operator()...;
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>{}(text); }
};

}  // namespace

// One map per kind of key, from the key to its lowest location. A record goes
// by its address, never dereferenced: an entry of the array holds every record
// the index names, so no other record has that address meanwhile, and the
// index itself counts no reference.
class ArrayEntries::KeyIndex {
 public:
  std::optional<std::size_t> Find(const Value& key) const {
    std::optional<std::size_t> found;
    Visit(*this, key, [&](const auto& map, const auto& probe) {
      const auto slot = map.find(probe);
      if (slot != map.end()) found = slot->second;
    });
    return found;
  }

  // Records `location` for `key` unless a lower location holds it already.
  void Note(const Value& key, std::size_t location) {
    Visit(*this, key, [&](auto& map, const auto& probe) {
      const auto slot = map.find(probe);
      if (slot == map.end()) {
        map.emplace(typename std::decay_t<decltype(map)>::key_type(probe), location);
      } else if (location < slot->second) {
        slot->second = location;
      }
    });
  }

  void Forget(const Value& key) {
    Visit(*this, key, [](auto& map, const auto& probe) {
      const auto slot = map.find(probe);
      if (slot != map.end()) map.erase(slot);
    });
  }

 private:
  // Calls `use(map, probe)` with the map for the kind of `key`; not at all for
  // a key that names no entry.
  template <typename Self, typename Use>
  static void Visit(Self& self, const Value& key, Use&& use) {
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&](double real) {
                     if (!std::isnan(real)) use(self.reals_, real == 0 ? 0.0 : real);  // -0 equals 0
                   },
                   [&](LONG integer) { use(self.integers_, integer); },
                   [&](bool flag) { use(self.flags_, flag); },
                   [&](const std::wstring& text) { use(self.texts_, std::wstring_view(text)); },
                   [&](const RecordRef& record) { use(self.records_, static_cast<const RecordObject*>(record.get())); },
               },
               key.data);
  }

  std::unordered_map<double, std::size_t> reals_;
  std::unordered_map<LONG, std::size_t> integers_;
  std::unordered_map<bool, std::size_t> flags_;
  std::unordered_map<std::wstring, std::size_t, TextHash, std::equal_to<>> texts_;
  std::unordered_map<const RecordObject*, std::size_t> records_;
};

ArrayEntries::ArrayEntries() = default;
ArrayEntries::~ArrayEntries() = default;

std::optional<std::size_t> ArrayEntries::FindKey(const Value& key) const {
  if (!index_) {
    const bool build_pays =
        entries_.size() > kSmallArray && scanned_without_index_ >= kScansPerBuild * entries_.size();
    if (!build_pays) {
      const std::optional<std::size_t> found = Scan(key, 0);
      scanned_without_index_ += found ? *found + 1 : entries_.size();
      return found;
    }
    auto index = std::make_unique<KeyIndex>();
    for (std::size_t location = 0; location < entries_.size(); ++location) {
      index->Note(entries_[location].key, location);
    }
    index_ = std::move(index);
  }
  return index_->Find(key);
}

void ArrayEntries::Append(ArrayEntry entry) {
  entries_.push_back(std::move(entry));
  if (!index_) return;
  try {
    index_->Note(entries_.back().key, entries_.size() - 1);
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
  ArrayEntry removed = std::move(entries_[location]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(location));
  if (location < entries_.size()) {
    DropIndex();
  } else if (index_ && index_->Find(removed.key) == location) {
    index_->Forget(removed.key);  // the last entry: no later one has its key
  }
  return removed;
}

Value ArrayEntries::ReplaceKey(std::size_t location, Value key) {
  std::swap(entries_[location].key, key);
  if (!index_) return key;
  const Value& old_key = key;
  try {
    if (index_->Find(old_key) == location) {
      index_->Forget(old_key);
      const std::optional<std::size_t> next = Scan(old_key, location + 1);
      if (next) index_->Note(old_key, *next);
    }
    index_->Note(entries_[location].key, location);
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
