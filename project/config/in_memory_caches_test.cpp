#include "project/config/in_memory_caches.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "project/config/cache_names.h"
#include "project/testing/home_test.h"

namespace {

constexpr unsigned long kCurrencySet = 22010;
constexpr unsigned long kOtherSet = 22016;

std::unique_ptr<CplProjectConfigItemSetInMemory> SetOf(std::initializer_list<const char*> names) {
  auto set = std::make_unique<CplProjectConfigItemSetInMemory>(kCurrencySet, nullptr, nullptr);
  for (const char* name : names) EXPECT_EQ(set->AddEntry(name), 1) << name;
  return set;
}

// Item caches delete themselves; this holds the one reference a test owns.
struct Releaser {
  void operator()(CplItemInMemoryCache* cache) const { cache->Release(); }
};
using HeldItemCache = std::unique_ptr<CplItemInMemoryCache, Releaser>;

TEST(ItemInMemoryCacheTest, InstantiatesEachEntryOnceAndOnlyWithinItsNames) {
  auto set = SetOf({"Item 1", "Item 2", "Item 3"});
  HeldItemCache cache(new CplItemInMemoryCache(set.get()));
  ASSERT_EQ(cache->Length(), 3u);
  EXPECT_EQ(cache->GetTextAt(1).str(), "Item 2");
  EXPECT_EQ(cache->GetTextAt(3).str(), "");

  CplProjectConfigItemInMemory* second = cache->Item(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(cache->Item("Item 2"), second);
  EXPECT_EQ(cache->Item(1), second);

  // Past the end, an unknown name and entries added after the cache was
  // built all give nothing.
  EXPECT_EQ(cache->Item(3), nullptr);
  EXPECT_EQ(cache->Item("Item 9"), nullptr);
  EXPECT_EQ(cache->Item(nullptr), nullptr);
  ASSERT_EQ(set->AddEntry("Item 4"), 1);
  EXPECT_EQ(cache->Item("Item 4"), nullptr);
  EXPECT_EQ(cache->Length(), 3u);
}

TEST(ItemInMemoryCacheTest, SetItemReplacesWithinTheCountAndLeavesTheItemPastIt) {
  auto set = SetOf({"Item 1", "Item 2"});
  HeldItemCache cache(new CplItemInMemoryCache(set.get()));
  CplProjectConfigItemInMemory* own = set->InstantiateEntry("Item 1");
  cache->SetItem(0, own);
  EXPECT_EQ(cache->Item(0u), own);
  cache->SetItem(0, nullptr);  // deletes `own`
  EXPECT_NE(cache->Item(0u), nullptr);

  // At the count the cache does not take the item over: it stays ours.
  std::unique_ptr<CplProjectConfigItemInMemory> kept(set->InstantiateEntry("Item 2"));
  cache->SetItem(2, kept.get());
  EXPECT_EQ(cache->Length(), 2u);
  EXPECT_EQ(cache->Item(2), nullptr);
}

TEST(ItemInMemoryCacheTest, ResizingKeepsTheFirstItemsAndClearsAtZero) {
  auto set = SetOf({"Item 1", "Item 2", "Item 3"});
  HeldItemCache cache(new CplItemInMemoryCache(set.get()));
  CplProjectConfigItemInMemory* first = cache->Item(0u);
  CplProjectConfigItemInMemory* third = cache->Item(2);
  ASSERT_NE(third, nullptr);

  cache->Length(5);
  EXPECT_EQ(cache->Length(), 5u);
  EXPECT_EQ(cache->Item(0u), first);
  EXPECT_EQ(cache->Item(2), third);
  EXPECT_EQ(cache->Item(4), nullptr);  // an empty slot without a name

  cache->Length(2);
  EXPECT_EQ(cache->Length(), 2u);
  EXPECT_EQ(cache->Item(0u), first);
  EXPECT_EQ(cache->Item(2), nullptr);
  EXPECT_EQ(cache->GetTextAt(2).str(), "Item 3");  // the names stay

  cache->Length(0);
  EXPECT_EQ(cache->Length(), 0u);
  EXPECT_EQ(cache->Item(0u), nullptr);
  EXPECT_EQ(cache->GetTextAt(0).str(), "");
}

TEST(InMemoryCacheTest, BuildsOneSetPerClassAndLeavesACallersSetAlive) {
  auto own = SetOf({"Item 1"});
  {
    CplInMemoryCache cache(0, nullptr, nullptr, nullptr);
    CplItemInMemoryCache* built = cache.ItemCache(kOtherSet);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(cache.ItemCache(kOtherSet), built);
    EXPECT_EQ(built->Set()->ClassId(), kOtherSet);

    cache.SetItemSet(own.get(), kCurrencySet);
    CplItemInMemoryCache* given = cache.ItemCache(kCurrencySet);
    EXPECT_EQ(given->Set(), own.get());
    EXPECT_NE(given->Item("Item 1"), nullptr);

    // A second set under the same class takes the place of the first.
    auto replacement = SetOf({"Item 1", "Item 2"});
    cache.SetItemSet(replacement.get(), kCurrencySet);
    EXPECT_EQ(cache.ItemCache(kCurrencySet)->Length(), 2u);
    cache.SetItemSet(own.get(), kCurrencySet);
    // Clearing before destruction releases everything once.
    cache.Clear();
  }
  EXPECT_EQ(own->AddEntry("Item 2"), 1);
  std::unique_ptr<CplProjectConfigItemInMemory> item(own->InstantiateEntry("Item 2"));
  EXPECT_NE(item, nullptr);
}

TEST(InMemoryCacheTest, CopiesShareItemCachesByReference) {
  auto own = SetOf({"Item 1"});
  CplInMemoryCache cache(0, nullptr, nullptr, nullptr);
  cache.SetItemSet(own.get(), kCurrencySet);
  CplItemInMemoryCache* shared = cache.ItemCache(kCurrencySet);
  {
    CplInMemoryCache copy(cache);
    EXPECT_EQ(copy.ItemCache(kCurrencySet), shared);
    EXPECT_EQ(shared->AddRef(), 3u);  // the cache, the copy and this test
    EXPECT_EQ(shared->Release(), 2u);
  }
  EXPECT_EQ(shared->AddRef(), 2u);
  EXPECT_EQ(shared->Release(), 1u);
  EXPECT_NE(shared->Item(0u), nullptr);
}

// A copy may outlive the cache that built its sets: the item caches it
// shares keep those sets alive, so lazy instantiation finds them.
TEST(InMemoryCacheTest, ACopyOutlivingItsBuilderStillReachesTheBuiltSets) {
  auto builder = std::make_unique<CplInMemoryCache>(0, nullptr, nullptr, nullptr);
  builder->ItemCache(kOtherSet);
  CplInMemoryCache copy(*builder);
  builder.reset();
  CplProjectConfigItemSetInMemory* set = copy.ItemCache(kOtherSet)->Set();
  ASSERT_EQ(set->AddEntry("Item 1"), 1);
  std::unique_ptr<CplProjectConfigItemInMemory> item(set->InstantiateEntry("Item 1"));
  EXPECT_NE(item, nullptr);

  // An item cache over a shared set instantiates after every other holder
  // let the set go.
  auto entries = std::shared_ptr<CplProjectConfigItemSetInMemory>(SetOf({"Item 1", "Item 2"}));
  HeldItemCache cache(new CplItemInMemoryCache(entries));
  entries.reset();
  ASSERT_NE(cache->Item("Item 2"), nullptr);
  EXPECT_EQ(cache->Item("Item 2")->Commit(), 1);
}

class CacheNamesTest : public pl::project::testing::HomeTest {};

TEST_F(CacheNamesTest, NamesTheScenariosStandardBasisUnlessAFileIsGiven) {
  const std::string projects = MakeInstallDir("ProjectsDir", "projects").string();
  const std::string long_scenario(300, 's');
  struct Case {
    const char* file;
    const char* project;
    const char* scenario;
    std::string expected;
  };
  const Case cases[] = {
      {"given.std", "P1", "S1", "given.std"},
      {nullptr, nullptr, "S1", "STD"},
      {nullptr, "P1", "S1", projects + "\\P1\\S1\\STD"},
      {nullptr, "P1", "", projects + "\\P1\\STD"},  // no second separator
      {nullptr, "..", "S1", "STD"},                 // no directory of that name
      {nullptr, "P1", long_scenario.c_str(), "STD"},
  };
  for (const Case& c : cases) {
    const pl::config::CacheNames names(7, c.file, c.project, c.scenario);
    EXPECT_EQ(names.file.str(), c.expected) << (c.project ? c.project : "<null>");
    EXPECT_EQ(names.user_instance, 7u);
  }
  const pl::config::CacheNames absent(0, nullptr, nullptr, "");
  EXPECT_FALSE(absent.project.IsSet());
  EXPECT_TRUE(absent.scenario.IsSet());
}

}  // namespace
