// Configuration held in memory: the entry list and entries of an in-memory
// set as texts in its store, quick entries, the editors' exchange with and
// without a cache, the index data and the indirects header.
#include "project/config/config_in_memory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/slot.h"
#include "platform/fs/test_files.h"
#include "platform/lists/str_list_pair.h"
#include "project/config/in_memory_caches.h"
#include "project/core/class_ids.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/home_test.h"
#include "project/testing/template_source.h"

namespace {

using pl::classes::kCurrencySetClass;  // entries of class 22000

// Of the two set classes the header test asks, this is the one whose GetHeaderText answers 1.
constexpr unsigned long kIndirectsSet = 2381;
// The slot holding a set's entry list as one text: a pair is the entry's slot, "#@!@#" and its
// name, and pairs are joined by "#$!$#".
constexpr const char* kList = "__$$__CFG_ENTRIES_SLOTS_";

std::string Stored(const CplValueObject& object, const std::string& slot) {
  const std::string* text = object.StoredText(slot);
  return text != nullptr ? *text : "<none>";
}

// Asks the set itself through GetEntries. EntriesOfStoredList below gets the same names from the
// stored text, so the two can be compared.
std::vector<std::string> EntryNamesOf(CplProjectConfigItemSetInMemory& set) {
  CStrList names;
  set.GetEntries(names);
  return names.Texts();
}

std::string ItemValue(CplValueObject& item, const char* slot) {
  char text[256] = {};
  return item.GetValue(slot, text, sizeof text) != 0 ? text : "<none>";
}

// A grid of `count` columns with the rows `rows`, cell r of column c "r.c".
struct InMemoryGrid {
  // The three lists run in parallel: one text per row, with the cells of all columns packed into
  // that text.
  CStrList names;
  CStrList values;
  CStrList units;
};
// Row "S" with a count of 3 gives the values "S.0__$_LIST_$___S.1__$_LIST_$___S.2", and its units
// are three empty cells, that is, two delimiters with nothing around them.
InMemoryGrid MakeGrid(const std::vector<std::string>& rows, unsigned long count) {
  InMemoryGrid grid;
  for (const std::string& row : rows) {
    std::string cells;
    std::string unit_cells;
    for (unsigned long c = 0; c < count; ++c) {
      // The delimiter goes before every cell but the first, so a grid of one column has none and
      // its unit text is empty.
      if (c > 0) {
        cells += "__$_LIST_$___";
        unit_cells += "__$_LIST_$___";
      }
      cells += row + "." + std::to_string(c);
    }
    grid.names.Append(row.c_str());
    grid.values.Append(cells.c_str());
    grid.units.Append(unit_cells.c_str());
  }
  return grid;
}

TEST(InMemorySetTest, EntriesAreNumberedByTheLowestFreeSlotAndListedInOrder) {
  CplProjectConfigItemSetInMemory set(kCurrencySetClass, "CURRENCY.DAT", "ignored");
  EXPECT_EQ(set.IsValid(), 1);
  EXPECT_STREQ(set.SlotName(), kList);
  for (const char* name : {"A", "B", "C"}) ASSERT_EQ(set.AddEntry(name), 1) << name;
  EXPECT_EQ(Stored(set, kList), "__$$__CFG_ENTRY_1#@!@#A#$!$#__$$__CFG_ENTRY_2#@!@#B#$!$#__$$__CFG_ENTRY_3#@!@#C");
  // Adding an entry also stores an empty text in the entry's own slot, which marks it as present
  // before it has any values.
  for (const char* slot : {"__$$__CFG_ENTRY_1", "__$$__CFG_ENTRY_2", "__$$__CFG_ENTRY_3"}) {
    EXPECT_EQ(Stored(set, slot), "") << slot;
  }
  // Refused are a name already listed, the same name in other case, the empty name and a name with
  // a line feed.
  for (const char* refused : {"A", "a", "", "A\nB"}) EXPECT_EQ(set.AddEntry(refused), 0) << refused;
  EXPECT_EQ(set.AddEntry(nullptr), 0);

  // Existence is the list's own test; finding an entry ignores case.
  EXPECT_EQ(set.IsEntry("a"), 0);
  const std::unique_ptr<CplProjectConfigItemInMemory> a(set.InstantiateEntry("a"));
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->SlotName(), "__$$__CFG_ENTRY_1");
  EXPECT_EQ(a->ClassId(), 22000u);

  // Deleting B frees number 2, and D then takes it. The new pair still goes to the end of the
  // list, so the order is that of adding (1, 3, 2) and not that of the slot numbers.
  ASSERT_EQ(set.DeleteEntry("B"), 1);
  EXPECT_EQ(Stored(set, "__$$__CFG_ENTRY_2"), "<none>");
  ASSERT_EQ(set.AddEntry("D"), 1);
  EXPECT_EQ(Stored(set, kList), "__$$__CFG_ENTRY_1#@!@#A#$!$#__$$__CFG_ENTRY_3#@!@#C#$!$#__$$__CFG_ENTRY_2#@!@#D");
  EXPECT_EQ(EntryNamesOf(set), (std::vector<std::string>{"A", "C", "D"}));
  // B is no longer listed, so deleting it a second time answers 0.
  EXPECT_EQ(set.DeleteEntry("B"), 0);
}

TEST(InMemorySetTest, ItemsReadTheirValuesOnceAndCommitThemBackWithTheirCards) {
  CplProjectConfigItemSetInMemory set(kCurrencySetClass, "CURRENCY.DAT", nullptr);
  ASSERT_EQ(set.AddEntry("Item 1"), 1);
  {
    // The inner block destroys this item before the next one is made, so what the second item
    // reads must have come through the set.
    const std::unique_ptr<CplProjectConfigItemInMemory> item(set.InstantiateEntry("Item 1"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->IsChanged(), 0);
    ASSERT_EQ(item->SetValue("GpUsrCurrencySymbol", "EUR", 0), 1);
    ASSERT_EQ(item->SetValue("GpUsrCurrencyConversionRate", 0.9, "", 0), 1);
    // The slot name and the value hold the delimiters of the entry list. Both must come back
    // whole, as checked through the second item.
    ASSERT_EQ(item->SetValue("Odd#$!$#Name", "x#@!@#y", 0), 1);
    EXPECT_EQ(item->IsChanged(), 1);
    EXPECT_EQ(Stored(set, "__$$__CFG_ENTRY_1"), "");  // nothing reaches the set before Commit
    EXPECT_EQ(item->Commit(), 1);
  }
  // The entry is found again by a name that differs in case from the one it was added with.
  const std::unique_ptr<CplProjectConfigItemInMemory> again(set.InstantiateEntry("item 1"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ItemValue(*again, "GpUsrCurrencySymbol"), "EUR");
  EXPECT_EQ(ItemValue(*again, "Odd#$!$#Name"), "x#@!@#y");
  double rate = 0;
  ASSERT_EQ(again->GetValue("GpUsrCurrencyConversionRate", rate, nullptr), 1);  // numbers stay numbers
  EXPECT_DOUBLE_EQ(rate, 0.9);

  // Without a template list no cards are made; the set's cards are empty.
  CplString cards;
  EXPECT_EQ(again->GetCards(cards), 0);
  // An entry's cards lie in the slot named by the entry's own slot followed by "__$$__CFG_CARDS_".
  // They are stored by hand here because no template makes them.
  ASSERT_EQ(set.StoreText("__$$__CFG_ENTRY_1__$$__CFG_CARDS_", "CU EUR"), 1);
  ASSERT_EQ(set.AddEntry("Item 2"), 1);
  ASSERT_EQ(set.StoreText("__$$__CFG_ENTRY_2__$$__CFG_CARDS_", "CU GBP"), 1);
  // The set's commit gathers the cards of its entries in list order and joins them with a line
  // feed, which gives "CU EUR", then "CU GBP".
  ASSERT_EQ(set.Commit(), 1);
  ASSERT_EQ(set.GetCards(cards), 1);
  EXPECT_STREQ(cards, "CU EUR\nCU GBP");
  // Gathering the same cards again writes nothing; other cards are written.
  const CplValueObject::StoreMark gathered = set.MarkOfStore();
  ASSERT_EQ(set.Commit(), 1);
  EXPECT_EQ(set.MarkOfStore(), gathered);
  ASSERT_EQ(set.StoreText("__$$__CFG_ENTRY_2__$$__CFG_CARDS_", "CU CHF"), 1);
  ASSERT_EQ(set.Commit(), 1);
  ASSERT_EQ(set.GetCards(cards), 1);
  EXPECT_STREQ(cards, "CU EUR\nCU CHF");
  EXPECT_EQ(set.CardsText(), "CU EUR\nCU CHF");

  // Deleting an entry removes its values and its cards.
  ASSERT_EQ(set.DeleteEntry("Item 1"), 1);
  EXPECT_EQ(Stored(set, "__$$__CFG_ENTRY_1"), "<none>");
  EXPECT_EQ(Stored(set, "__$$__CFG_ENTRY_1__$$__CFG_CARDS_"), "<none>");

  // An item of no set keeps its values to itself.
  CplProjectConfigItemInMemory alone(nullptr, "slot");
  // With no set behind it there is nothing to write to or delete from, so both calls answer 0.
  EXPECT_EQ(alone.Commit(), 0);
  EXPECT_EQ(alone.Delete(), 0);
}

TEST(InMemorySetTest, QuickEntriesAppendByCounterAndRestartAfterDeletingAll) {
  CplProjectConfigItemSetInMemory set(kCurrencySetClass, "CURRENCY.DAT", nullptr);
  ASSERT_EQ(set.AddEntry("Old"), 1);
  ASSERT_EQ(set.AddEntry("Older"), 1);
  // A new set over loaded entries: the first quick entry replaces the list.
  std::unique_ptr<CplProjectConfigItemInMemory> item(set.QuickEntry("X"));
  ASSERT_NE(item, nullptr);
  // X gets number 1 although Old and Older were listed. The counter starts afresh in this set and
  // does not look for a free slot, and the list now holds X alone.
  EXPECT_EQ(Stored(set, kList), "__$$__CFG_ENTRY_1#@!@#X");
  item.reset(set.QuickEntry("Y#$!$#Z"));  // a name holding the pair delimiter
  EXPECT_EQ(EntryNamesOf(set), (std::vector<std::string>{"X", "Y#$!$#Z"}));
  EXPECT_STREQ(item->SlotName(), "__$$__CFG_ENTRY_2");

  ASSERT_EQ(set.DeleteAllEntries(), 1);
  // The list slot stays, with an empty text, while the slots of the deleted entries are gone.
  EXPECT_EQ(Stored(set, kList), "");
  EXPECT_EQ(Stored(set, "__$$__CFG_ENTRY_2"), "<none>");
  // Numbering begins at 1 again after the deletion, so A and B get slots 1 and 2.
  item.reset(set.QuickEntry("A"));
  item.reset(set.QuickEntry("B"));
  EXPECT_EQ(Stored(set, kList), "__$$__CFG_ENTRY_1#@!@#A#$!$#__$$__CFG_ENTRY_2#@!@#B");

  // The same text as entries added one by one, and the same entries read
  // back, whatever the names hold. A name with a control character is read
  // from a file as it stands but refused when added.
  for (const char* odd : {"a#@!@#b", "c#$!$#",
                          "esc\x10"
                          "41"}) {
    // The third name alone holds the control character. Its literal is written in two parts
    // because a hex escape takes every hex digit that follows, so the 41 would otherwise become
    // part of the escape.
    const bool addable = std::string_view(odd).find('\x10') == std::string_view::npos;
    CplProjectConfigItemSetInMemory quick(kCurrencySetClass, "CURRENCY.DAT", nullptr);
    CplProjectConfigItemSetInMemory added(kCurrencySetClass, "CURRENCY.DAT", nullptr);
    for (const char* name : {"first", odd}) {
      // QuickEntry hands over an item that the caller owns; the reset destroys the one from the
      // pass before.
      item.reset(quick.QuickEntry(name));
      // The name "first" must be added each time. The odd name is expected to be refused just when
      // it holds the control character.
      ASSERT_EQ(added.AddEntry(name), name == odd && !addable ? 0 : 1) << name;
    }
    // With the odd name refused, the added set lists one entry fewer, so the two texts can be
    // compared for the addable names alone.
    if (addable) {
      EXPECT_EQ(Stored(quick, kList), Stored(added, kList));
    }
    EXPECT_EQ(EntryNamesOf(quick), (std::vector<std::string>{"first", odd}));
    EXPECT_EQ(quick.IsEntry(odd), 1);
  }
}

// The entries as a fresh reading of the stored list gives them.
std::vector<std::string> EntriesOfStoredList(const CplValueObject& set) {
  CplStrListPair pairs;
  pairs.AddTextBlob(Stored(set, kList).c_str());
  CStrList names;
  pairs.GetValues(names);
  return names.Texts();
}

TEST(InMemorySetTest, TheEntriesFollowTheStoredListWhoeverWroteIt) {
  CplProjectConfigItemSetInMemory set(kCurrencySetClass, "CURRENCY.DAT", nullptr);
  std::unique_ptr<CplProjectConfigItemInMemory> item(set.QuickEntry("A"));
  EXPECT_EQ(EntryNamesOf(set), (std::vector<std::string>{"A"}));
  // Written past the entry calls, ending in the start of a delimiter: the
  // next quick entry's delimiter then reads differently.
  const std::string written[] = {"__$$__CFG_ENTRY_1#@!@#B#$!$", "__$$__CFG_ENTRY_7#@!@#C#", "", "x#@!@#"};
  for (const std::string& list : written) {
    // This write goes to the list slot directly. Entries the set may still hold from earlier calls
    // must give way to the new text, both when read and when the next entry is appended.
    ASSERT_EQ(set.SetValue(kList, list.c_str(), 0), 1) << list;
    EXPECT_EQ(EntryNamesOf(set), EntriesOfStoredList(set)) << list;
    item.reset(set.QuickEntry("Q"));
    EXPECT_EQ(EntryNamesOf(set), EntriesOfStoredList(set)) << list;
    // The prefix N makes a name that is new in each pass and still carries the awkward ending of
    // the written list, so AddEntry is tried with delimiter pieces too.
    ASSERT_EQ(set.AddEntry(("N" + list).c_str()), 1) << list;
    EXPECT_EQ(EntryNamesOf(set), EntriesOfStoredList(set)) << list;
  }
  // After the set is deleted it lists no entries, and a commit has nothing to work on and answers
  // 0.
  ASSERT_EQ(set.Delete(), 1);
  EXPECT_TRUE(EntryNamesOf(set).empty());
  EXPECT_EQ(set.Commit(), 0);

  // A set over the same list text again, after a bulk load and a commit.
  for (int i = 0; i < 3; ++i) item.reset(set.QuickEntry(("E" + std::to_string(i)).c_str()));
  ASSERT_EQ(set.StoreText("__$$__CFG_ENTRY_3__$$__CFG_CARDS_", "CU E2"), 1);
  ASSERT_EQ(set.DeleteEntry("E1"), 1);
  // The list is rewritten with E2 ahead of E0. The gathered cards must follow this order and not
  // the slot numbers, hence "CU E2" before "CU E0" below.
  ASSERT_EQ(set.StoreText(kList, "__$$__CFG_ENTRY_3#@!@#E2#$!$#__$$__CFG_ENTRY_1#@!@#E0"), 1);
  ASSERT_EQ(set.StoreText("__$$__CFG_ENTRY_1__$$__CFG_CARDS_", "CU E0"), 1);
  ASSERT_EQ(set.Commit(), 1);
  CplString cards;
  ASSERT_EQ(set.GetCards(cards), 1);
  EXPECT_STREQ(cards, "CU E2\nCU E0");
}

TEST(InMemorySetTest, ItemsTakeTheSetsFileAsItIsWhenMade) {
  CplProjectConfigItemSetInMemory set(kCurrencySetClass, "/a/b/CURRENCY.DAT", "ignored");
  ASSERT_EQ(set.AddEntry("A"), 1);
  std::unique_ptr<CplProjectConfigItemInMemory> item(set.InstantiateEntry("A"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->FnWithPath(), set.FnWithPath());
  // The item has the class of an entry, which differs from the class the set was made with.
  EXPECT_EQ(item->ClassId(), 22000u);
  set.SetPath("/c");
  set.SetObjectName("Other");
  // The set's path and object name have changed since the first item, and the item made now must
  // show the new ones.
  item.reset(set.InstantiateEntry("A"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->FnWithPath(), set.FnWithPath());
  EXPECT_STREQ(item->ObjectName(), "Other");
  EXPECT_STREQ(item->BasisPath(), "/c");
}

TEST(InMemorySetTest, EveryEntryNumberTakenRefusesTheNextEntry) {
  CplProjectConfigItemSetInMemory set(kCurrencySetClass, "CURRENCY.DAT", nullptr);
  std::string full;
  // The list is built as text, with every number from 1 to kMaxEntries in use, so the search for a
  // free number must come up empty.
  for (unsigned long n = 1; n <= CplProjectConfigItemSetInMemory::kMaxEntries; ++n) {
    CplStrListPair().AppendPairToBlob(full, "__$$__CFG_ENTRY_" + std::to_string(n), "E" + std::to_string(n));
  }
  ASSERT_EQ(set.StoreText(kList, full), 1);
  EXPECT_EQ(set.AddEntry("one more"), 0);
  // A refused entry must not leave a value behind under an empty slot name.
  EXPECT_EQ(Stored(set, ""), "<none>");
  EXPECT_EQ(EntryNamesOf(set).size(), CplProjectConfigItemSetInMemory::kMaxEntries);
}

TEST(InMemorySetTest, SavedGridsReadBackColumnByColumn) {
  const std::vector<std::string> rows = {"GpCountryBaseCurrencySymbol", "GpUsrCurrencySymbol"};
  InMemoryGrid grid = MakeGrid(rows, 3);
  CplProjectConfigItemSetInMemory set(kCurrencySetClass, "CURRENCY.DAT", nullptr);
  // The last argument names the entries. With null they become "Item 1" to "Item 3", one for each
  // column of the grid.
  ASSERT_EQ(set.SaveData(3, grid.names, grid.values, grid.units, nullptr), 1);
  EXPECT_EQ(EntryNamesOf(set), (std::vector<std::string>{"Item 1", "Item 2", "Item 3"}));
  const std::unique_ptr<CplProjectConfigItemInMemory> third(set.InstantiateEntry("Item 3"));
  // Entry names count from 1 and grid columns from 0, so "Item 3" holds the cells ending in ".2".
  EXPECT_EQ(ItemValue(*third, "GpUsrCurrencySymbol"), "GpUsrCurrencySymbol.2");

  InMemoryGrid back;
  unsigned long count = 0;
  ASSERT_EQ(set.GetData(count, back.names, back.values, back.units, nullptr), 1);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(back.names.Texts(), rows);
  // GetData joins the entries' values for a row with the same list delimiter, so the row text
  // equals the one that was saved.
  EXPECT_STREQ(back.values.GetTextAt(1), grid.values.GetTextAt(1));

  // A name given twice: the later column fills the first entry.
  CStrList names;
  for (const char* name : {"US", "EU", "US"}) names.Append(name);
  ASSERT_EQ(set.SaveData(3, grid.names, grid.values, grid.units, &names), 1);
  EXPECT_EQ(EntryNamesOf(set), (std::vector<std::string>{"US", "EU"}));
  const std::unique_ptr<CplProjectConfigItemInMemory> us(set.InstantiateEntry("US"));
  EXPECT_EQ(ItemValue(*us, "GpUsrCurrencySymbol"), "GpUsrCurrencySymbol.2");
}

TEST(InMemorySetTest, ACachedSaveKeepsTheItemsInTheCacheAndReadsThemBack) {
  InMemoryGrid grid = MakeGrid({"GpUsrCurrencySymbol"}, 2);
  CplProjectConfigItemSetInMemory set(kCurrencySetClass, "CURRENCY.DAT", nullptr);
  // Declared after the set, the cache is destroyed before it, while the set that the cached items
  // point to still exists.
  CplInMemoryCache cache(0, "CURRENCY.DAT", nullptr, nullptr);
  // A count beyond the grid's columns is refused before the cache is sized
  // by it, with or without a cache.
  for (const unsigned long count : {3UL, 4294967295UL}) {
    EXPECT_EQ(set.SaveData(count, grid.names, grid.values, grid.units, &cache, nullptr), 0) << count;
    EXPECT_EQ(set.SaveData(count, grid.names, grid.values, grid.units, nullptr), 0) << count;
  }
  ASSERT_EQ(set.SaveData(2, grid.names, grid.values, grid.units, &cache, nullptr), 1);
  EXPECT_EQ(EntryNamesOf(set), (std::vector<std::string>{"Item 1", "Item 2"}));
  // The items are looked up by the class of the set, not by that of its entries.
  CplItemInMemoryCache* items = cache.ItemCache(kCurrencySetClass);
  ASSERT_EQ(items->Length(), 2u);
  CplProjectConfigItemInMemory* second = items->Item(1u);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Set(), &set);
  EXPECT_EQ(ItemValue(*second, "GpUsrCurrencySymbol"), "GpUsrCurrencySymbol.1");

  // Reading goes through the cached items: a change there shows.
  ASSERT_EQ(second->SetValue("GpUsrCurrencySymbol", "cached", 0), 1);
  InMemoryGrid back;
  unsigned long count = 0;
  ASSERT_EQ(set.GetData(count, back.names, back.values, back.units, &cache, nullptr), 1);
  EXPECT_EQ(count, 2u);
  EXPECT_STREQ(back.values.GetTextAt(0), "GpUsrCurrencySymbol.0__$_LIST_$___cached");
}

// The flat file behind the index data is a currency list, read through the
// card columns of its template.
class InMemoryIndexTest : public pl::project::testing::HomeTest {
 protected:
  // The base class sets up the home first; the template is then written into the installation's
  // templates directory, before a test body loads a flat file.
  void SetUp() override {
    HomeTest::SetUp();
    pl::testing::WriteMainTemplate(
        MakeInstallDir("TemplatesDir", "templates"), true, "External Currency",
        {{"GpUsrCurrencySymbol", {{"Card Number", "1"}, {"Card Pos", "9"}, {"Data Length", "3"}, {"Slot Type", "0"}}}});
  }
  // Built with the fixture, so before SetUp has written the template file.
  const CplTemplateList templates_;
};

TEST_F(InMemoryIndexTest, IndexDataLoadsOnceAndUnloadsQuietly) {
  CplProjectConfigItemSetInMemory set(24031, "INDEXING.DAT", nullptr);
  // Neither a null file nor one that was not loaded is taken, and with no data loaded the save
  // answers 0 as well.
  EXPECT_EQ(set.LoadExtIndexData(nullptr), 0);
  CplFlatFile unread(0, 22010, (dir_ / "missing.DAT").c_str(), nullptr, nullptr);
  EXPECT_EQ(set.LoadExtIndexData(&unread), 0);  // not loaded: not valid
  EXPECT_EQ(set.IsDataLoaded(), 0);
  EXPECT_EQ(set.SaveExtIndexData(), 0);

  // The line holds only the field the test's template reads.
  pl::fs::testing::PutFile(dir_ / "CURRENCY.DAT", "CUR     EUR\n");
  CplFlatFile flat_file(0, 22010, (dir_ / "CURRENCY.DAT").c_str(), nullptr, nullptr);
  ASSERT_EQ(flat_file.Load(), 1);
  set.LoadExtIndexData(&flat_file);
  ASSERT_EQ(set.IsDataLoaded(), 1);
  CplBaseData* first = set.GetIndexData();
  EXPECT_EQ(set.LoadExtIndexData(&flat_file), 0);  // loaded already: the first stays
  EXPECT_EQ(set.GetIndexData(), first);
  EXPECT_EQ(set.UnLoadExtIndexData(), 0);  // 0 also when it unloaded
  // The unload answers 0 in both calls, so this flag is what tells that the data is gone.
  EXPECT_EQ(set.IsDataLoaded(), 0);
  EXPECT_EQ(set.UnLoadExtIndexData(), 0);
}

TEST(InMemoryItemTest, SlotsClassesAndTheEditorsLists) {
  CplProjectConfigItemInMemory pipe(2213, "PIPESPEC.DAT", nullptr, nullptr, nullptr);
  EXPECT_EQ(pipe.SlotName(), nullptr);  // the plain constructor takes the slot as given
  // Made from a set of class 2380 and without a slot name, an item gets a default slot and the
  // entry class 2213, unlike the item above.
  CplProjectConfigItemSetInMemory pipes(2380, "PIPESPEC.DAT", nullptr);
  const CplProjectConfigItemInMemory custom(&pipes, nullptr);
  EXPECT_STREQ(custom.SlotName(), "Custom Pipe Specs Info");
  EXPECT_EQ(custom.ClassId(), 2213u);

  // The path is split: the last part becomes the object name and the directory before it the basis
  // path.
  CplProjectConfigInMemory config(22010, "dir/CURRENCY.DAT", "P", "S");
  EXPECT_EQ(config.IsValid(), 1);
  EXPECT_STREQ(config.ObjectName(), "CURRENCY.DAT");
  EXPECT_STREQ(config.BasisPath(), "dir");
  // The configuration counts as existing from the start, so Create has nothing to do and answers
  // 0.
  EXPECT_EQ(config.Exists(), 1);
  EXPECT_EQ(config.Create(), 0);
  EXPECT_EQ(config.Delete(), 1);
  CStrList names;
  CStrList values;
  CStrList units;
  names.Append("A");
  values.Append("1");
  units.Append("");
  // A save of no columns is refused; the same lists are taken with a count of 1.
  EXPECT_EQ(config.SaveData(0, names, values, units, nullptr), 0);
  ASSERT_EQ(config.SaveData(1, names, values, units, nullptr), 1);
  CStrList read_names;
  CStrList read_values;
  CStrList read_units;
  unsigned long loaded = 0;
  ASSERT_EQ(config.GetData(loaded, read_names, read_values, read_units, nullptr), 1);
  EXPECT_EQ(loaded, 1u);
  EXPECT_EQ(read_names.Texts(), names.Texts());

  // An empty item answers 1 with the flag 0.
  CplProjectConfigItemInMemory empty(nullptr, nullptr);
  CStrList no_names;
  CStrList no_values;
  CStrList no_units;
  // The 7 makes sure that the 0 seen afterwards was written by the call.
  loaded = 7;
  EXPECT_EQ(empty.GetData(loaded, no_names, no_values, no_units, nullptr), 1);
  EXPECT_EQ(loaded, 0u);
  EXPECT_EQ(empty.SaveData(1, names, values, units, nullptr), 0);

  CplSlot number;
  number.SetValue(2.0, "\nM");
  // A line feed separates the number from its unit in the stored text, so a unit or a slot name
  // holding one is refused, as is a null unit.
  EXPECT_EQ(pipe.SetValueWithConversion("GpSize", number), 0);
  EXPECT_EQ(pipe.SetValueWithConversion("\nGpSize", 2.0, "M"), 0);
  EXPECT_EQ(pipe.SetValueWithConversion("GpSize", 2.0, nullptr), 0);
  ASSERT_EQ(pipe.SetValueWithConversion("GpSize", 2.0, "M"), 1);
  EXPECT_EQ(ItemValue(pipe, "GpSize"), "2\nM");
}

TEST(InMemorySetTest, OnlyTheIndirectsSetHasAHeader) {
  // The text left in the string shows that GetHeaderText empties it even when it answers 0.
  CplString header("left over");
  CplProjectConfigItemSetInMemory currency(kCurrencySetClass, "CURRENCY.DAT", nullptr);
  EXPECT_EQ(currency.GetHeaderText(header), 0);
  EXPECT_STREQ(header, "");

  CplProjectConfigItemSetInMemory indirects(kIndirectsSet, "INDIRECT.DAT", nullptr);
  ASSERT_EQ(indirects.GetHeaderText(header), 1);
  const std::string text = header.str();
  std::vector<std::string> lines;
  // For "#a\n#b\n" the start goes 0, 3, 6 and the loop ends at the size. Text after the last line
  // feed makes the assertion fail.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "every line ends with a line feed";
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  ASSERT_EQ(lines.size(), 211u);
  // An empty line fails here too, because its first character reads as an empty string.
  for (const std::string& line : lines) EXPECT_EQ(line.substr(0, 1), "#") << line;
  const std::string rule = "#" + std::string(103, '-');
  EXPECT_EQ(lines[0], rule);
  EXPECT_EQ(lines[1], "#   Indirects and Pro-ratables File Example(INDIRECT.DAT.orig or SAMPLE_INDIRECT.DAT)");
  EXPECT_EQ(lines[2], rule);
  for (const char* code : {"EQPM", "PIPL", "CIVH", "STET", "ISTM", "ELEL", "INSH", "PANT", "SUMM"}) {
    EXPECT_NE(text.find(code), std::string::npos) << code;
  }
  for (const char* heading :
       {"#   History:", "#   Purpose: ", "#   Adding File to a project:", "#   Using this File as a library:",
        "#   For PL2000:", "#   For Tradix-Framework products:", "#   Explanation of (#)Fields:",
        "#  TABLE 1 - Category entries for Percentages", "#   Comments:", "#  Examples(See Below):"}) {
    // The line feed in front ties the heading to the start of a line, so the same words in the
    // middle of a line do not count.
    EXPECT_NE(text.find(std::string("\n") + heading), std::string::npos) << heading;
  }
  // The ruler numbers the columns up to 134 above the column box.
  const std::string& units = lines[201];
  // Index 0 is column 1, where the comment sign stands in place of the digit; then come 2 to 9, 0
  // for column 10 and 1 for column 11. The two lines above hold the tens and the hundreds.
  ASSERT_EQ(units.size(), 134u);
  EXPECT_EQ(units.substr(0, 11), "#2345678901");
  EXPECT_EQ(lines[200].substr(129, 1), "3");  // column 130
  EXPECT_EQ(lines[199].substr(99, 1), "1");   // column 100
  EXPECT_EQ(lines[202], "#");
  EXPECT_EQ(lines[205],
            "#  GENERAL                         |               INDIRECT ACCOUNTS                    "
            "                   |DIRECT ACCOUNT|        | |");
  // With 211 lines in the header, this is the last one, so nothing follows the lower edge of the
  // box.
  EXPECT_EQ(lines[210],
            "#-+--+----+------------------------+--------+--------+----+------+----+----+----+----+-----"
            "---+--------+---+----+----+----+--------+-+");
}

}  // namespace
