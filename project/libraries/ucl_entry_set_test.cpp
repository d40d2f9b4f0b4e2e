/*
 * Tests the entry set against a real item: numbering and finding entries, joining their cards, the
 * column exchange and the take-over from a library. Most tests add entries through the item or a
 * set and then read names, values or cards back. A second set over the same item shows what has
 * been stored, as opposed to what one set holds in memory. The joined cards change on a commit, so
 * the order of edits and commits matters in the tests that compare decks. Recorders stand in for
 * message boxes and the conversion dialog and count what the user would have seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/box_recorder.h"
#include "platform/ui/conversion_dialog.h"
#include "project/api/pl_api.h"
#include "project/libraries/ucl_library.h"
#include "project/libraries/ucl_test_support.h"

namespace pl::libraries::testing {
namespace {

using UclEntrySetTest = UclItemTest;

// The three names take numbers 1, 2 and 3. Deleting the middle one opens a gap, which shows that
// the lowest free number is chosen and not the one after the highest.
TEST_F(UclEntrySetTest, EntriesTakeTheLowestFreeSlotAndAreFoundWithoutRegardToCase) {
  TestSet set(*item_, 1);
  ASSERT_EQ(set.IsValid(), 1);
  for (const char* name : {"Pipe", "Valve", "Pump"}) ASSERT_EQ(set.AddEntry(name), 1) << name;
  EXPECT_EQ(set.SlotOf("Valve"), "__$$__LIB_ENTRY_2");
  EXPECT_EQ(set.AddEntry("Pump"), 0) << "names are unique";
  EXPECT_EQ(set.AddEntry(""), 0);

  // The two lookups differ on purpose: IsEntry compares exactly, while InstantiateEntry ignores
  // case and so finds number 2.
  EXPECT_EQ(set.IsEntry("VALVE"), 0) << "membership is exact";
  const std::unique_ptr<CplUCLEntry> found(set.InstantiateEntry("VALVE"));
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found->SlotName(), "__$$__LIB_ENTRY_2");
  EXPECT_EQ(set.InstantiateEntry("Fan"), nullptr);

  ASSERT_EQ(set.DeleteEntry("Valve"), 1);
  EXPECT_EQ(set.DeleteEntry("Valve"), 0);
  ASSERT_EQ(set.AddEntry("Fan"), 1);
  EXPECT_EQ(set.SlotOf("Fan"), "__$$__LIB_ENTRY_2") << "a freed number is taken again";
  // "Fan" has number 2 but stands last, because the order is that of the pairs and not of the slot
  // numbers.
  EXPECT_EQ(Entries(set), (std::vector<std::string>{"Pipe", "Pump", "Fan"}));
}

// Every addition is asserted up to the limit, so the refusal that follows can be put down to the
// full set.
TEST_F(UclEntrySetTest, TheThreeHundredAndFirstEntryIsRefused) {
  TestSet set(*item_, 1);
  for (int i = 1; i <= 300; ++i) ASSERT_EQ(set.AddEntry(("E" + std::to_string(i)).c_str()), 1) << i;
  EXPECT_EQ(set.AddEntry("E301"), 0);
  EXPECT_EQ(Entries(set).size(), 300U);
  // The set was not committed, yet the item is full as well: AddEntry writes each pair out at
  // once.
  EXPECT_EQ(Add({{"CpCodeOfAccount", "300"}}), 0) << "the item cannot add one either";
}

// Follows the cards through three states: nothing joined after adding, both entries after the
// item's commit, and the old text after a deletion until the set is committed again.
TEST_F(UclEntrySetTest, CommitJoinsTheEntriesCardsIntoTheItemsDeck) {
  ASSERT_EQ(Add({{"Reference ID", "A1"}, {"CpItemDescription", "FIRST"}, {"CpCodeOfAccount", "300"}}), 1);
  ASSERT_EQ(Add({{"Reference ID", "B2"}, {"CpItemDescription", "SECOND"}, {"CpCodeOfAccount", "301"}}), 1);
  EXPECT_EQ(Cards(pl::decks::GetObjectKCards), "<none>") << "the set is committed with the item";

  ASSERT_EQ(item_->SetValue("CpItemDescription", "PAVING", 0), 1);
  ASSERT_EQ(item_->SetValue("CpQuantity", "2", 0), 1);
  ASSERT_EQ(item_->Commit(), 1);
  const std::string entries = Cards(pl::decks::GetObjectKCards);
  ASSERT_NE(entries, "<none>");
  EXPECT_EQ(entries.substr(0, 2), "K1");
  EXPECT_NE(entries.find("FIRST"), std::string::npos);
  EXPECT_NE(entries.find("SECOND"), std::string::npos);
  // Each entry has three cards with two line feeds between them, and one more joins the entries: 2
  // + 1 + 2 = 5. There is none at the end.
  EXPECT_EQ(std::count(entries.begin(), entries.end(), '\n'), 5) << "three cards an entry";
  const std::string deck = Cards(pl::decks::GetObjectCards);
  EXPECT_EQ(deck.substr(0, 1), "Q");
  // Starting one character before the joined cards takes in the line feed that parts them from the
  // item's own, so the deck must end in exactly that text.
  EXPECT_EQ(deck.substr(deck.size() - entries.size() - 1), "\n" + entries);

  TestSet set(*item_, 0);
  const std::string first = set.SlotOf("Item 1");
  ASSERT_EQ(set.DeleteEntry("Item 1"), 1);
  // Searching backwards from position 0 can match nowhere but at the start, so a result of 0 means
  // a slot of the deleted entry is left. The prefix is enough here because no entry 10 to 19
  // exists.
  for (const std::string& slot : set.ObjectSlots()) EXPECT_NE(slot.rfind(first, 0), 0U) << slot;
  EXPECT_EQ(Cards(pl::decks::GetObjectKCards), entries) << "until the set is committed again";
  ASSERT_EQ(set.Commit(), 1);
  EXPECT_EQ(Cards(pl::decks::GetObjectKCards).find("FIRST"), std::string::npos);
}

TEST_F(UclEntrySetTest, AnItemWithoutEntriesKeepsItsOwnCardsAndALineFeed) {
  ASSERT_EQ(item_->SetValue("CpItemDescription", "PAVING", 0), 1);
  ASSERT_EQ(item_->SetValue("CpQuantity", "1", 0), 1);
  ASSERT_EQ(item_->Commit(), 1);
  const std::string deck = Cards(pl::decks::GetObjectCards);
  ASSERT_GT(deck.size(), 1U);
  EXPECT_EQ(deck.back(), '\n');
  // One of the two line feeds is the closing one checked above; the other lies between the item's
  // own cards.
  EXPECT_EQ(std::count(deck.begin(), deck.end(), '\n'), 2) << deck;
}

// Three entries make the search start at 4. "Item 4" is taken, so the new one is "Item 5", and the
// gap at "Item 2" is not filled.
TEST_F(UclEntrySetTest, NewNamesAreSearchedFromTheNumberOfEntriesOn) {
  TestSet set(*item_, 1);
  for (const char* name : {"Item 1", "Item 3", "Item 4"}) ASSERT_EQ(set.AddEntry(name), 1);
  ASSERT_EQ(Add({{"CpCodeOfAccount", "300"}}), 1);
  TestSet again(*item_, 0);
  EXPECT_EQ(Entries(again), (std::vector<std::string>{"Item 1", "Item 3", "Item 4", "Item 5"}));
  EXPECT_EQ(Add({}), 0) << "nothing to add";
}

// A factor of 2 halves both costs, 12 to 6 and 30 to 15. Zero, a negative number and "nan" leave
// them as they were and bring up one message each; a missing factor leaves them without a message.
TEST_F(UclEntrySetTest, LibraryDataIsAdaptedByItsConversionFactor) {
  struct Case {
    const char* factor;  // nullptr: no "Cost Conversion"
    const char* material;
    const char* labour;
    bool reported;
  };
  const Case cases[] = {
      {nullptr, "12", "30", false}, {"2.000000", "6", "15", false}, {"0", "12", "30", true},
      {"-1.000000", "12", "30", true}, {"nan", "12", "30", true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor != nullptr ? c.factor : "none");
    // Made anew for each case, so the number of boxes counted below belongs to that case alone.
    const pl::ui::ScopedBoxRecorder boxes;
    Pairs pairs = {{"CpItemDescription", "STEEL PIPE"}, {"CpMaterialCostPerUnit", "12"}, {"CpLaborCostPerUnit", "30"}};
    if (c.factor != nullptr) pairs.emplace_back("Cost Conversion", c.factor);
    ASSERT_EQ(Add(pairs), 1);
    TestSet set(*item_, 0);
    // Entries of earlier cases stay in the item, so the running number picks the one just added.
    const std::unique_ptr<CplUCLEntry> entry(set.InstantiateEntry(("Item " + std::to_string(++n)).c_str()));
    ASSERT_NE(entry, nullptr);
    // Compared as numbers, so the check does not depend on how many decimals the stored text has.
    EXPECT_EQ(std::stod(Value(*entry, "CpMaterialCostPerUnit")), std::stod(c.material));
    EXPECT_EQ(std::stod(Value(*entry, "CpLaborCostPerUnit")), std::stod(c.labour));
    EXPECT_EQ(Value(*entry, "CpAbbreviatedDescription"), "STEEL PIPE");
    EXPECT_EQ(Value(*entry, "CpItemDescription"), "<none>");
    EXPECT_EQ(boxes.boxes().size(), c.reported ? 1U : 0U);
  }
}

// The entry added first must vanish, since SaveData replaces and does not append. One name is
// given for three columns, so the other two get their numbered names.
TEST_F(UclEntrySetTest, SaveDataReplacesAllEntriesAndNamesTheUnnamed) {
  ASSERT_EQ(Add({{"CpCodeOfAccount", "100"}}), 1);
  CStrList names;
  CStrList values;
  CStrList facets;
  names.Append("CpCodeOfAccount");
  // One row holds the values of all columns, parted by "__$_LIST_$___": entry 1 gets 200, entry 2
  // gets 201 and entry 3 gets 202. The facets need the same number of parts, here blanks.
  values.Append("200__$_LIST_$___201__$_LIST_$___202");
  facets.Append(" __$_LIST_$___ __$_LIST_$___ ");
  CStrList entry_names;
  entry_names.Append("Walls");
  TestSet set(*item_, 0);
  ASSERT_EQ(set.SaveData(3, names, values, facets, &entry_names), 1);
  EXPECT_EQ(Entries(set), (std::vector<std::string>{"Walls", "Item 2", "Item 3"}));

  unsigned long count = 0;
  CStrList got_names;
  CStrList got_values;
  CStrList got_facets;
  ASSERT_EQ(set.GetData(count, got_names, got_values, got_facets, nullptr), 1);
  EXPECT_EQ(count, 3U);
  const long row = got_names.GetIndex("CpCodeOfAccount");
  ASSERT_GE(row, 0);
  // Reading back must give the very text that was saved, separators included.
  EXPECT_EQ(std::string(got_values.GetTextAt(static_cast<unsigned long>(row))),
            "200__$_LIST_$___201__$_LIST_$___202");

  int columns = -1;
  CStrList host_names;
  CStrList host_values;
  CStrList host_facets;
  ASSERT_EQ(GetUCLEntryValues(item_.get(), &columns, &host_names, &host_values, &host_facets), 1);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(GetUCLEntryValues(nullptr, &columns, &host_names, &host_values, &host_facets), 0);

  // A count of 0 still deletes the old entries. The answer is 1 because no column was written that
  // could change the starting value.
  ASSERT_EQ(set.SaveData(0, names, values, facets, nullptr), 1);
  EXPECT_TRUE(Entries(set).empty());
  CplString card_slot;
  set.GetCardSlot(card_slot);
  EXPECT_EQ(Slot(item_->Fn(), item_->ObjectName(), card_slot.Text()), "");
}

TEST_F(UclEntrySetTest, ColumnsOfTheUserInterfaceBecomeEntriesAndTheSetGoesWithTheItem) {
  CStrList names;
  CStrList values;
  CStrList facets;
  names.Append("CpCodeOfAccount");
  names.Append("CpItemDescription");
  values.Append("300__$_LIST_$___301");
  // The second column has a blank description, while the first carries the text that is looked for
  // below under its new name.
  values.Append("WALL__$_LIST_$___ ");
  facets.Append(" __$_LIST_$___ ");
  facets.Append(" __$_LIST_$___ ");
  ASSERT_EQ(item_->AddEntry(2, names, values, facets), 1);
  EXPECT_EQ(item_->AddEntry(0, names, values, facets), 1) << "nothing to add";
  TestSet set(*item_, 0);
  EXPECT_EQ(Entries(set), (std::vector<std::string>{"Item 1", "Item 2"}));
  const std::unique_ptr<CplUCLEntry> first(set.InstantiateEntry("Item 1"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Value(*first, "CpAbbreviatedDescription"), "WALL");

  CStrList filtered_names;
  CStrList filtered_values;
  // Each row stands for one rule: two are removed by name, one for its blank value, and the last
  // must remain in both lists.
  for (const auto& [name, value] : Pairs{{"Title", "T"}, {"CpItemDescription", "D"}, {"Blank", "  "}, {"Kept", "K"}}) {
    filtered_names.Append(name.c_str());
    filtered_values.Append(value.c_str());
  }
  ASSERT_EQ(CplUCLEntry::FilterSlots(filtered_names, filtered_values), 1);
  EXPECT_EQ(filtered_names.Texts(), (std::vector<std::string>{"Kept"}));
  EXPECT_EQ(filtered_values.Texts(), (std::vector<std::string>{"K"}));

  // The set is deleted, not the item, and still the whole object disappears from the file.
  ASSERT_EQ(set.Delete(), 1);
  EXPECT_EQ(set.IsValid(), 0);
  EXPECT_FALSE(HasObject(item_->Fn(), item_->ObjectName())) << "the set's slots live in the item's object";
}

// The same library entry is taken over under different cost bases and answers. An answer of 2
// stores that factor and halves the material cost of 12, while a declined dialog stores no factor
// and keeps 12.
TEST_F(UclEntrySetTest, ALibraryEntryIsTakenOverWithTheFactorTheUserGives) {
  const std::string file = (dir_ / "UCLTEST").string();
  CplUCLLibrary library(0, file.c_str(), 1, 1);
  ASSERT_EQ(library.Insert_UCL_Data("A1", "PAVING", "300", "", "", "CS", "12", "30", "", "M2", "", ""), 1);
  struct Case {
    const char* what;
    const char* basis;
    std::optional<double> answer;  // none: declined
    const char* factor;            // the row stored; nullptr: none
    double material;
    size_t asked;
    size_t reported;
  };
  // Stands for a dialog that was confirmed without a number, as distinct from no value at all,
  // which means declined.
  const double kUnanswered = std::nan("");
  // The first case has an answer of 2 ready but must not ask, so the cost stays 12. The last two
  // are asked and reported, and the factor stored is 1 in place of the unusable one.
  const Case cases[] = {
      {"same currency", "USD", 2.0, nullptr, 12, 0, 0},
      {"confirmed", "EUR", 2.0, "2.000000", 6, 1, 0},
      {"declined", "EUR", std::nullopt, nullptr, 12, 1, 0},
      {"confirmed without a factor", "EUR", kUnanswered, "1.000000", 12, 1, 1},
      {"zero", "EUR", 0.0, "1.000000", 12, 1, 1},
  };
  TestSet set(*item_, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(library.SetLibCostBasis(c.basis), 1);
    const pl::ui::ScopedConversionRecorder dialog(c.answer);
    const pl::ui::ScopedBoxRecorder boxes;
    CStrList names;
    CStrList values;
    CStrList facets;
    ASSERT_EQ(set.GetDataFromLib(&library, "A1", names, values, facets), 1);
    EXPECT_EQ(dialog.records().size(), c.asked);
    EXPECT_EQ(boxes.boxes().size(), c.reported);
    const long conversion = names.GetIndex("Cost Conversion");
    if (c.factor == nullptr) {
      EXPECT_LT(conversion, 0);
    } else {
      ASSERT_GE(conversion, 0);
      EXPECT_STREQ(values.GetTextAt(static_cast<unsigned long>(conversion)), c.factor);
    }
    EXPECT_LT(names.GetIndex("__CLASS_ID__"), 0);
    EXPECT_LT(names.GetIndex("CpItemDescription"), 0) << "the lists show the adapted entry";
    const long material = names.GetIndex("CpMaterialCostPerUnit");
    ASSERT_GE(material, 0);
    EXPECT_DOUBLE_EQ(std::stod(values.GetTextAt(static_cast<unsigned long>(material))), c.material);
  }
  // Every case took over the same entry, the declined one included, so five cases leave five
  // entries.
  EXPECT_EQ(Entries(set), (std::vector<std::string>{"Item 1", "Item 2", "Item 3", "Item 4", "Item 5"}));
  CStrList names;
  CStrList values;
  CStrList facets;
  EXPECT_EQ(set.GetDataFromLib(&library, "NONE", names, values, facets), 0);
  EXPECT_EQ(set.GetDataFromLib(nullptr, "A1", names, values, facets), 0);
  // A factor that its six decimals keep as 0.000000 would divide the costs
  // by zero: the entry set and the item both refuse the take-over, said.
  for (const double tiny : {4e-7, 1e-300}) {
    SCOPED_TRACE(tiny);
    ASSERT_EQ(library.SetLibCostBasis("EUR"), 1);
    const pl::ui::ScopedConversionRecorder dialog(tiny);
    const pl::ui::ScopedBoxRecorder boxes;
    EXPECT_EQ(set.GetDataFromLib(&library, "A1", names, values, facets), 0);
    // The lists still held rows from outside the refusal only if something filled them, so a
    // length of 0 shows that nothing of the refused entry was handed out.
    EXPECT_EQ(names.GetLength(), 0u);
    EXPECT_EQ(item_->GetDataFromLib(&library, "A1"), 0);
    // One message comes from the set's call and one from the item's.
    EXPECT_EQ(boxes.boxes().size(), 2u);
    // A refused take-over must not leave a half-made entry behind, so the number stays at five.
    EXPECT_EQ(Entries(set).size(), 5u);
  }

  ASSERT_EQ(library.SetLibCostBasis("USD"), 1);
  ASSERT_EQ(set.DeleteEntry("Item 2"), 1);
  ASSERT_EQ(item_->GetDataFromLib(&library, "A1"), 1);
  // The item adds the entry through its own path, so a new set is built to read what is stored
  // now.
  TestSet again(*item_, 0);
  EXPECT_EQ(Entries(again).back(), "Item 6") << "four entries: the search starts at 5, which is taken";
}

}  // namespace
}  // namespace pl::libraries::testing
