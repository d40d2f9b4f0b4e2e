/*
 * Checks the item caches against set objects written to the scenario's standard basis. Tests that
 * need entries write them first, because the names are taken when a class's item cache is built,
 * and compare pointers to see whether an item or item cache is reused. Every entry stores its own
 * number, so reading it back tells which entry an item stands for.
 */
#include "project/config/item_caches.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "project/objecttree/objecttree_test_support.h"

namespace {

constexpr const char* kEngineeringScopes = "Contract Scope Engineering Info";
constexpr const char* kEntriesSlot = "__$$__CFG_ENTRIES_SLOTS_";

class ItemCacheTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  // Makes the entries of a set of the scenario's standard basis exactly
  // `names`, numbered from 1, each with its number as "Number".
  void MakeSet(const char* object, const std::vector<std::string>& names) {
    const std::string basis = File("STD");
    CplGenericObject set(0, basis.c_str(), object, 1);
    ASSERT_EQ(set.IsValid(), 1);
    set.DeleteAttribute(kEntriesSlot);
    for (std::size_t i = 0; i < names.size(); ++i) AddEntry(object, i + 1, names[i]);
  }
  // Writes an entry in two steps: its name is listed under the entries slot, then its number goes
  // into a slot of its own. "Set 2" with number 2 is listed as "__$$__CFG_ENTRY_2", while its
  // position in the cache is 1.
  void AddEntry(const char* object, std::size_t number, const std::string& name) {
    const std::string basis = File("STD");
    const std::string slot = "__$$__CFG_ENTRY_" + std::to_string(number);
    CplGenericSlot listed(0, basis.c_str(), object, kEntriesSlot, 1);
    ASSERT_EQ(listed.SetValue(slot.c_str(), name.c_str(), 0), 1);
    CplGenericSlot entry(0, basis.c_str(), object, slot.c_str(), 1);
    ASSERT_EQ(entry.SetValue("Number", std::to_string(number).c_str(), 0), 1);
  }
  static std::string Number(CplProjectConfigItem* item) {
    // A missing item and a missing value give different texts, so a failed comparison shows which
    // it was.
    if (item == nullptr) return "<none>";
    char text[64] = {};
    return item->GetValue("Number", text, sizeof text) != 0 ? text : "<no value>";
  }
};

TEST_F(ItemCacheTest, InstantiatesEntriesOnceWithinTheNamesTakenAtTheStart) {
  MakeSet(kEngineeringScopes, {"Set 1", "Set 2", "Set 3"});
  CplCache cache(0, nullptr, "P1", "BaseCase");
  CplItemCache* scopes = cache.Eng();
  ASSERT_NE(scopes, nullptr);
  EXPECT_EQ(cache.ItemCache(2303), scopes);
  ASSERT_EQ(scopes->Length(), 3u);
  EXPECT_EQ(scopes->GetTextAt(2).str(), "Set 3");
  EXPECT_EQ(scopes->GetTextAt(3).str(), "");

  CplProjectConfigItem* second = scopes->Item("Set 2");
  EXPECT_EQ(Number(second), "2");
  EXPECT_EQ(scopes->Item(1u), second);
  EXPECT_EQ(Number(scopes->Item(2u)), "3");

  EXPECT_EQ(scopes->Item(3u), nullptr);
  EXPECT_EQ(scopes->Item("Set 9"), nullptr);
  // The entry reaches the file after the names were taken, so the cache must still answer with
  // three.
  AddEntry(kEngineeringScopes, 4, "Set 4");
  EXPECT_EQ(scopes->Item("Set 4"), nullptr);
  EXPECT_EQ(scopes->Length(), 3u);

  // A caller's item takes a slot; past the end it stays the caller's.
  CplProjectConfigItem* own = scopes->Set()->InstantiateEntry("Set 1");
  scopes->SetItem(0, own);
  // The suffix is needed: a plain 0 converts equally well to a null name, which makes the call
  // ambiguous.
  EXPECT_EQ(scopes->Item(0u), own);
  // Held by a unique_ptr because the cache refuses position 3, so the item has to be deleted here.
  std::unique_ptr<CplProjectConfigItem> kept(scopes->Set()->InstantiateEntry("Set 4"));
  scopes->SetItem(3, kept.get());
  EXPECT_EQ(scopes->Item(3u), nullptr);
}

TEST_F(ItemCacheTest, ASetWithoutEntriesGivesAnEmptyItemCacheKeptForItsClass) {
  CplCache cache(0, nullptr, "P1", "BaseCase");
  CplItemCache* none = cache.ItemCache(2233);  // a set class without a default file
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->Length(), 0u);
  EXPECT_EQ(none->Item(0u), nullptr);
  EXPECT_EQ(cache.ItemCache(2233), none);
}

TEST_F(ItemCacheTest, ACallersSetIsHandedOutForItsClassAndOutlivesTheCache) {
  MakeSet(kEngineeringScopes, {"Set 1"});
  CplProjectConfigItemSet own(0, 2303, File("STD").c_str(), nullptr, nullptr, "P1", "BaseCase", 0, nullptr);
  ASSERT_EQ(own.IsValid(), 1);
  {
    CplCache cache(0, nullptr, "P1", "BaseCase");
    CplItemCache* built = cache.Eng();
    EXPECT_NE(built->Set(), &own);
    // This deletes the item cache `built` points to, so that pointer must not be used from here
    // on.
    cache.SetItemSet(&own, 2303);
    EXPECT_EQ(cache.Eng()->Set(), &own);
    EXPECT_EQ(Number(cache.Eng()->Item(0u)), "1");
    cache.Clear();
  }
  // The set still lists its entry after the cache was both cleared and destroyed.
  CStrList names;
  EXPECT_EQ(own.GetEntries(names), 1);
  EXPECT_EQ(names.GetLength(), 1u);
}

}  // namespace
