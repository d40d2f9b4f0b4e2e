/*
 * Sends grids of columns through SaveData and GetData of item sets and checks the stored entries,
 * mostly through InstantiateEntry or a set opened anew. A grid is built from slot, value and units
 * rows into the three parallel lists that the exchange works on. Besides plain saves the tests
 * cover a save refused or killed half way, one running beside another process's adds, groups of
 * unit substations, and exceptions of one contractor set. The wage tests depend on a map shared by
 * the sets of the process: reading the general set fills it, and saving rates uses it to find the
 * entries to replace.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/facet.h"
#include "platform/fs/test_child.h"
#include "platform/fs/tree.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/test_hooks.h"
#include "platform/ui/box_recorder.h"
#include "project/config/item_set_test_support.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/object_file_slots.h"

namespace pl::config::testing {
namespace {

using Texts = std::vector<std::string>;
// One grid column: (slot, value, units) rows.
using Column = std::vector<std::tuple<const char*, std::string, std::string>>;

// The lists are parallel and not const, because the exchange takes them by plain reference;
// `count` is the number of columns.
struct Grid {
  CStrList names;
  CStrList values;
  CStrList units;
  unsigned long count = 0;
};

Grid GridOf(const std::vector<Column>& columns) {
  Grid grid;
  for (const Column& column : columns) {
    CStrList names;
    CStrList values;
    CStrList units;
    for (const auto& [slot, value, unit] : column) {
      names.Append(slot);
      values.Append(value.c_str());
      units.Append(unit.c_str());
    }
    // `count` serves as the index of the column being added and, once the loop is done, as the
    // number of columns.
    CplGUILib::AddEntryToGUILists(static_cast<int>(grid.count++), names, values, units, grid.names, grid.values,
                                  grid.units);
  }
  return grid;
}

// The value of `slot` in column `column` of a grid read back; "" when missing.
std::string Cell(Grid& grid, int column, const char* slot) {
  CStrList values;
  CStrList units;
  if (CplGUILib::GetEntryFromGUILists(column, grid.names, grid.values, grid.units, values, units) == 0) return "";
  // The column's values come back in the order of grid.names, so the row of the slot name there is
  // also the row of its value.
  const long row = grid.names.GetIndex(slot);
  return row >= 0 && values.GetTextAt(static_cast<unsigned long>(row)) != nullptr
             ? values.GetTextAt(static_cast<unsigned long>(row))
             : "";
}

std::string Text(CplProjectConfigItemSet& set, const char* entry, const char* slot) {
  const std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(entry));
  if (!item) return "<no entry>";
  char text[256] = {};
  return item->GetValue(slot, text, sizeof text) != 0 ? text : "<none>";
}

// The wage-rate entry names of each workforce, as the wage-data reads leave them.
class WageMap : public CplProjectConfigItemSet {
 public:
  // The class exists to reach this member from the tests. It is static, so a read through one set
  // changes what the others see.
  static std::map<double, std::list<std::string>>& Map() { return m_nwrmap; }
};

using ItemSetExchangeTest = ItemSetTest;

TEST_F(ItemSetExchangeTest, SavedColumnsReplaceTheEntriesAndReadBackInOrder) {
  auto set = Set(2300);
  Add(*set, "Old", nullptr, {{"MhIndex", "9"}});
  Grid saved = GridOf({{{"MhIndex", "1", " "}}, {{"MhIndex", "2", " "}}, {{"MhIndex", "3", " "}}});
  // Without a list of names the columns are named by position, "Item 1" to "Item 3", and "Old" is
  // gone because a save replaces the entries.
  ASSERT_EQ(set->SaveData(saved.count, saved.names, saved.values, saved.units, nullptr), 1);
  EXPECT_EQ(Entries(*set), (Texts{"Item 1", "Item 2", "Item 3"}));

  Grid read;
  ASSERT_EQ(set->GetData(read.count, read.names, read.values, read.units, nullptr), 1);
  EXPECT_EQ(read.count, 3UL);
  EXPECT_EQ(Cell(read, 0, "MhIndex"), "1");
  EXPECT_EQ(Cell(read, 2, "MhIndex"), "3");

  CStrList names;
  names.Append("North");
  names.Append("South");
  Grid named = GridOf({{{"MhIndex", "4", " "}}, {{"MhIndex", "5", " "}}});
  // With a list of names column i takes name i, and two columns leave two entries where there were
  // three.
  ASSERT_EQ(set->SaveData(named.count, named.names, named.values, named.units, &names), 1);
  EXPECT_EQ(Entries(*set), (Texts{"North", "South"}));
}

TEST_F(ItemSetExchangeTest, ASaveThatCannotStoreAColumnLeavesTheSetAsItWas) {
  auto set = Set(2300);
  Add(*set, "Kept", "KEPT CARD", {{"MhIndex", "9"}});
  ASSERT_EQ(set->Commit(), 1);
  // The second column's name is taken by the first.
  CStrList names;
  names.Append("Twice");
  names.Append("Twice");
  Grid grid = GridOf({{{"MhIndex", "1", " "}}, {{"MhIndex", "2", " "}}});
  // By the time the second "Twice" is refused, "Kept" has been deleted and the first "Twice"
  // written. The refusal must take all of that back.
  EXPECT_EQ(set->SaveData(grid.count, grid.names, grid.values, grid.units, &names), 0);

  auto reopened = Set(2300);
  EXPECT_EQ(Entries(*reopened), Texts{"Kept"});
  EXPECT_EQ(Text(*reopened, "Kept", "MhIndex"), "9");
  const std::unique_ptr<CplProjectConfigItem> kept(reopened->InstantiateEntry("Kept"));
  CplString cards;
  EXPECT_EQ(kept->GetCards(cards), 1);
  EXPECT_EQ(cards.str(), "KEPT CARD");
  // Deleting all entries empties the deck too, so the card being here shows that the dropped
  // change covered the deck as well.
  EXPECT_EQ(SetDeck(*reopened), "KEPT CARD");
}

TEST_F(ItemSetExchangeTest, ACountBeyondTheGridsColumnsIsRefusedAndChangesNothing) {
  auto set = Set(2300);
  Add(*set, "Kept", nullptr, {{"MhIndex", "9"}});
  Grid grid = GridOf({{{"MhIndex", "1", " "}}, {{"MhIndex", "2", " "}}});
  // 3 is one more than the grid's two columns. The count is checked before the old entries are
  // deleted, which is why "Kept" survives.
  for (const unsigned long count : {3UL, 99999UL, 4294967295UL}) {
    EXPECT_EQ(set->SaveData(count, grid.names, grid.values, grid.units, nullptr), 0) << count;
    EXPECT_EQ(Entries(*set), Texts{"Kept"}) << count;
  }
}

// Gives each column one more than the column before it: two columns from 1 hold "1" and "2".
Grid IndexGrid(int columns, int first_value) {
  std::vector<Column> grid;
  for (int i = 0; i < columns; ++i) grid.push_back({{"MhIndex", std::to_string(first_value + i), " "}});
  return GridOf(grid);
}

// Killed just before any of its steps, a save leaves every entry as it was
// or every entry as saved, never some of each.
TEST_F(ItemSetExchangeTest, ASaveKilledAtAnyStepLeavesTheOldEntriesOrTheNew) {
  constexpr int kColumns = 40;
  // The old values run from 1000 to 1039 and the new ones from 2000 to 2039, so an entry left over
  // from the other save can be told by its value.
  Grid old_grid = IndexGrid(kColumns, 1000);
  Grid new_grid = IndexGrid(kColumns, 2000);
  const auto save = [&](Grid& grid) {
    return Set(2300)->SaveData(grid.count, grid.names, grid.values, grid.units, nullptr);
  };
  // The entries with their values, in entry order, as a set opened anew reads them.
  const auto stored = [&] {
    Texts entries;
    for (const std::string& entry : EntriesOf(2300))
      entries.push_back(entry + "=" + EntryValue(2300, entry.c_str(), "MhIndex"));
    return entries;
  };
  // Both saves are run to their end first, to have the two states that a killed save may leave.
  ASSERT_EQ(save(new_grid), 1);
  const Texts saved = stored();
  ASSERT_EQ(save(old_grid), 1);
  const Texts before = stored();
  // Step 0 stops nothing: the save runs through, and the hook counts the steps at which the loop
  // below kills it.
  pl::objstore::StopAtStep(0);
  ASSERT_EQ(save(new_grid), 1);
  pl::objstore::EndTestHooks();
  const int steps = pl::objstore::StepsCounted();
  ASSERT_GT(steps, 0);

  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE("killed before step " + std::to_string(step) + " of " + std::to_string(steps));
    // Puts the old entries back, since the child before may have left either state.
    ASSERT_EQ(save(old_grid), 1);
    ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
    const std::optional<int> ended = pl::fs::testing::RunInChildWithin(std::chrono::minutes(1), [&] {
      // Set within the child, so that only its save is killed and this process goes on.
      pl::objstore::StopAtStep(step);
      save(new_grid);
      return 1;  // the save ended before the step it was to die at
    });
    // No value means that the child did not end by itself. A 1 would mean that it got past the
    // save without being stopped.
    ASSERT_EQ(ended, std::nullopt);
    const Texts left = stored();
    EXPECT_TRUE(left == before || left == saved) << ::testing::PrintToString(left);
  }
}

// Saves refused half way while another process adds entries take none of
// its adds away: every add answered with success is there afterwards.
TEST_F(ItemSetExchangeTest, ARefusedSaveTakesNoAddOfAnotherProcessAway) {
  constexpr int kAdds = 15;
  auto set = Set(2300);
  Add(*set, "Kept", nullptr, {{"MhIndex", "9"}});
  // The set goes before the files are closed, and each round below opens its own.
  set.reset();
  ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
  const auto failures =
      pl::fs::testing::RunRoundsInProcesses(2, kAdds, std::chrono::seconds(20), [&](int writer, int round) {
        // Writer 0 makes saves that must be refused and writer 1 adds entries; both turn the
        // answer they expect into 1, so one check serves both.
        int answer = 0;
        if (writer == 0) {
          // The second column's name is taken by the first.
          CStrList names;
          names.Append("Twice");
          names.Append("Twice");
          Grid grid = IndexGrid(2, 1);
          // Turned round: the refusal, 0, is the success here.
          answer = Set(2300)->SaveData(grid.count, grid.names, grid.values, grid.units, &names) == 0 ? 1 : 0;
        } else {
          answer = Set(2300)->AddEntry(("Added " + std::to_string(round)).c_str());
        }
        return pl::objstore::OpenFiles::Instance().CloseAll().ok() && answer == 1 ? 0 : 1;
      });
  EXPECT_EQ(failures, (std::vector<std::optional<int>>{0, 0}));
  // The order counts too: the rounds of writer 1 follow one another, so its names stand in round
  // order after "Kept". A refused save that wrote back an older list would lose some of them.
  Texts expected{"Kept"};
  for (int round = 0; round < kAdds; ++round) expected.push_back("Added " + std::to_string(round));
  EXPECT_EQ(EntriesOf(2300), expected);
}

TEST_F(ItemSetExchangeTest, UnitSubstationColumnsTakeTheFirstColumnsIdentifiers) {
  auto set = Set(2319);
  // Has to exist beforehand: for a first group the save adds entries for the second and third
  // column, not for the first.
  Add(*set, "Item 1", nullptr);
  // The second and third column lack the three identifiers, which the save then fills in from the
  // column before.
  Grid grid = GridOf({{{"PdId", "12", " "}, {"PdParentId", "21", " "}, {"PdSubordinateId", "0", " "}},
                      {{"PdDescription", "B", " "}},
                      {{"PdDescription", "C", " "}}});
  set->SetEntryNumber(1);
  ASSERT_EQ(set->SaveData(grid.count, grid.names, grid.values, grid.units, nullptr), 1);
  EXPECT_EQ(Entries(*set), (Texts{"Item 1", "Item 2", "Item 3"}));
  const char* columns[] = {"1", "2", "3"};
  for (int i = 0; i < 3; ++i) {
    const std::string entry = "Item " + std::to_string(i + 1);
    EXPECT_EQ(Text(*set, entry.c_str(), "PdId"), "12") << entry;
    EXPECT_EQ(Text(*set, entry.c_str(), "PdParentId"), "21") << entry;
    EXPECT_EQ(Text(*set, entry.c_str(), "PdSubordinateId"), "0") << entry;
    EXPECT_EQ(Text(*set, entry.c_str(), "PdUnitSubstationColumnNumber"), columns[i]) << entry;
  }

  // A later group fills its existing entries and adds nothing.
  for (const char* name : {"Item 4", "Item 5", "Item 6"}) Add(*set, name, nullptr);
  Grid later = GridOf({{{"PdId", "13", " "}}, {{"PdId", "13", " "}}, {{"PdId", "13", " "}}});
  // Names are the column index plus this number, so the three columns go to "Item 4", "Item 5" and
  // "Item 6".
  set->SetEntryNumber(4);
  ASSERT_EQ(set->SaveData(later.count, later.names, later.values, later.units, nullptr), 1);
  EXPECT_EQ(Entries(*set).size(), 6UL);
  EXPECT_EQ(Text(*set, "Item 5", "PdId"), "13");
  // The column number is written for the first group only, so these entries stay without it.
  EXPECT_EQ(Text(*set, "Item 5", "PdUnitSubstationColumnNumber"), "<none>");

  // Reading begins at the entry of this name, found without regard to case. The "13" in column 0
  // shows it, as the first group holds "12".
  set->SetEntryName("ITEM 4");
  Grid read;
  ASSERT_EQ(set->GetData(read.count, read.names, read.values, read.units, nullptr), 1);
  // For this class the count is 3 however many entries are listed.
  EXPECT_EQ(read.count, 3UL);
  EXPECT_EQ(Cell(read, 0, "PdId"), "13");
}

TEST_F(ItemSetExchangeTest, ExceptionsOfAnotherContractorSetAreRenamedAndKept) {
  auto engineering = Set(2303);
  Add(*engineering, "Eng 1", "E1", {{"CsContractorSetNumber", "1"}});
  Add(*engineering, "Eng 2", "E2", {{"CsContractorSetNumber", "2"}});
  auto exceptions = Set(2313);
  Add(*exceptions, "Item 1", "X1", {{"CsContractorSetNumber", "1"}});
  Add(*exceptions, "Item 2", "X2", {{"CsContractorSetNumber", "1"}});
  Add(*exceptions, "Item 3", "X3", {{"CsContractorSetNumber", "2"}});
  Add(*exceptions, "Item 4", "X4", {{"CsContractorSetNumber", "2"}});
  // This commit records the exceptions under their contractor sets in "Conset Info", which is
  // where the read and the save below look them up.
  ASSERT_EQ(exceptions->Commit(), 1);

  // From here on reads and saves concern contractor set 2 alone, whose exceptions are "Item 3" and
  // "Item 4".
  exceptions->SetConsetNum(2);
  Grid read;
  ASSERT_EQ(exceptions->GetData(read.count, read.names, read.values, read.units, nullptr), 1);
  EXPECT_EQ(read.count, 2UL);

  // "Item 1" belongs to contractor set 1, so its column is renamed: the first try is 1 plus the 4
  // old entries, "Item 5", which is free. "Item 3" is set 2's own and keeps its name.
  CStrList names;
  for (const char* name : {"Item 1", "Item 3", "Item 5"}) names.Append(name);
  Grid grid = GridOf({{{"CsNote", "a", " "}}, {{"CsNote", "b", " "}}, {{"CsNote", "c", " "}}});
  ASSERT_EQ(exceptions->SaveData(grid.count, grid.names, grid.values, grid.units, &names), 1);
  // "Item 3" and "Item 4" were deleted first and the columns added in turn, so the renamed "Item
  // 5" comes before "Item 3".
  EXPECT_EQ(Entries(*exceptions), (Texts{"Item 1", "Item 2", "Item 5", "Item 3"}));
  EXPECT_EQ(Text(*exceptions, "Item 5", "CsNote"), "a");
  EXPECT_EQ(Text(*exceptions, "Item 5", "CsContractorSetNumber"), "2");
  EXPECT_EQ(Text(*exceptions, "Item 3", "CsNote"), "b");
  EXPECT_EQ(Text(*exceptions, "Item 1", "CsContractorSetNumber"), "1");
  // The deck goes by contractor set, the engineering card before the exceptions. X3 and X4 went
  // with their entries, and the saved columns brought no cards.
  EXPECT_EQ(SummaryDeck("Conset Info"), "E1\nX1\nX2\nE2");

  exceptions->SetConsetNum(0);
  EXPECT_EQ(exceptions->GetExceptionData(read.count, read.names, read.values, read.units, nullptr), 0);
  // Without a contractor set the read answers 0, but it has emptied the lists first, so no rows of
  // the earlier read remain.
  EXPECT_EQ(read.names.GetLength(), 0UL);
}

class WageDataTest : public ItemSetTest {
 protected:
  void SetUp() override {
    ItemSetTest::SetUp();
    general_ = Set(2307);
    rates_ = Set(2309);
    // Workforces 1 and 2 have general entries, while the rates are for 1 and 3: one workforce is
    // without rates and one without a general entry.
    Add(*general_, "General 1", nullptr, {{"CwWorkforceNumber", 1.0}});
    Add(*general_, "General 2", nullptr, {{"CwWorkforceNumber", 2.0}});
    Add(*rates_, "Item 1", nullptr, {{"CwWorkforceNumber", 1.0}, {"CwCraftCode", "51"}, {"CwCraftWageRate", 20.0}});
    Add(*rates_, "Item 2", nullptr, {{"CwWorkforceNumber", 1.0}, {"CwCraftCode", "53"}});
    Add(*rates_, "Item 3", nullptr, {{"CwWorkforceNumber", 3.0}, {"CwCraftCode", "51"}});
  }
  // Fills the shared map as a side effect, which the rate tests need before they save.
  void ReadGeneral() {
    Grid grid;
    ASSERT_EQ(general_->GetData(grid.count, grid.names, grid.values, grid.units, nullptr), 1);
    EXPECT_EQ(grid.count, 2UL);
  }
  static Column RateColumn(const char* code, const char* rate, const std::string& units = " ") {
    return {{"CwCraftCode", code, " "}, {"CwCraftWageRate", rate, units}};
  }

  std::unique_ptr<CplProjectConfigItemSet> general_;
  std::unique_ptr<CplProjectConfigItemSet> rates_;
};

TEST_F(WageDataTest, TheGeneralReadListsEachWorkforcesRateEntries) {
  ReadGeneral();
  // Workforce 2 is listed with no rates, and workforce 3 is listed although it has no general
  // entry.
  const std::map<double, std::list<std::string>> expected = {{1, {"Item 1", "Item 2"}}, {2, {}}, {3, {"Item 3"}}};
  EXPECT_EQ(WageMap::Map(), expected);

  // Chooses the workforce whose rates the next read or save is about.
  rates_->SetCWFNum(1);
  Grid grid;
  ASSERT_EQ(rates_->GetData(grid.count, grid.names, grid.values, grid.units, nullptr), 1);
  ASSERT_GT(grid.count, 2UL);
  // Craft 51 comes first and shows Item 1's rate; the other crafts only their name and code.
  EXPECT_EQ(Cell(grid, 0, "CwCraftCode"), "51");
  EXPECT_EQ(Cell(grid, 0, "CwCraftWageRate"), "20");
  EXPECT_EQ(Cell(grid, 2, "CwCraftWageRate"), " ");
}

TEST_F(WageDataTest, SavingRatesReplacesOnlyTheWorkforcesOwnEntries) {
  ReadGeneral();
  // The rate entry listed for workforce 1 was moved to workforce 3 since the read.
  Put(*rates_, "Item 2", {{"CwWorkforceNumber", 3.0}});
  const std::string skipped_units = "Loc#@!@#" + CplFacet::ConstructTypePrefix(PL_FACET_REAL).str() + "2004";
  // Of the four columns the first and third are stored. The second has no rate, and the fourth is
  // passed over for its units.
  Grid grid = GridOf({RateColumn("51", "30"),
                      {{"CwCraftCode", "53", " "}},
                      RateColumn("54", "31"),
                      RateColumn("56", "32", skipped_units)});
  rates_->SetCWFNum(1);
  ASSERT_EQ(rates_->SaveData(grid.count, grid.names, grid.values, grid.units, nullptr), 1);

  // The map lists "Item 1" and "Item 2" for workforce 1, but "Item 2" now says 3 and is kept. The
  // two stored columns take the free names "Item 1" and "Item 4" and are listed last.
  EXPECT_EQ(Entries(*rates_), (Texts{"Item 2", "Item 3", "Item 1", "Item 4"}));
  EXPECT_EQ(Text(*rates_, "Item 1", "CwCraftCode"), "51");
  EXPECT_EQ(Text(*rates_, "Item 4", "CwCraftCode"), "54");
  EXPECT_EQ(Text(*rates_, "Item 2", "CwCraftCode"), "53");
  // The save brings the map up to date, so the moved "Item 2" is no longer listed for workforce 1.
  EXPECT_EQ(WageMap::Map().at(1), (std::list<std::string>{"Item 1", "Item 4"}));
}

TEST_F(WageDataTest, AMapReadFromAnotherFileDeletesNothingHere) {
  const auto other = cache_ / "P2" / "BaseCase";
  // The entries must be in the files before the tree is copied, or the copy would lack them.
  ASSERT_TRUE(pl::core::CommitOpenFiles().ok());
  ASSERT_TRUE(pl::fs::CopyTree(scenario_.string(), other.string(), cache_.string()).ok());
  CplProjectConfigItemSet other_general(1, 2307, (other / "STD").c_str(), nullptr, nullptr, "P2", "BaseCase", 0,
                                        nullptr);
  Grid read;
  ASSERT_EQ(other_general.GetData(read.count, read.names, read.values, read.units, nullptr), 1);
  // The map now holds the other file's names for workforce 1, which are spelled like the two
  // entries here.
  ASSERT_EQ(WageMap::Map().at(1).size(), 2UL);

  Grid grid = GridOf({RateColumn("57", "40")});
  rates_->SetCWFNum(1);
  ASSERT_EQ(rates_->SaveData(grid.count, grid.names, grid.values, grid.units, nullptr), 1);
  // Both entries of workforce 1 are still here, and the new rate takes the next free name.
  EXPECT_EQ(Entries(*rates_), (Texts{"Item 1", "Item 2", "Item 3", "Item 4"}));
}

TEST_F(WageDataTest, NegativeWorkforceNumbersAreRefusedWithAMessage) {
  ReadGeneral();
  // Set up before the checks, so that the message is recorded and can be compared.
  pl::ui::ScopedBoxRecorder boxes;
  EXPECT_EQ(general_->ValidateCWF(), 1);
  Put(*general_, "General 2", {{"CwWorkforceNumber", -1.0}});
  ReadGeneral();
  // The rate set answers 1 with the same negative number stored: the refusal comes from the
  // general set alone.
  EXPECT_EQ(rates_->ValidateCWF(), 1);
  EXPECT_EQ(general_->ValidateCWF(), 0);
  // One box for three calls, so the two that answered 1 showed no message.
  ASSERT_EQ(boxes.boxes().size(), 1UL);
  EXPECT_EQ(boxes.boxes()[0].text,
            "One of the item has negative construction work force number.Please modify it to proceed");
}

TEST_F(ItemSetExchangeTest, NewScopeEntriesGetTheirDefaults) {
  auto procurement = Set(2306);
  // Added without values, so what is read back was written by the adding itself.
  Add(*procurement, "Proc", nullptr);
  for (const char* slot :
       {"CsCivilContractor", "CsElectricalContractor", "CsEquipmentContractor", "CsInstrumentationContractor",
        "CsInsulationContractor", "CsPaintContractor", "CsPipingContractor", "CsSteelContractor"}) {
    EXPECT_EQ(Text(*procurement, "Proc", slot), "1") << slot;
  }
  // The other case: an entry of this class starts without defaults, and loading its slots gives
  // none.
  auto index = Set(2300);
  Add(*index, "Index", nullptr);
  CStrList slots;
  CStrList values;
  const std::unique_ptr<CplProjectConfigItem> item(index->InstantiateEntry("Index"));
  item->LoadAllSlots(slots, values, 0, 0);
  EXPECT_EQ(slots.GetLength(), 0UL);
}

}  // namespace
}  // namespace pl::config::testing
