#include "runtime/core/InternedName.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "runtime/core/NarrowText.h"

namespace pl::runtime {
namespace {

// 36 characters, or 38 with braces.
bool HasGuidLength(std::string_view text) { return text.size() == 36 || text.size() == 38; }

// GUID texts begin and end with random hexadecimal digits; their first and
// last eight characters spread them well enough.
// REQUIRES: HasGuidLength(text).
std::size_t HashOf(std::string_view text) {
  std::uint64_t head = 0;
  std::uint64_t tail = 0;
  std::memcpy(&head, text.data(), sizeof head);
  std::memcpy(&tail, text.data() + text.size() - sizeof tail, sizeof tail);
  const std::uint64_t mixed = head * 0x9E3779B97F4A7C15ull ^ (tail + text.size()) * 0xBF58476D1CE4E5B9ull;
  return static_cast<std::size_t>(mixed ^ (mixed >> 31));
}

// Open addressing over a power-of-two array, at most half full. Readers walk
// the current array without a lock; a writer fills a free slot, or publishes
// a twice larger copy. Replaced arrays are kept, as readers may still walk them.
struct Slots {
  explicit Slots(std::size_t size) : mask(size - 1), entries(new std::atomic<const InternedName*>[size]) {
    for (std::size_t i = 0; i < size; ++i) entries[i].store(nullptr, std::memory_order_relaxed);
  }

  const InternedName* Find(std::string_view text, std::size_t hash) const {
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const InternedName* entry = entries[i].load(std::memory_order_acquire);
      if (entry == nullptr || entry->text == text) return entry;
    }
  }

  void Add(const InternedName* entry) {
    std::size_t i = HashOf(entry->text) & mask;
    while (entries[i].load(std::memory_order_relaxed) != nullptr) i = (i + 1) & mask;
    entries[i].store(entry, std::memory_order_release);
  }

  std::size_t mask;
  std::unique_ptr<std::atomic<const InternedName*>[]> entries;
};

class Table {
 public:
  Table() {
    arrays_.push_back(std::make_unique<Slots>(kFirstSize));
    current_.store(arrays_.back().get(), std::memory_order_release);
  }

  const InternedName* Intern(std::string_view text) {
    if (!HasGuidLength(text)) return nullptr;
    const std::size_t hash = HashOf(text);
    if (const InternedName* found = current_.load(std::memory_order_acquire)->Find(text, hash)) return found;
    const std::optional<GUID> guid = pl::com::ParseGuid(text);
    if (!guid) return nullptr;
    const std::lock_guard<std::mutex> lock(writer_);
    Slots* slots = current_.load(std::memory_order_relaxed);
    if (const InternedName* found = slots->Find(text, hash)) return found;
    auto entry = std::make_unique<InternedName>(InternedName{std::string(text), NarrowToBstr(text), *guid});
    if (2 * (entries_.size() + 1) > slots->mask + 1) slots = Grow(*slots);
    entries_.push_back(std::move(entry));
    slots->Add(entries_.back().get());  // published last, once nothing can fail
    return entries_.back().get();
  }

 private:
  static constexpr std::size_t kFirstSize = 4096;

  Slots* Grow(const Slots& old) {
    auto larger = std::make_unique<Slots>(2 * (old.mask + 1));
    for (const auto& entry : entries_) larger->Add(entry.get());
    arrays_.push_back(std::move(larger));
    current_.store(arrays_.back().get(), std::memory_order_release);
    return arrays_.back().get();
  }

  std::mutex writer_;
  std::atomic<Slots*> current_{nullptr};
  std::vector<std::unique_ptr<Slots>> arrays_;
  std::vector<std::unique_ptr<InternedName>> entries_;
};

}  // namespace

const InternedName* InternGuidText(std::string_view text) {
  // Never destroyed: wrappers and bindings with static storage may use names
  // while the process ends.
  static Table* const table = new Table;
  return table->Intern(text);
}

}  // namespace pl::runtime
