/*
 * Takes a unit cost library item through its life as card text: laid out with its numbers, written
 * to a card file, read back from a deck and exploded into entries. A deck is one string with a
 * card per line: R cards, a Q card, a LIB line, then K cards in threes, one group per entry.
 * Reading or exploding a deck leaves the cards up to LIB with the item and turns the K cards into
 * entries of its entry set, so the last two tests check both places.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/box_recorder.h"
#include "platform/util/string_lib.h"
#include "project/decks/cpl_card_file.h"
#include "project/libraries/ucl_test_support.h"

namespace pl::libraries::testing {
namespace {

using UclObjectTest = UclItemTest;

// Resizing cuts as well as pads: a card over 80 characters would lose its end here.
std::string Padded(std::string card) {
  card.resize(80, ' ');
  return card;
}

TEST_F(UclObjectTest, TheCardFileDeckCarriesTheReferenceAndOrderNumbers) {
  const std::string q60 = "Q    PAVING" + std::string(49, ' ');
  struct Case {
    const char* what;
    std::string deck;
    int ref;
    const char* order;  // nullptr: none stored
    std::string expected;
  };
  // The card has 11 characters and 49 blanks, 60 in all, so it must be widened first: replacing at
  // offset 69 of the bare card would throw.
  std::string order12 = Padded(q60);
  order12.replace(69, 2, "12");
  std::string order_long = Padded(q60);
  order_long.replace(69, 5, "12345");
  // The reference number fills offsets 1 to 4 with at most three digits: 1234 gives "123", and 42
  // turns "ABCD" into "42" and two blanks, leaving "EF" in place. The order number starts at
  // offset 69 and keeps five digits, so 1234567 gives "12345". A deck that ends with its Q card
  // gains a newline.
  const Case cases[] = {
      {"reference 7", q60 + "\nLIB x", 7, nullptr, "Q7" + Padded(q60).substr(2) + "\nLIB x"},
      {"reference 1234", q60 + "\nLIB x", 1234, nullptr, "Q123" + Padded(q60).substr(4) + "\nLIB x"},
      {"order 12", q60 + "\nLIB x", 7, "12", "Q7" + order12.substr(2) + "\nLIB x"},
      {"order 1234567", q60 + "\nLIB x", 7, "1234567", "Q7" + order_long.substr(2) + "\nLIB x"},
      {"remarks first", "R ONE\nR TWO\n" + q60 + "\nLIB x", 7, nullptr,
       "R ONE\nR TWO\nQ7" + Padded(q60).substr(2) + "\nLIB x"},
      {"no newline after the card", q60, 7, nullptr, "Q7" + Padded(q60).substr(2) + "\n"},
      {"a long card is kept", "QABCDEF" + std::string(90, 'z'), 42, nullptr, "Q42  EF" + std::string(90, 'z') + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetDeck(c.deck);
    // The cases share one item, so a case without an order number stores an empty one; otherwise
    // the "12" of an earlier case would still be there.
    ASSERT_EQ(item_->SetValue("__pl__ORDER_NUMBER", c.order != nullptr ? c.order : "", 0), 1);
    char* laid_out = item_->gFC(c.ref, PL_SPECS_CST);
    ASSERT_NE(laid_out, nullptr);
    EXPECT_EQ(std::string(laid_out), c.expected);
    CplStringLib::Free(laid_out);
  }
}

TEST_F(UclObjectTest, AnIncompleteItemIsWrittenOnlyWhenForced) {
  const std::filesystem::path path = dir_ / "deck.txt";
  // The file is closed before it is read, so that buffered output has reached it. The 5 is the
  // reference number used when the item stores none.
  const auto written = [&](int force, CStrList* names) {
    CplCardFile file(path.c_str());
    file.Create();
    const int result = item_->wC(file, PL_SPECS_CST, 5, names, nullptr, force);
    file.Close();
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return std::make_pair(result, text.str());
  };
  // The "?" is what makes this item incomplete: the same card with "DONE" in its place is written
  // below without force.
  SetDeck("Q    ?\nLIB");
  EXPECT_EQ(written(0, nullptr), std::make_pair(0, std::string()));
  // 12.7 is cut to 12, not rounded to 13, and takes precedence over the 5 passed in. The same 12
  // accompanies the object's name in the list.
  ASSERT_EQ(item_->SetValue("__pl__REFERENCE_NUMBER", "12.7", 0), 1);
  CStrList names;
  const auto forced = written(1, &names);
  EXPECT_EQ(forced.first, 1);
  EXPECT_EQ(forced.second.substr(0, 6), "Q12  ?") << "the stored reference number's integer part";
  ASSERT_EQ(names.GetLength(), 1U);
  std::uint64_t number = 0;
  EXPECT_STREQ(names.GetTextAt(0, &number), item_->ObjectName());
  EXPECT_EQ(number, 12U);

  SetDeck("Q    DONE\nLIB");
  // A stored number would win again, so it is emptied to let the default 5 through.
  ASSERT_EQ(item_->SetValue("__pl__REFERENCE_NUMBER", "", 0), 1);
  EXPECT_EQ(written(0, nullptr).second.substr(0, 9), "Q5   DONE") << "the default reference number";
}

// Three "K" cards of an entry with its identifier and description.
std::string EntryCards(const std::string& id, const std::string& description) {
  // The identifier starts at offset 4 and the description at 56, so an identifier over 52
  // characters would be cut.
  std::string first = "K1  " + id;
  first.resize(56, ' ');
  return first + description + "\nK2*\nK3*";
}

TEST_F(UclObjectTest, ADeckIsReadBackIntoTheItemAndOneEntryPerThreeCards) {
  const std::string own = "R  NOTE\nQ    PAVING\nLIB                                     4";
  struct Case {
    const char* what;
    std::string tail;  // after the "LIB" line
    std::vector<std::string> entries;
    size_t reported;
  };
  const std::string two = EntryCards("A1", "FIRST") + "\n" + EntryCards("B2", "SECOND");
  // Eight lines make two groups of three with two lines left over; leftovers add no entry and are
  // reported in one box, however many there are. The last case relies on the order of the table:
  // its entries are those the case before it left behind.
  const Case cases[] = {
      {"six lines", two, {"Item-1", "Item-2"}, 0},
      {"seven lines", two + "\nK1  C3", {"Item-1", "Item-2"}, 1},
      {"eight lines", two + "\nK1  C3\nK2*", {"Item-1", "Item-2"}, 1},
      {"none: the entries stay", "", {"Item-1", "Item-2"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const pl::ui::ScopedBoxRecorder boxes;
    const std::string deck = c.tail.empty() ? own + "\n" : own + "\n" + c.tail;
    ASSERT_EQ(item_->updViaC(deck.c_str()), 1);
    EXPECT_EQ(boxes.boxes().size(), c.reported);
    TestSet set(*item_, 0);
    EXPECT_EQ(Entries(set), c.entries);
    const std::unique_ptr<CplUCLEntry> second(set.InstantiateEntry("Item-2"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Value(*second, "Reference ID"), "B2");
    EXPECT_EQ(Value(*second, "CpAbbreviatedDescription"), "SECOND");
    EXPECT_EQ(Cards(pl::decks::GetObjectCards), own);
  }

  // In turn: no LIB line, a Q card only after LIB, no Q card, and no text.
  for (const char* refused : {"Q    A\nR  B", "LIB 1\nQ    A\nK1  X\nK2*\nK3*", "LIB 1\nK1", ""}) {
    EXPECT_EQ(item_->updViaC(refused), 0) << refused;
  }
  EXPECT_EQ(item_->updViaC(nullptr), 0);
  EXPECT_EQ(Cards(pl::decks::GetObjectCards), own) << "a refused deck changes nothing";
  TestSet set(*item_, 0);
  EXPECT_EQ(Entries(set).size(), 2U);
}

TEST_F(UclObjectTest, ACommittedItemExplodesBackIntoTheSameEntries) {
  ASSERT_EQ(item_->SetValue("CpItemDescription", "PAVING", 0), 1);
  ASSERT_EQ(item_->SetValue("CpQuantity", "3", 0), 1);
  ASSERT_EQ(Add({{"Reference ID", "A1"}, {"CpItemDescription", "FIRST"}, {"CpCodeOfAccount", "300"},
                 {"CpMaterialCostPerUnit", "12.5"}, {"Date", "01/02/26"}, {"Source", "QUOTE"}}),
            1);
  ASSERT_EQ(item_->Commit(), 1);
  const std::string deck = Cards(pl::decks::GetObjectCards);

  CplUCLObject copy("U-2", *area_, 1);
  ASSERT_EQ(copy.IsValid(), 1);
  // The full deck, K cards included, is stored directly, which gives ExplodeCards something to
  // split.
  ASSERT_EQ(pl::decks::SetObjectCards(copy.FnWithPath().c_str(), copy.ObjectName(), deck.c_str()), 1);
  ASSERT_EQ(copy.ExplodeCards(), 1);
  TestSet set(copy, 0);
  ASSERT_EQ(Entries(set), (std::vector<std::string>{"Item-1"}));
  const std::unique_ptr<CplUCLEntry> entry(set.InstantiateEntry("Item-1"));
  ASSERT_NE(entry, nullptr);
  for (const char* slot : {"Reference ID", "CpAbbreviatedDescription", "CpCodeOfAccount", "Date", "Source"}) {
    TestSet original(*item_, 0);
    // An entry added through the item is named "Item 1", while one made from cards is named
    // "Item-1", so the two sets are asked for different names.
    const std::unique_ptr<CplUCLEntry> first(original.InstantiateEntry("Item 1"));
    EXPECT_EQ(Value(*entry, slot), Value(*first, slot)) << slot;
  }
  EXPECT_DOUBLE_EQ(std::stod(Value(*entry, "CpMaterialCostPerUnit")), 12.5);
  char* own = pl::decks::GetObjectCards(copy.FnWithPath().c_str(), copy.ObjectName());
  ASSERT_NE(own, nullptr);
  // Searching backwards from position 0 can match only at the start, so this tests that the copy's
  // cards are a prefix of the deck.
  EXPECT_EQ(deck.rfind(own, 0), 0U) << "the copy keeps the item's own cards";
  EXPECT_EQ(std::string(own).find("K1"), std::string::npos);
  CplStringLib::Free(own);
}

}  // namespace
}  // namespace pl::libraries::testing
