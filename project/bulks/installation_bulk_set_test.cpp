// Installation bulk sets on a component of the sample scenario: entry
// numbering, the joined cards in line and loop order, entry deletion and the
// exchange of all entries with the user interface. Entry cards are written
// into the entries' card slots directly, or by the entries' own commits.
#include "project/bulks/installation_bulk_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fs/test_child.h"
#include "platform/lists/list2.h"
#include "platform/objstore/open_files.h"
#include "platform/objstore/test_hooks.h"
#include "platform/sqlite/sqlite.h"
#include "platform/util/string_lib.h"
#include "project/bulks/installation_bulk_test_support.h"
#include "project/decks/object_cards.h"
#include "project/templates/cpl_template_list.h"

namespace pl::bulks::testing {
namespace {

using InstallationBulkSetTest = BulkTest;

TEST_F(InstallationBulkSetTest, EntriesTakeTheFirstFreeNumberUpToTheKindsMaximum) {
  {
    TestSet set(7135, component_.get(), 1);
    ASSERT_EQ(set.IsValid(), 1);
    EXPECT_EQ(set.ClassId(), 7315u) << "a multiple class gives its set class";
    char slot[32];
    ASSERT_EQ(set.CreateNewEntrySlot(slot), 1);
    EXPECT_STREQ(slot, "__$$__NB_ENTRY_1");
    for (const char* name : {"Line 1", "Line 2", "Line 3"}) ASSERT_EQ(set.AddEntry(name), 1);
    ASSERT_EQ(set.DeleteEntry("Line 2"), 1);
    ASSERT_EQ(set.AddEntry("Line 4"), 1);
    EXPECT_EQ(set.SlotOf("Line 4"), "__$$__NB_ENTRY_2");
    EXPECT_EQ(Entries(set), (std::vector<std::string>{"Line 1", "Line 3", "Line 4"}));

    // Names are found without regard to case; a name given twice is refused.
    const std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry("LINE 1"));
    ASSERT_NE(entry, nullptr);
    EXPECT_STREQ(entry->SlotName(), "__$$__NB_ENTRY_1");
    EXPECT_EQ(entry->ClassId(), 7135u);
    // So is a name equal to an entry's but for case, and one with a line
    // feed or another control character.
    for (const char* refused : {"Line 3", "LINE 3", "", "Line\n5", "Line\t5", "Line\r"}) {
      EXPECT_EQ(set.AddEntry(refused), 0) << refused;
    }
    EXPECT_EQ(set.InstantiateEntry("Line 9"), nullptr);
    EXPECT_EQ(Entries(set), (std::vector<std::string>{"Line 1", "Line 3", "Line 4"}));
  }
  const struct {
    unsigned long set_class;
    int maximum;
  } kinds[] = {{7325, 5}, {7315, 98}, {7335, 99}};
  for (const auto& kind : kinds) {
    TestSet set(kind.set_class, component_.get(), 1);
    set.DeleteAllEntries();
    for (int i = 1; i <= kind.maximum; ++i) {
      ASSERT_EQ(set.AddEntry(("E" + std::to_string(i)).c_str()), 1) << kind.set_class << " " << i;
    }
    EXPECT_EQ(set.AddEntry("one more"), 0) << kind.set_class;
    char slot[32];
    EXPECT_EQ(set.CreateNewEntrySlot(slot), 0) << kind.set_class;
    EXPECT_EQ(Entries(set).size(), static_cast<std::size_t>(kind.maximum));
  }
}

TEST_F(InstallationBulkSetTest, CommitJoinsTheEntriesCardsInLineOrLoopOrder) {
  const struct {
    const char* what;
    unsigned long kind;
    std::vector<Entry> entries;
    std::string joined;
  } cases[] = {
      {"lines by number",
       7135,
       {{"A", "NB32 L12", {{"CpPipingLineNumber", "12"}}},
        {"B", "NB32 L3", {{"CpPipingLineNumber", "3"}}},
        {"C", "", {}},  // no cards: left out, the order kept
        {"D", "NB32 L7", {{"CpPipingLineNumber", "7"}}}},
       "NB32 L3\nNB32 L7\nNB32 L12"},
      {"one line without a number keeps the entry order",
       7135,
       {{"A", "NB32 L12", {{"CpPipingLineNumber", "12"}}},
        {"B", "NB32 NONE", {{"CpPipeMaterial", "CS"}}},
        {"C", "NB32 L3", {{"CpPipingLineNumber", "3"}}}},
       "NB32 L12\nNB32 NONE\nNB32 L3"},
      {"loops by number, a volumetric model after its loop",
       7175,
       {{"A", "NB6 L6", {{"CpInstrumentLoopNumber", "6"}}},
        {"B", "NB6 L5+", {{"CpInstrumentLoopNumber", "5"}, {"CpInstrumentVolumetricModel", "+"}}},
        {"C", "NB6 L5", {{"CpInstrumentLoopNumber", "5"}}}},
       "NB6 L5\nNB6 L5+\nNB6 L6"},
  };
  for (const auto& c : cases) {
    SetDeck("NB1 ADJUST\nNB32 OLD LINE\nNB9 PAINT");
    TestSet set(c.kind, component_.get(), 1);
    set.DeleteAllEntries();
    MakeEntries(set, c.entries);
    EXPECT_EQ(set.Commit(), 1) << c.what;
    CplString card_slot;
    set.CardSlot(card_slot);
    EXPECT_EQ(Slot(set.Fn(), kSampleComponent, card_slot.Text()), c.joined) << c.what;
    // Only the kind's own cards in the component's deck are replaced.
    const std::string middle = c.kind == 7135 ? c.joined : "NB32 OLD LINE\n" + c.joined;
    EXPECT_EQ(Deck(), "NB1 ADJUST\n" + middle + "\nNB9 PAINT") << c.what;
  }

  // Without cards the card slot goes, and the kind's cards leave the deck.
  TestSet lines(7135, component_.get(), 0);
  lines.DeleteAllEntries();
  MakeEntries(lines, {{"A", "", {{"CpPipingLineNumber", "1"}}}});
  lines.Commit();
  EXPECT_EQ(Slot("PROJNBP", kSampleComponent, "__$$__NB_ENTRIES_SLOTS___$$__NB_CARDS_"), "<no slot>");
  EXPECT_EQ(Deck().find("NB32"), std::string::npos) << Deck();
}

// The entries' own commits write their NB cards from the piping template;
// the set joins them by line number into its card slot and the deck.
TEST_F(InstallationBulkSetTest, APipingSetCommitsItsWrittenCardsInLineOrder) {
  const CplTemplateList templates;
  SetDeck("NB1 ADJUST");
  TestSet set(7135, component_.get(), 1);
  set.DeleteAllEntries();
  MakeEntries(set, {{"A", "", {{"CpPipingLineNumber", "12"}, {"CpPipeMaterial", "SS"}}},
                    {"B", "", {{"CpPipingLineNumber", "3"}, {"CpPipeMaterial", "CS"}}},
                    {"C", "", {{"CpPipingLineNumber", "7"}, {"CpPipeMaterial", "CU"}}}});
  ASSERT_EQ(set.Commit(), 1);
  CplString card_slot;
  set.CardSlot(card_slot);
  const std::string joined = Slot(set.Fn(), kSampleComponent, card_slot.Text());
  std::vector<std::string> cards;
  for (std::size_t from = 0; from <= joined.size();) {
    const std::size_t to = std::min(joined.find('\n', from), joined.size());
    cards.push_back(joined.substr(from, to - from));
    from = to + 1;
  }
  ASSERT_EQ(cards.size(), 3u) << joined;
  // Material at column 6, line number at 17-22, description at 24.
  const char* expected[][3] = {{"CS", "3     ", "Line 3"}, {"CU", "7     ", "Line 7"}, {"SS", "12    ", "Line 12"}};
  for (std::size_t i = 0; i < cards.size(); ++i) {
    ASSERT_GE(cards[i].size(), 30u) << cards[i];
    EXPECT_EQ(cards[i].substr(0, 5), "NB32 ") << i;
    EXPECT_EQ(cards[i].substr(5, 2), expected[i][0]) << i;
    EXPECT_EQ(cards[i].substr(16, 6), expected[i][1]) << i;
    EXPECT_EQ(cards[i].substr(23, std::string(expected[i][2]).size()), expected[i][2]) << i;
  }
  EXPECT_EQ(Deck(), "NB1 ADJUST\n" + joined);
}

// Adding, deleting and committing read the entry list as the file has it:
// entries another writer added since the set was read are kept, each under a
// number of its own, and a name the caller changed but has not written stays
// held.
TEST_F(InstallationBulkSetTest, EntriesAnotherWriterAddedAreKept) {
  TestSet held(7315, component_.get(), 1);
  ASSERT_EQ(held.AddEntry("A"), 1);
  ASSERT_EQ(held.AddEntry("Gone"), 1);
  ASSERT_EQ(held.SetValue(held.SlotOf("A").c_str(), "Renamed", 0), 1);
  {
    TestSet other(7315, component_.get(), 0);
    ASSERT_EQ(other.AddEntry("B"), 1);
  }
  ASSERT_EQ(held.DeleteEntry("Gone"), 1);
  ASSERT_EQ(held.AddEntry("C"), 1);
  {
    TestSet other(7315, component_.get(), 0);
    ASSERT_EQ(other.AddEntry("D"), 1);
  }
  ASSERT_EQ(held.Commit(), 1);
  TestSet written(7315, component_.get(), 0);
  EXPECT_EQ(Entries(written), (std::vector<std::string>{"Renamed", "B", "C", "D"}));
  EXPECT_EQ(written.SlotOf("B"), "__$$__NB_ENTRY_3");
  EXPECT_EQ(written.SlotOf("C"), "__$$__NB_ENTRY_2") << "the number the deleted entry freed";
}

// Two processes adding entries to one set at once, each add a process of its
// own (as each command of the host is), keep every entry.
TEST_F(InstallationBulkSetTest, TwoProcessesAddingEntriesKeepEveryEntry) {
  constexpr int kAdds = 15;
  { ASSERT_EQ(TestSet(7315, component_.get(), 1).IsValid(), 1); }
  ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
  const auto failures =
      pl::fs::testing::RunRoundsInProcesses(2, kAdds, std::chrono::seconds(20), [&](int writer, int round) {
        const std::string name = "W" + std::to_string(writer) + "-" + std::to_string(round);
        const int answer = CplInstallationBulkSet(7315, component_.get(), 1).AddEntry(name.c_str());
        return pl::objstore::OpenFiles::Instance().CloseAll().ok() && answer == 1 ? 0 : 1;
      });
  EXPECT_EQ(failures, (std::vector<std::optional<int>>{0, 0}));
  TestSet written(7315, component_.get(), 0);
  const std::vector<std::string> names = Entries(written);
  EXPECT_EQ(names.size(), 2U * kAdds);
  std::vector<std::string> slots;
  for (const std::string& name : names) slots.push_back(written.SlotOf(name.c_str()));
  std::sort(slots.begin(), slots.end());
  EXPECT_EQ(std::unique(slots.begin(), slots.end()), slots.end()) << "each entry under a number of its own";
}

// A set held since before another process deleted one of its entries and
// added another under the number: its next add keeps the other process's
// entry rather than naming the deleted one back, and an entry it held
// since then writes nothing more.
TEST_F(InstallationBulkSetTest, ASetHeldLongKeepsWhatAnotherProcessDeletedAndReplaced) {
  TestSet held(7315, component_.get(), 1);
  ASSERT_EQ(held.AddEntry("Old"), 1);
  const std::unique_ptr<CplInstallationBulk> old(held.InstantiateEntry("Old"));
  ASSERT_NE(old, nullptr);
  ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
  const auto other = pl::fs::testing::RunInChildWithin(std::chrono::seconds(20), [&] {
    CplInstallationBulkSet in_other(7315, component_.get(), 0);
    const bool done = in_other.DeleteEntry("Old") == 1 && in_other.AddEntry("Other New") == 1;
    return pl::objstore::OpenFiles::Instance().CloseAll().ok() && done ? 0 : 1;
  });
  ASSERT_EQ(other, 0);

  ASSERT_EQ(held.AddEntry("Mine"), 1);
  CStrList names;
  CStrList values;
  names.Append("CpPipeMaterial");
  values.Append("SS");
  ASSERT_EQ(old->UnLoadAllSlots(names, values, 0), 1);
  EXPECT_EQ(old->Commit(), 0);
  ASSERT_EQ(held.Commit(), 1);
  TestSet written(7315, component_.get(), 0);
  EXPECT_EQ(Entries(written), (std::vector<std::string>{"Other New", "Mine"}));
  EXPECT_EQ(written.SlotOf("Other New"), "__$$__NB_ENTRY_1");
  const std::unique_ptr<CplInstallationBulk> other_new(written.InstantiateEntry("Other New"));
  ASSERT_NE(other_new, nullptr);
  EXPECT_EQ(Text(*other_new, "CpPipeMaterial"), "<none>");
}

// A file an earlier build made may list names that differ only in case: the
// exact name finds its own entry, a name matching several but none exactly
// finds none, and no new entry takes such a name.
TEST_F(InstallationBulkSetTest, NamesDifferingOnlyInCaseAreToldApartByTheExactName) {
  {
    TestSet set(7315, component_.get(), 1);
    ASSERT_EQ(set.AddEntry("Line 1"), 1);
    CplGenericSlot list(set.UserInstance(), set.FnWithPath().c_str(), set.ObjectName(), set.SlotName());
    ASSERT_EQ(list.SetValue("__$$__NB_ENTRY_2", "LINE 1", 0), 1);
  }
  TestSet set(7315, component_.get(), 0);
  EXPECT_EQ(set.SlotOf("Line 1"), "__$$__NB_ENTRY_1");
  EXPECT_EQ(set.SlotOf("LINE 1"), "__$$__NB_ENTRY_2");
  EXPECT_EQ(set.SlotOf("line 1"), "<none>");
  EXPECT_EQ(set.AddEntry("lINE 1"), 0);
  ASSERT_EQ(set.DeleteEntry("LINE 1"), 1);
  EXPECT_EQ(Entries(set), std::vector<std::string>{"Line 1"});
}

TEST_F(InstallationBulkSetTest, DeletingAnEntryTakesOnlyItsOwnSlots) {
  TestSet set(7135, component_.get(), 1);
  std::vector<Entry> entries;
  for (int i = 1; i <= 12; ++i) {
    entries.push_back({"Line " + std::to_string(i), "NB32 L" + std::to_string(i), {{"CpPipeMaterial", "CS"}}});
  }
  MakeEntries(set, entries, "Hidden#@!@#_$T$_B1");
  CStrList before;
  ASSERT_EQ(set.AllSlots(before), 1);
  ASSERT_EQ(set.DeleteEntry("Line 1"), 1);
  CStrList after;
  ASSERT_EQ(set.AllSlots(after), 1);
  for (const std::string& slot : before.Texts()) {
    const bool of_entry_1 = slot == "__$$__NB_ENTRY_1" || slot == "__$$__NB_ENTRY_1__$$__NB_CARDS_" ||
                            slot.rfind(CplValueSlot::FacetSlotPrefix("__$$__NB_ENTRY_1"), 0) == 0;
    EXPECT_EQ(after.IsMember(slot.c_str()) == 0, of_entry_1) << slot;
  }
  EXPECT_EQ(Entries(set).size(), 11u);
  EXPECT_EQ(set.DeleteEntry("Line 1"), 0) << "no more such entry";
}

TEST_F(InstallationBulkSetTest, SaveAndGetDataExchangeAllEntriesAsColumns) {
  TestSet set(7135, component_.get(), 1);
  CStrList names;
  CStrList values;
  CStrList facets;
  names.AddTextList("CpPipingLineNumber\nCpPipeMaterial");
  values.Append("1__$_LIST_$___2__$_LIST_$___3");
  values.Append("CS__$_LIST_$___SS__$_LIST_$___CU");
  facets.Append("");
  facets.Append("");
  CStrList entry_names;
  entry_names.AddTextList("North\nSouth\nEast");
  SetDeck("NB1 ADJUST\nNB32 KEPT");
  ASSERT_EQ(set.SaveData(3, names, values, facets, &entry_names), 1);
  EXPECT_EQ(Entries(set), (std::vector<std::string>{"North", "South", "East"}));
  EXPECT_EQ(Deck(), "NB1 ADJUST\nNB32 KEPT") << "the set is not committed";
  EXPECT_EQ(set.SlotOf("North"), "__$$__NB_ENTRY_1");

  CStrList hide;
  hide.AddTextList("CpPipingLineNumber\nCpNotThere");
  set.ActivateDynamicHiding(1);
  ASSERT_EQ(set.SetSlotsToHide(hide), 1);
  int count = 0;
  CStrList got_names;
  CStrList got_values;
  CStrList got_facets;
  ASSERT_EQ(set.GetData(count, got_names, got_values, got_facets, nullptr), 1);
  EXPECT_EQ(count, 3);
  EXPECT_STREQ(list2_get_slot_value(&got_names, &got_values, "CpPipeMaterial"), "CS__$_LIST_$___SS__$_LIST_$___CU");
  const std::string hidden = list2_get_slot_value(&got_names, &got_facets, "CpPipingLineNumber");
  EXPECT_NE(hidden.find("Dynamic Hide"), std::string::npos) << hidden;
  EXPECT_EQ(std::string(list2_get_slot_value(&got_names, &got_facets, "CpPipeMaterial")).find("Dynamic Hide"),
            std::string::npos);
  EXPECT_EQ(got_names.IsMember("CpNotThere"), 0);

  // More columns than the kind holds are refused before anything goes.
  EXPECT_EQ(set.SaveData(99, names, values, facets, nullptr), 0);
  EXPECT_EQ(Entries(set), (std::vector<std::string>{"North", "South", "East"}));

  // Without names the entries are numbered; two columns of one name fill
  // the entry made for the first with the later column.
  ASSERT_EQ(set.SaveData(2, names, values, facets, nullptr), 1);
  EXPECT_EQ(Entries(set), (std::vector<std::string>{"Item 1", "Item 2"}));
  CStrList twice;
  twice.AddTextList("Same\nSame");
  ASSERT_EQ(set.SaveData(2, names, values, facets, &twice), 1);
  EXPECT_EQ(Entries(set), (std::vector<std::string>{"Same"}));
  const std::unique_ptr<CplInstallationBulk> same(set.InstantiateEntry("Same"));
  EXPECT_EQ(Text(*same, "CpPipeMaterial"), "SS");

  EXPECT_EQ(set.SaveData(0, names, values, facets, nullptr), 1);
  EXPECT_TRUE(Entries(set).empty());
}

// Every write of a set's entries, killed just before any of its steps,
// leaves every entry as it was or every entry as written, never some of
// each; one that fails answers 0 and leaves the old entries: the set's save
// of the grid, an entry's save of several columns, the set's commit of its
// entry list and an entry's commit of its values. Of the saves: a grid none
// of whose columns can be taken saves nothing, answers 0 and leaves the old
// entries, and so does a grid one of whose columns cannot be written (as a
// failing disk fails a write); a column whose entry cannot be made (its name
// is refused) is passed over and the other columns are saved.
TEST_F(InstallationBulkSetTest, AWriteOfTheEntriesKilledOrFailingLeavesTheOldEntriesOrTheNew) {
  // With templates the entries write cards, so that a commit answers 1.
  const CplTemplateList templates;
  constexpr int kColumns = 50;
  constexpr int kMiddle = kColumns / 2;
  struct Grid {
    CStrList names;
    CStrList values;
    CStrList facets;
    CStrList entry_names;
  };
  // A value the entries' object file refuses to write, as a failing disk
  // refuses a write.
  constexpr const char* kUnwritable = "UNWRITABLE";
  {
    const std::string file = TestSet(7135, component_.get(), 1).FnWithPath();
    ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
    auto db = pl::sqlite::Connection::Open(file + std::string(pl::objstore::kObjectFileExtension), "object file", {});
    ASSERT_TRUE(db.ok()) << db.status().message();
    // An entry's values, and the set's entry names, are facets of their slots.
    const std::string trigger = "CREATE TRIGGER unwritable BEFORE INSERT ON facets WHEN NEW.value = '" +
                                std::string(kUnwritable) + "' BEGIN SELECT RAISE(ABORT, 'the disk fails'); END";
    ASSERT_TRUE(db->Execute(trigger.c_str()).ok());
  }
  // The values of `prefix` in columns named after `named` (`prefix` when
  // null). Columns in `unmade` are named with a tab, which no entry name may
  // hold; the column `unwritable` holds the value that cannot be written.
  const auto grid_of = [&](const char* prefix, const std::vector<int>& unmade = {}, int unwritable = -1,
                           const char* named = nullptr) {
    auto grid = std::make_unique<Grid>();
    grid->names.Append("CpPipeMaterial");
    std::string values;
    for (int i = 0; i < kColumns; ++i) {
      values +=
          (i > 0 ? "__$_LIST_$___" : "") + (i == unwritable ? kUnwritable : std::string(prefix) + std::to_string(i));
      const bool refused = std::find(unmade.begin(), unmade.end(), i) != unmade.end();
      grid->entry_names.Append(
          (std::string(named != nullptr ? named : prefix) + (refused ? "\tline " : " line ") + std::to_string(i))
              .c_str());
    }
    grid->values.Append(values.c_str());
    grid->facets.Append("");
    return grid;
  };
  const auto old_grid = grid_of("OLD");
  const auto new_grid = grid_of("NEW");
  // Columns asked for, none there to take: the grid holds no row.
  const auto empty_grid = std::make_unique<Grid>();
  const auto unwritable_grid = grid_of("NEW", {}, kMiddle);
  const std::vector<int> unmade = {0, kMiddle, kColumns - 1};
  const auto gapped_grid = grid_of("NEW", unmade);
  std::vector<int> every_column(kColumns);
  for (int i = 0; i < kColumns; ++i) every_column[i] = i;
  const auto unnamed_grid = grid_of("NEW", every_column);
  // New values for the old entries, as an entry's save hands them back.
  const auto old_entries_grid = grid_of("NEW", {}, -1, "OLD");
  const auto old_entries_unwritable_grid = grid_of("NEW", {}, kMiddle, "OLD");
  const auto save = [&](Grid& grid, int columns) {
    TestSet set(7135, component_.get(), 1);
    return set.SaveData(columns, grid.names, grid.values, grid.facets, &grid.entry_names);
  };
  // The save of every column from the first old entry.
  const auto save_from_entry = [&](Grid& grid) {
    TestSet set(7135, component_.get(), 1);
    const std::unique_ptr<CplInstallationBulk> first(set.InstantiateEntry("OLD line 0"));
    return first ? first->SaveData(kColumns, grid.names, grid.values, grid.facets, &grid.entry_names) : -1;
  };
  // The middle old entry renamed in the set's list, which its commit writes.
  const auto commit_renamed = [&](const char* name) {
    TestSet set(7135, component_.get(), 1);
    return set.SetValue(set.SlotOf(("OLD line " + std::to_string(kMiddle)).c_str()).c_str(), name, 0) != 0
               ? set.Commit()
               : -1;
  };
  // The middle old entry's value set and committed.
  const auto commit_value = [&](const char* value) {
    TestSet set(7135, component_.get(), 1);
    const std::unique_ptr<CplInstallationBulk> entry(
        set.InstantiateEntry(("OLD line " + std::to_string(kMiddle)).c_str()));
    return entry && entry->SetValue("CpPipeMaterial", value, 0) != 0 ? entry->Commit() : -1;
  };
  // The entries with their values, in entry order, as a set opened anew reads them.
  const auto stored = [&] {
    TestSet set(7135, component_.get(), 1);
    std::vector<std::string> entries;
    for (const std::string& name : Entries(set)) {
      const std::unique_ptr<CplInstallationBulk> entry(set.InstantiateEntry(name.c_str()));
      entries.push_back(name + "=" + (entry ? Text(*entry, "CpPipeMaterial") : "<none>"));
    }
    return entries;
  };
  ASSERT_EQ(save(*new_grid, kColumns), 1);
  const std::vector<std::string> saved = stored();
  ASSERT_EQ(saved.size(), static_cast<std::size_t>(kColumns));
  std::vector<std::string> saved_but_unmade;
  for (int i = 0; i < kColumns; ++i) {
    if (std::find(unmade.begin(), unmade.end(), i) == unmade.end()) saved_but_unmade.push_back(saved[i]);
  }
  ASSERT_EQ(save(*old_grid, kColumns), 1);
  const std::vector<std::string> before = stored();
  std::vector<std::string> old_entries_saved;
  for (int i = 0; i < kColumns; ++i)
    old_entries_saved.push_back("OLD line " + std::to_string(i) + "=NEW" + std::to_string(i));
  std::vector<std::string> renamed = before;
  renamed[kMiddle] = "RENAMED=OLD" + std::to_string(kMiddle);
  std::vector<std::string> revalued = before;
  revalued[kMiddle] = "OLD line " + std::to_string(kMiddle) + "=REVALUED";

  struct Case {
    const char* what;
    std::function<int()> write;
    int answer;
    const std::vector<std::string>& after;
  };
  const Case cases[] = {
      {"every column taken", [&] { return save(*new_grid, kColumns); }, 1, saved},
      {"no column taken", [&] { return save(*empty_grid, 3); }, 0, before},
      {"the one column not taken", [&] { return save(*empty_grid, 1); }, 0, before},
      {"first, middle and last column's entry not made", [&] { return save(*gapped_grid, kColumns); }, 1,
       saved_but_unmade},
      {"no column's entry made", [&] { return save(*unnamed_grid, kColumns); }, 0, before},
      {"the middle column not written", [&] { return save(*unwritable_grid, kColumns); }, 0, before},
      {"an entry's save of every column", [&] { return save_from_entry(*old_entries_grid); }, 1, old_entries_saved},
      {"an entry's save, the middle column not written", [&] { return save_from_entry(*old_entries_unwritable_grid); },
       0, before},
      {"the set's commit of a renamed entry", [&] { return commit_renamed("RENAMED"); }, 1, renamed},
      {"the set's commit of a name not written", [&] { return commit_renamed(kUnwritable); }, 0, before},
      {"an entry's commit", [&] { return commit_value("REVALUED"); }, 1, revalued},
      {"an entry's commit of a value not written", [&] { return commit_value(kUnwritable); }, 0, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(save(*old_grid, kColumns), 1);
    pl::objstore::StopAtStep(0);
    EXPECT_EQ(c.write(), c.answer);
    pl::objstore::EndTestHooks();
    EXPECT_EQ(stored(), c.after);
    // A write that keeps nothing may reach the file not at all.
    const int steps = pl::objstore::StepsCounted();
    if (c.answer == 1) {
      ASSERT_GT(steps, 0);
    }

    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE("killed before step " + std::to_string(step) + " of " + std::to_string(steps));
      ASSERT_EQ(save(*old_grid, kColumns), 1);
      ASSERT_TRUE(pl::objstore::OpenFiles::Instance().CloseAll().ok());
      const std::optional<int> ended = pl::fs::testing::RunInChildWithin(std::chrono::minutes(1), [&] {
        pl::objstore::StopAtStep(step);
        c.write();
        return 1;  // the write ended before the step it was to die at
      });
      ASSERT_EQ(ended, std::nullopt);
      const std::vector<std::string> left = stored();
      EXPECT_TRUE(left == before || left == c.after) << left.size() << " entries";
    }
  }
}

TEST_F(InstallationBulkSetTest, DeletingASetRemovesItsObjectAndItsCardsFromTheDeck) {
  SetDeck("NB1 ADJUST\nNB6 LOOP\nNB9 PAINT");
  ASSERT_EQ(pl::decks::SetObjectCardsForSlot(component_->FnWithPath().c_str(), kSampleComponent, "NB6 BASED",
                                             "__$$__NB_BASED_CARDS_"),
            1);
  TestSet loops(7175, component_.get(), 1);
  ASSERT_EQ(loops.AddEntry("Loop 1"), 1);
  ASSERT_EQ(loops.Delete(), 1);
  EXPECT_EQ(loops.IsValid(), 0);
  EXPECT_EQ(loops.Delete(), 0);
  EXPECT_FALSE(HasObject("PROJNBI", kSampleComponent));
  EXPECT_EQ(Deck(), "NB1 ADJUST\nNB9 PAINT");
  // Kept as the set class (7335) leaves them: only 7175 would remove them.
  EXPECT_EQ(Slot("proj", kSampleComponent, "__$$__NB_BASED_CARDS_"), "NB6 BASED");
}

}  // namespace
}  // namespace pl::bulks::testing
