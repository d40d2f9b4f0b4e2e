#include "platform/vdb/array_entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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

}  // namespace
}  // namespace pl::vdb
