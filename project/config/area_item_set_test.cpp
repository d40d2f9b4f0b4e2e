/*
 * Exercises an area's index sets against a real project file: which sets are valid, how entries
 * get their slots, how decks are joined, how the grid is saved and read back, and when index data
 * counts as loaded. The fixture opens one area, and the tests build sets over it that make their
 * entries slot when it is missing. Results are checked both through the set and by reading the raw
 * slots of the area's object. Several tests use a second set, or further processes, on the same
 * object, because entries are stored at once and must be seen by other holders.
 */
#include "project/config/area_item_set.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/test_child.h"
#include "platform/fs/test_files.h"
#include "platform/objstore/open_files.h"
#include "project/config/area_config_item.h"
#include "project/config/indexing_option.h"
#include "project/objecttree/objecttree_test_support.h"

namespace {

using pl::objecttree::testing::kSampleArea;

constexpr unsigned long kManHourSet = 2362;
constexpr unsigned long kMaterialSet = 2363;
constexpr const char* kMaterialEntries = "__$$__MAT_ENTRIES_SLOTS_";
// The entries slot name followed by the card suffix, which is where Commit puts the joined deck.
constexpr const char* kMaterialDeck = "__$$__MAT_ENTRIES_SLOTS___$$__CFG_CARDS_";

std::vector<std::string> Names(CplAreaConfigItemSet& set) {
  CStrList names;
  set.GetEntries(names);
  return names.Texts();
}

std::string SlotOf(CplAreaConfigItemSet& set, const char* name) {
  const std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(name));
  return item ? item->SlotName() : "<none>";
}

// A grid of `columns` entries: each row a value name with its entries'
// values joined as the grid joins them.
struct Grid {
  CStrList names;
  CStrList values;
  CStrList units;
  void Row(const char* name, const std::vector<std::string>& columns) {
    // The values "1.1" and "1.2" become "1.1__$_LIST_$___1.2". The separator depends on `joined`
    // already holding text, so the first value of a row must not be empty.
    std::string joined;
    for (const std::string& value : columns) joined += (joined.empty() ? "" : "__$_LIST_$___") + value;
    names.Append(name);
    values.Append(joined.c_str());
    // One blank unit per row keeps the three lists equally long.
    units.Append("");
  }
};

class AreaItemSetTest : public pl::objecttree::testing::ObjectTreeTest {
 protected:
  void SetUp() override {
    ObjectTreeTest::SetUp();
    // Sets take their file, object name and path from this area, so it must outlive the making of
    // each set.
    area_ = std::make_unique<CplProjectObject>("Area 1", 155, *project_, 0);
    ASSERT_EQ(area_->IsValid(), 1);
  }
  void TearDown() override {
    // The area was built from the project, so it is released before the base fixture takes its own
    // objects down.
    area_.reset();
    ObjectTreeTest::TearDown();
  }

  std::unique_ptr<CplAreaConfigItemSet> Set(unsigned long class_id) {
    // The 1 makes a missing entries slot, so a test can start from an area that has no set yet.
    auto set = std::make_unique<CplAreaConfigItemSet>(class_id, area_.get(), 1);
    EXPECT_EQ(set->IsValid(), 1) << class_id;
    return set;
  }
  void PutCards(const std::string& entry_slot, const char* deck) {
    // Writes the card slot directly, since the set itself has no call that gives an entry its
    // deck.
    CplValueObject area(0, File("proj").c_str(), kSampleArea);
    ASSERT_EQ(area.SetValue((entry_slot + "__$$__CFG_CARDS_").c_str(), deck, 0), 1);
  }
  std::string Value(CplAreaConfigItemSet& set, const char* entry, const char* name) {
    const std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(entry));
    char text[128] = {};
    if (!item || item->SlotObject() == nullptr || item->SlotObject()->GetValue(name, text, sizeof text) == 0) {
      return "<none>";
    }
    return text;
  }

  std::unique_ptr<CplProjectObject> area_;
};

TEST_F(AreaItemSetTest, OnlyTheTwoIndexClassesOfAValidAreaMakeASet) {
  EXPECT_EQ(CplAreaConfigItemSet().IsValid(), 0);
  EXPECT_EQ(CplAreaConfigItemSet(2300, area_.get(), 1).IsValid(), 0);
  EXPECT_EQ(CplAreaConfigItemSet(kMaterialSet, nullptr, 1).IsValid(), 0);
  // With 0 the set only looks for its entries slot, which this area does not have yet.
  CplAreaConfigItemSet not_yet(kMaterialSet, area_.get(), 0);
  EXPECT_EQ(not_yet.IsValid(), 0) << "without the flag a missing set is not made";
  EXPECT_EQ(not_yet.AddEntry("Item 1"), 0);
  EXPECT_EQ(not_yet.Commit(), 0);
  // The refused calls must not have made the slot as a side effect.
  EXPECT_EQ(Slot("proj", kSampleArea, kMaterialEntries), "<no slot>");

  // This set is gone by the end of the line; the next one finds the entry only because AddEntry
  // stores it at once.
  Set(kMaterialSet)->AddEntry("Item 1");
  CplAreaConfigItemSet by_names(0, kMaterialSet, kSampleArea, "P1", "BaseCase", 0, scenario_.string().c_str());
  ASSERT_EQ(by_names.IsValid(), 1);
  EXPECT_EQ(Names(by_names), std::vector<std::string>{"Item 1"});
  // An empty object name stays invalid even with the flag that makes a missing slot.
  EXPECT_EQ(CplAreaConfigItemSet(0, kMaterialSet, "", "P1", "BaseCase", 1, scenario_.string().c_str()).IsValid(), 0);
}

TEST_F(AreaItemSetTest, EntriesTakeTheLowestFreeNumberUnderTheirSetsPrefix) {
  auto man_hours = Set(kManHourSet);
  ASSERT_EQ(man_hours->AddEntry("Item 1"), 1);
  // Both sets name their entry "Item 1" and both start at number 1, as names and numbers are kept
  // for each set apart.
  EXPECT_EQ(SlotOf(*man_hours, "Item 1"), "__$$__MH_ENTRY_1");
  const std::unique_ptr<CplProjectConfigItem> man_hour(man_hours->InstantiateEntry("Item 1"));
  EXPECT_EQ(man_hour->ClassId(), 2360u);

  auto materials = Set(kMaterialSet);
  for (const char* name : {"Item 1", "Item 2", "Item 3"}) ASSERT_EQ(materials->AddEntry(name), 1) << name;
  EXPECT_EQ(SlotOf(*materials, "Item 1"), "__$$__MAT_ENTRY_1");
  // The same name, the same name in other case, an empty name, and names holding a new line or a
  // tab.
  for (const char* refused : {"Item 1", "ITEM 1", "", "Exc\nTwo", "Tab\there"}) {
    EXPECT_EQ(materials->AddEntry(refused), 0) << refused;
  }
  // The five refusals must have added nothing to the three entries.
  EXPECT_EQ(Names(*materials).size(), 3u);

  const std::unique_ptr<CplProjectConfigItem> found(materials->InstantiateEntry("ITEM 3"));
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->SlotName(), "__$$__MAT_ENTRY_3");
  EXPECT_EQ(found->ClassId(), 2361u);
  EXPECT_EQ(materials->InstantiateEntry("Item 9"), nullptr);

  // Gives the entry a card slot, so that the deletion has both slots to remove.
  PutCards("__$$__MAT_ENTRY_2", "CARD 2");
  ASSERT_EQ(materials->DeleteEntry("Item 2"), 1);
  EXPECT_EQ(Slot("proj", kSampleArea, "__$$__MAT_ENTRY_2"), "<no slot>");
  EXPECT_EQ(Slot("proj", kSampleArea, "__$$__MAT_ENTRY_2__$$__CFG_CARDS_"), "<no slot>");
  EXPECT_EQ(materials->DeleteEntry("Item 2"), 0);
  // Numbers 1 and 3 are in use, so the new entry takes the freed 2 and not 4.
  ASSERT_EQ(materials->AddEntry("Item 4"), 1);
  EXPECT_EQ(SlotOf(*materials, "Item 4"), "__$$__MAT_ENTRY_2");
  EXPECT_EQ(materials->DeleteEntry("Item 4"), 1) << "an entry without cards deletes as well";
}

TEST_F(AreaItemSetTest, EntriesAddedByTwoProcessesAtOnceAreAllKept) {
  constexpr int kAdds = 15;
  ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
  // Each add is a process of its own, as each command of the host is.
  const auto failures =
      pl::fs::testing::RunRoundsInProcesses(2, kAdds, std::chrono::seconds(20), [&](int writer, int round) {
        // Writer and round make each name different, so no add can be refused as a duplicate.
        const std::string name = "W" + std::to_string(writer) + "-" + std::to_string(round);
        const int answer = CplAreaConfigItemSet(kMaterialSet, area_.get(), 1).AddEntry(name.c_str());
        // A round succeeds only when the entry was added and the process could also close its
        // files.
        return pl::objstore::OpenFiles::Instance().CloseAll().ok() && answer == 1 ? 0 : 1;
      });
  // One result for each of the two processes, 0 when its rounds succeeded.
  EXPECT_EQ(failures, (std::vector<std::optional<int>>{0, 0}));
  // Two writers with 15 adds each must leave 30 entries. Had one overwritten the other's list, or
  // had both taken the same number, fewer would remain.
  EXPECT_EQ(Names(*Set(kMaterialSet)).size(), 2U * kAdds);
}

// A holder of an entry that another holder deleted (and whose slot a new
// entry took) writes nothing more of it: its values and commit are refused,
// and the new entry has none of them.
TEST_F(AreaItemSetTest, AnEntryDeletedElsewhereIsWrittenNoMore) {
  // The first pass writes while the slot belongs to no entry, the second while it belongs to
  // another one.
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "deleted and replaced" : "deleted");
    auto materials = Set(kMaterialSet);
    ASSERT_EQ(materials->AddEntry("Held"), 1);
    const std::unique_ptr<CplProjectConfigItem> held(materials->InstantiateEntry("Held"));
    ASSERT_NE(held, nullptr);
    // A second set over the same area plays the other holder; `held` is not told of the deletion.
    auto other = Set(kMaterialSet);
    ASSERT_EQ(other->DeleteEntry("Held"), 1);
    if (replaced) {
      // "New" takes number 1, the very slot `held` points to. The slot exists again, so only the
      // name it is listed under tells the two entries apart.
      ASSERT_EQ(other->AddEntry("New"), 1);
    }

    EXPECT_EQ(held->SetValue("ZzProbe", "4242", 0), 0);
    EXPECT_EQ(held->Commit(), 0);
    EXPECT_EQ(held->Delete(), 0);
    if (!replaced) {
      // In the first pass the entry is added only now, to show that the refused write left nothing
      // behind in the slot.
      ASSERT_EQ(other->AddEntry("New"), 1);
    }
    EXPECT_EQ(SlotOf(*other, "New"), "__$$__MAT_ENTRY_1");
    EXPECT_EQ(Value(*other, "New", "ZzProbe"), "<none>");
    // Empties the set, so the next pass starts at number 1 again.
    ASSERT_EQ(other->DeleteEntry("New"), 1);
  }
}

TEST_F(AreaItemSetTest, CommitJoinsTheEntriesDecksInEntryOrder) {
  auto materials = Set(kMaterialSet);
  for (const char* name : {"Item 1", "Item 2", "Item 3"}) ASSERT_EQ(materials->AddEntry(name), 1);
  // "Item 2" gets no cards, so the joined deck must skip it without a blank line.
  PutCards("__$$__MAT_ENTRY_1", "CARD 1");
  PutCards("__$$__MAT_ENTRY_3", "CARD 3A\nCARD 3B");
  ASSERT_EQ(materials->Commit(), 1);
  EXPECT_EQ(Slot("proj", kSampleArea, kMaterialDeck), "CARD 1\nCARD 3A\nCARD 3B");

  // A deleted entry's cards stay in the set's deck until the next commit.
  ASSERT_EQ(materials->DeleteEntry("Item 1"), 1);
  // Reads the slot before the next commit: the deletion removed the entry's own deck, while the
  // joined one still has "CARD 1".
  EXPECT_EQ(Slot("proj", kSampleArea, kMaterialDeck), "CARD 1\nCARD 3A\nCARD 3B");
  ASSERT_EQ(materials->Commit(), 1);
  EXPECT_EQ(Slot("proj", kSampleArea, kMaterialDeck), "CARD 3A\nCARD 3B");
}

TEST_F(AreaItemSetTest, SaveDataReplacesTheEntriesByTheGridsColumns) {
  auto materials = Set(kMaterialSet);
  ASSERT_EQ(materials->AddEntry("Old"), 1);
  Grid grid;
  grid.Row("MiIndex", {"1.1", "1.2", "1.3"});
  grid.Row("MiDescription", {"a", "b", "c"});
  EXPECT_EQ(materials->SaveData(3, grid.names, grid.values, grid.units, nullptr), 1);
  // "Old" is gone, and without a list of names the columns are numbered from 1.
  EXPECT_EQ(Names(*materials), (std::vector<std::string>{"Item 1", "Item 2", "Item 3"}));
  EXPECT_EQ(Value(*materials, "Item 2", "MiDescription"), "b");
  EXPECT_EQ(Value(*materials, "Item 3", "MiIndex"), "1.3");

  unsigned long count = 0;
  CStrList names;
  CStrList values;
  CStrList units;
  ASSERT_EQ(materials->GetData(count, names, values, units, nullptr), 1);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(names.Texts(), (std::vector<std::string>{"MiIndex", "MiDescription"}));
  // Index 1 is the row "MiDescription"; its values come back joined in entry order, just as they
  // were passed in.
  EXPECT_EQ(std::string(values.GetTextAt(1)), "a__$_LIST_$___b__$_LIST_$___c");

  CStrList entry_names;
  entry_names.Append("North");
  Grid one;
  one.Row("MiIndex", {"2.5"});
  EXPECT_EQ(materials->SaveData(1, one.names, one.values, one.units, &entry_names), 1);
  EXPECT_EQ(Names(*materials), std::vector<std::string>{"North"});
  // A count beyond the grid's columns makes no blank entries: it is refused.
  for (const unsigned long count : {2UL, 4294967295UL}) {
    EXPECT_EQ(materials->SaveData(count, one.names, one.values, one.units, nullptr), 0) << count;
    EXPECT_EQ(Names(*materials), std::vector<std::string>{"North"}) << count;
  }

  // A count of 0 is accepted: the entries are deleted and the change is kept, but the answer is 0
  // because no column was written.
  EXPECT_EQ(materials->SaveData(0, one.names, one.values, one.units, nullptr), 0);
  EXPECT_TRUE(Names(*materials).empty());
  EXPECT_EQ(Slot("proj", kSampleArea, kMaterialDeck), "<no slot>");
}

// Two columns of one name: the second cannot be added once every entry was
// deleted. The set is put back as it was rather than left with the first
// column alone.
TEST_F(AreaItemSetTest, ASaveThatFailsHalfWayLeavesTheSetAsItWas) {
  auto materials = Set(kMaterialSet);
  Grid before;
  before.Row("MiIndex", {"1.1", "1.2"});
  ASSERT_EQ(materials->SaveData(2, before.names, before.values, before.units, nullptr), 1);
  // Cards are added so that the failed save has a card slot and a joined deck to bring back,
  // besides the values.
  PutCards("__$$__MAT_ENTRY_2", "CARD 2");
  ASSERT_EQ(materials->Commit(), 1);

  CStrList twice;
  twice.Append("Same");
  twice.Append("Same");
  Grid grid;
  grid.Row("MiIndex", {"9.1", "9.2"});
  // The first "Same" is added and written; the second is refused as taken, which ends the save
  // after the old entries were already deleted.
  EXPECT_EQ(materials->SaveData(2, grid.names, grid.values, grid.units, &twice), 0);
  EXPECT_EQ(Names(*materials), (std::vector<std::string>{"Item 1", "Item 2"}));
  EXPECT_EQ(Value(*materials, "Item 1", "MiIndex"), "1.1");
  EXPECT_EQ(Value(*materials, "Item 2", "MiIndex"), "1.2");
  EXPECT_EQ(Slot("proj", kSampleArea, "__$$__MAT_ENTRY_2__$$__CFG_CARDS_"), "CARD 2");
  EXPECT_EQ(Slot("proj", kSampleArea, kMaterialDeck), "CARD 2");
  // The same set object must go on working after the dropped change. Number 3 shows that 1 and 2
  // are listed again.
  EXPECT_EQ(materials->AddEntry("Item 3"), 1);
  EXPECT_EQ(SlotOf(*materials, "Item 3"), "__$$__MAT_ENTRY_3");
}

TEST_F(AreaItemSetTest, IndexingOptionsAreRCOrBlank) {
  struct Case {
    const char* text;
    char option;
  };
  // The whole text is compared, so "RC" is blank although it starts with a valid letter. The null
  // case stands for a slot that is absent.
  const Case cases[] = {{"R", 'R'}, {"C", 'C'}, {"X", ' '}, {"RC", ' '}, {nullptr, ' '}};
  for (const Case& c : cases) {
    CplAreaConfigItem title(0, 2289, File("proj").c_str(), kSampleArea, kSampleArea, "P1", nullptr, 0);
    ASSERT_EQ(title.IsValid(), 1);
    if (c.text != nullptr) {
      ASSERT_EQ(title.SetValue("ArAreaIndexingOption", c.text, 0), 1);
    } else {
      // Removes the value the case before it left in the area.
      title.DeleteAttribute("ArAreaIndexingOption");
    }
    EXPECT_EQ(pl::config::IndexingOption(title, "ArAreaIndexingOption"), c.option) << (c.text ? c.text : "<none>");
    // A second item, made from the area instead of by names, must read the same stored option.
    CplAreaConfigItem of_the_area(*area_, 2289, 0);
    ASSERT_EQ(of_the_area.IsValid(), 1);
    EXPECT_EQ(pl::config::IndexingOption(of_the_area, "ArAreaIndexingOption"), c.option);
  }
}

TEST_F(AreaItemSetTest, IndexDataLoadsOnceUntilUnloaded) {
  auto materials = Set(kMaterialSet);
  EXPECT_EQ(materials->IsDataLoaded(), 0);
  EXPECT_EQ(materials->SaveIndexData(), 0);
  // The answer is not checked here, only that the area's data now counts as loaded.
  materials->LoadIndexData();
  EXPECT_EQ(materials->IsDataLoaded(), 1);
  // A repeated call answers 0 without loading again, and the data stays loaded.
  EXPECT_EQ(materials->LoadIndexData(), 0);
  EXPECT_EQ(materials->IsDataLoaded(), 1);
  EXPECT_EQ(materials->UnLoadIndexData(), 0);
  EXPECT_EQ(materials->IsDataLoaded(), 0);
  // With the project's indexing file the project's data is built as well.
  pl::fs::testing::PutFile(scenario_ / "INDEXING.DAT", "");
  // The unload above is what lets this call do its work; without it the call would return at once
  // and never reach the indexing file.
  materials->LoadIndexData();
  EXPECT_EQ(materials->IsDataLoaded(), 1);
}

}  // namespace
