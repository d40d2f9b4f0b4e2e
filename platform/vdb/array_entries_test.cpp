#include "platform/vdb/array_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pl::vdb {
namespace {

// Plain values (records are compared by identity, as in the engine tests).
std::vector<Value> CommonKeys() {
  return {
      Value{},  // names no entry
      Value{LONG{1}},
      Value{1.0},  // not the integer 1
      Value{0.0},
      Value{-0.0},  // the same key as 0
      Value{std::nan("")},  // names no entry
      Value{true},
      Value{std::wstring(L"A")},
      Value{std::wstring(L"a")},
      Value{std::wstring(L"B")},
  };
}

std::optional<std::size_t> ScanFor(const std::vector<ArrayEntry>& model, const Value& key) {
  if (key.empty()) return std::nullopt;
  for (std::size_t location = 0; location < model.size(); ++location) {
    if (model[location].key == key) return location;
  }
  return std::nullopt;
}

// Where a change goes: every class of location, with the ones next to either
// end as often as the ends themselves.
std::size_t PickLocation(std::mt19937& random, std::size_t count) {
  const auto any = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  switch (any(7)) {
    case 0: return 0;
    case 1: return std::min<std::size_t>(1, count - 1);
    case 2: return count / 2;
    case 3: return count >= 2 ? count - 2 : 0;
    case 4: return count - 1;
    default: return any(count);
  }
}

// Keys held once, twice and many times, at random places, with lookups of
// every kind of key after each change: the index answers what a scan of the
// entries would, the lowest location holding the key, through insertions,
// removals and new keys anywhere, and it is still in use at the end.
TEST(ArrayEntriesTest, KeyLookupsAnswerAsAScanThroughChangesAnywhere) {
  const std::vector<Value> common = CommonKeys();
  const Value absent{std::wstring(L"never put in")};
  ArrayEntries entries;
  std::vector<ArrayEntry> model;
  std::mt19937 random(20261218);
  const auto any = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  LONG next_value = 0;
  LONG next_unique = 1000;
  // Mostly keys of their own, so that the index is worth building; a third
  // from the few common keys, which many entries then hold.
  const auto new_key = [&]() -> Value {
    if (any(3) == 0) return common[any(common.size())];
    return any(2) == 0 ? Value{LONG{next_unique++}} : Value{L"key " + std::to_wstring(next_unique++)};
  };
  const auto expect_lookups_as_a_scan = [&](int step) {
    std::vector<Value> probes = common;
    probes.push_back(absent);
    for (int i = 0; i < 4 && !model.empty(); ++i) probes.push_back(model[any(model.size())].key);
    for (const Value& key : probes) {
      ASSERT_EQ(entries.FindKey(key), ScanFor(model, key)) << "step " << step;
    }
  };

  for (int step = 0; step < 12000; ++step) {
    // Between about 40 and 400 entries, so that the index is built and its
    // table grows and shrinks, and room opens and closes at the front.
    std::size_t operation = any(100);
    if (model.size() < 40) operation = any(45);
    if (model.size() > 400) operation = 45 + any(30);
    if (operation < 15) {
      ArrayEntry entry{new_key(), Value{next_value++}};
      model.push_back(entry);
      entries.Append(std::move(entry));
    } else if (operation < 45) {
      const std::size_t location = PickLocation(random, model.size() + 1);
      ArrayEntry entry{new_key(), Value{next_value++}};
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(location), entry);
      entries.Insert(location, std::move(entry));
    } else if (operation < 75) {
      if (model.empty()) continue;
      const std::size_t location = PickLocation(random, model.size());
      const ArrayEntry removed = entries.Remove(location);
      ASSERT_EQ(removed.value, model[location].value) << "step " << step;
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(location));
    } else if (operation < 97) {
      if (model.empty()) continue;
      const std::size_t location = PickLocation(random, model.size());
      Value key = new_key();
      model[location].key = key;
      entries.ReplaceKey(location, std::move(key));
    } else if (operation < 99) {
      if (model.empty()) continue;
      const std::size_t location = any(model.size());
      model[location].value = Value{next_value};
      entries.ReplaceValue(location, Value{next_value++});
    } else if (any(4) == 0) {
      entries.TakeAll();
      model.clear();
    }
    ASSERT_EQ(entries.size(), model.size()) << "step " << step;
    ASSERT_NO_FATAL_FAILURE(expect_lookups_as_a_scan(step));
    if (step % 500 == 0) {
      for (std::size_t location = 0; location < model.size(); ++location) {
        ASSERT_EQ(entries[location].value, model[location].value) << "step " << step;
      }
    }
  }
  ASSERT_GT(model.size(), 16u);
  const std::uint64_t before = ArrayWork();
  EXPECT_EQ(entries.FindKey(absent), std::nullopt);
  EXPECT_LE(ArrayWork() - before, 1u) << "the lookups ended up scanning";
}

// The rows of the counting test below: `size` times, the key of the last
// entry (which a scan passes the whole array to find) is looked up, then the
// change is made at the location `where` picks from the length and the step.
enum class HeldKeys { kOwn, kTwice, kOneForAll };
enum class Change { kInsert, kRemove, kRekey };
struct ChangeRow {
  const char* name;
  bool filled;  // starts with `size` entries, else empty
  HeldKeys keys;
  Change change;
  std::size_t (*where)(std::size_t length, std::size_t step);
};

Value CountedKey(std::size_t number) { return Value{static_cast<LONG>(number)}; }

// The first location whose key equals `key`, found by a scan.
std::optional<std::size_t> ScanEntries(const ArrayEntries& entries, const Value& key) {
  for (std::size_t location = 0; location < entries.size(); ++location) {
    if (entries[location].key == key) return location;
  }
  return std::nullopt;
}

// The answers are checked against a scan at some 16 steps spread over the
// run: a scan at every step would make the test grow as the square of the
// array.
bool CheckedStep(std::size_t step, std::size_t steps) {
  return step % std::max<std::size_t>(1, steps / 16) == 0 || step + 1 == steps;
}

void LookUpAndChange(const ChangeRow& row, std::size_t size) {
  ArrayEntries entries;
  entries.Reserve(size);
  for (std::size_t i = 0; row.filled && i < size; ++i) {
    const std::size_t key = row.keys == HeldKeys::kOwn ? i : row.keys == HeldKeys::kTwice ? i % (size / 2) : 0;
    entries.Append(ArrayEntry{CountedKey(key), Value{1.0}});
  }
  const Value absent = CountedKey(4 * size);
  for (std::size_t step = 0; step < size; ++step) {
    const Value& probe = entries.empty() ? absent : entries[entries.size() - 1].key;
    const std::optional<std::size_t> found = entries.FindKey(probe);
    if (CheckedStep(step, size)) {
      ASSERT_EQ(found, ScanEntries(entries, probe)) << row.name << ", step " << step;
    }
    const std::size_t location = row.where(entries.size(), step);
    if (row.change == Change::kInsert) {
      entries.Insert(location, ArrayEntry{CountedKey(size + step), Value{2.0}});
    } else if (row.change == Change::kRemove) {
      entries.Remove(location);
    } else {
      entries.ReplaceKey(location, CountedKey(size + step));
    }
  }
  const std::size_t filled = row.filled ? size : 0;
  EXPECT_EQ(entries.size(), row.change == Change::kInsert   ? filled + size
                            : row.change == Change::kRemove ? filled - size
                                                            : filled)
      << row.name;
}

// Grows to `size` entries with a lookup before each, shrinks to 64 from the
// back, then serves as a queue for `size` steps: the last key looked up, an
// entry appended and the first taken out.
void GrowShrinkThenQueue(std::size_t size) {
  constexpr std::size_t kQueued = 64;
  ArrayEntries entries;
  for (std::size_t i = 0; i < size; ++i) {
    ASSERT_EQ(entries.FindKey(CountedKey(size)), std::nullopt);
    entries.Append(ArrayEntry{CountedKey(i), Value{1.0}});
  }
  while (entries.size() > kQueued) entries.Remove(entries.size() - 1);
  for (std::size_t step = 0; step < size; ++step) {
    ASSERT_EQ(entries.FindKey(entries[kQueued - 1].key), kQueued - 1) << "step " << step;
    entries.Append(ArrayEntry{CountedKey(size + step), Value{1.0}});
    ASSERT_EQ(entries.Remove(0).key, step < kQueued ? CountedKey(step) : CountedKey(size + step - kQueued))
        << "step " << step;
  }
}

// Under AddressSanitizer the largest size of the counting test below takes
// the better part of a minute. Its counts are the same in every build, so
// there it runs the first two sizes only.
constexpr bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

// A key looked up between changes at or next to either end, in turn at both
// ends, where keys are held twice or all alike, and an array that once held
// many entries serving as a short queue: the work, counted at sizes ten
// times apart, grows no more than the number of changes does, whatever the
// array once held.
TEST(ArrayEntriesTest, WorkOfLookupsAndChangesGrowsWithTheChangesNotWithWhatTheArrayOnceHeld) {
  constexpr double kMaxGrowth = 12;
  constexpr std::size_t kSizes[] = {4000, 40000, 400000};
  constexpr std::size_t kSizesRun = UnderAddressSanitizer() ? 2 : std::size(kSizes);
  using Length = std::size_t;
  const ChangeRow rows[] = {
      {"put in at the front", false, HeldKeys::kOwn, Change::kInsert, [](Length, Length) -> Length { return 0; }},
      {"appended", false, HeldKeys::kOwn, Change::kInsert, [](Length n, Length) { return n; }},
      {"put in at location 1", false, HeldKeys::kOwn, Change::kInsert,
       [](Length n, Length) { return std::min<Length>(n, 1); }},
      {"put in before the last", false, HeldKeys::kOwn, Change::kInsert,
       [](Length n, Length) { return n == 0 ? 0 : n - 1; }},
      {"taken from the front", true, HeldKeys::kOwn, Change::kRemove, [](Length, Length) -> Length { return 0; }},
      {"taken from the back", true, HeldKeys::kOwn, Change::kRemove, [](Length n, Length) { return n - 1; }},
      {"taken from location 1", true, HeldKeys::kOwn, Change::kRemove,
       [](Length n, Length) { return std::min<Length>(n - 1, 1); }},
      {"taken from before the last", true, HeldKeys::kOwn, Change::kRemove,
       [](Length n, Length) { return n < 2 ? 0 : n - 2; }},
      {"taken from either end in turn", true, HeldKeys::kOwn, Change::kRemove,
       [](Length n, Length step) { return step % 2 == 0 ? 0 : n - 1; }},
      {"keys held twice, the first taken out", true, HeldKeys::kTwice, Change::kRemove,
       [](Length, Length) -> Length { return 0; }},
      {"keys held twice, each entry re-keyed in turn", true, HeldKeys::kTwice, Change::kRekey,
       [](Length, Length step) { return step; }},
      {"one key held by all, the first taken out", true, HeldKeys::kOneForAll, Change::kRemove,
       [](Length, Length) -> Length { return 0; }},
  };
  const auto expect_linear = [&](const char* name, const std::function<void(std::size_t)>& run) {
    std::uint64_t work[kSizesRun];
    for (std::size_t round = 0; round < kSizesRun; ++round) {
      const std::uint64_t before = ArrayWork();
      run(kSizes[round]);
      work[round] = ArrayWork() - before;
    }
    for (std::size_t round = 1; round < kSizesRun; ++round) {
      EXPECT_LE(static_cast<double>(work[round]), kMaxGrowth * static_cast<double>(work[round - 1]))
          << name << ": work " << work[round - 1] << " -> " << work[round] << " at " << kSizes[round - 1] << " -> "
          << kSizes[round] << " entries";
    }
  };
  for (const ChangeRow& row : rows) {
    expect_linear(row.name, [&](std::size_t size) { LookUpAndChange(row, size); });
  }
  expect_linear("grown, shrunk to 64, then a queue", GrowShrinkThenQueue);
}

}  // namespace
}  // namespace pl::vdb
