/*
 * Checks the card deck class through its public methods, mostly with tables of small decks and the
 * exact texts expected back. The tests go from recognising a single card, through splitting and
 * replacing, to counting and fetching. Two more cover unknown types and the independence of
 * copies. Each test builds its own decks, so none depends on the order in which they run.
 */
#include "project/objecttree/nb_specs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A run of two cards and then another type, the least that tells an index within a run from a
// whole type.
constexpr const char* kAbc = "NB1 A\nNB1 B\nNB2 C";
constexpr const char* kNb32WithContinuations = "NB1 A\nNB32 P\nNB33 Q\nNB34 R\nNB4 S";

TEST(NBSpecsTest, CardTypesByPrefix) {
  struct Case {
    const char* card;
    int type;
  };
  // "NB35 x" has no longer prefix of its own and falls through to NB3, while "NB33 Q" is caught
  // earlier and gets 0. "N" is shorter than every prefix.
  const Case cases[] = {{"NB1 A", 1},  {"NB15 A", 1}, {"nb2 a", 2},   {"NB31", 3}, {"NB32 P", 4},
                        {"NB33 Q", 0}, {"nb34", 0},   {"NB35 x", 5},  {"NB3", 5},  {"NB9 z", 11},
                        {"jl 1", 12},  {"REMARK", 0}, {"", 0},        {"N", 0}};
  for (const Case& c : cases) EXPECT_EQ(CplNBSpecs::GetBulkType(c.card), c.type) << c.card;
  EXPECT_EQ(CplNBSpecs::GetBulkType(nullptr), 0);

  CplString prefix("unchanged");
  EXPECT_EQ(CplNBSpecs::GetPrefixStr(4, prefix), 1);
  EXPECT_STREQ(prefix, "NB32");
  EXPECT_EQ(CplNBSpecs::GetPrefixStr(12, prefix), 1);
  EXPECT_STREQ(prefix, "JL");
  // The refused types must leave the "JL" of the last successful call in place.
  EXPECT_EQ(CplNBSpecs::GetPrefixStr(13, prefix), 0);
  EXPECT_EQ(CplNBSpecs::GetPrefixStr(0, prefix), 0);
  EXPECT_STREQ(prefix, "JL");
}

TEST(NBSpecsTest, SplitsByTypeAndIndex) {
  struct Case {
    const char* deck;
    int type;
    int index;
    const char* match;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {kAbc, 1, 0, "NB1 A\nNB1 B", "", "NB2 C"},
      {kAbc, 1, 2, "NB1 B", "NB1 A", "NB2 C"},
      {kAbc, 1, 3, "", "NB1 A\nNB1 B", "NB2 C"},
      {kAbc, 2, 0, "NB2 C", "NB1 A\nNB1 B", ""},
      // An NB32 card takes its continuation cards wherever it goes.
      {kNb32WithContinuations, 4, 0, "NB32 P\nNB33 Q\nNB34 R", "NB1 A", "NB4 S"},
      {kNb32WithContinuations, 1, 0, "NB1 A", "", "NB32 P\nNB33 Q\nNB34 R\nNB4 S"},
      // A third continuation line stays with its card here.
      {"NB32 P\nNB33 Q\nNB34 R\nMORE\nNB4 S", 4, 0, "NB32 P\nNB33 Q\nNB34 R\nMORE", "", "NB4 S"},
      // Lines that are no cards go before the NB cards and after the JL cards.
      {"REMARK\n\nNB2 C\nJL J", 2, 0, "NB2 C", "REMARK", "JL J"},
      {"REMARK\nNB2 C\nJL J", 12, 0, "JL J", "", "REMARK\nNB2 C"},
      // A line without a type ends a run: the next card is number 1 again.
      {"NB1 A\nREMARK\nNB1 B", 1, 1, "NB1 A\nNB1 B", "REMARK", ""},
  };
  for (const Case& c : cases) {
    CplNBSpecs specs(c.deck);
    // The outputs start filled, so a split that appended without clearing them first would show up
    // in the comparisons.
    CplString match("x");
    CplString before("x");
    CplString after("x");
    // A refused split ends the test here, since comparing its texts would tell nothing more.
    ASSERT_EQ(specs.SplitNBSpecs(match, before, after, c.type, c.index), 1) << c.deck;
    EXPECT_STREQ(match, c.match) << c.deck << " type " << c.type << " index " << c.index;
    EXPECT_STREQ(before, c.before) << c.deck << " type " << c.type << " index " << c.index;
    EXPECT_STREQ(after, c.after) << c.deck << " type " << c.type << " index " << c.index;
    CplString cards;
    EXPECT_EQ(specs.GetNBSpecs(cards, c.type, c.index), 1);
    EXPECT_STREQ(cards, c.match);
  }

  // An unknown type still clears the three outputs, although it answers 0.
  CplNBSpecs specs(kAbc);
  CplString match("x");
  CplString before("x");
  CplString after("x");
  EXPECT_EQ(specs.SplitNBSpecs(match, before, after, 13, 0), 0);
  EXPECT_STREQ(match, "");
  EXPECT_STREQ(before, "");
  EXPECT_STREQ(after, "");
}

TEST(NBSpecsTest, ReplacesMatchedCards) {
  struct Case {
    const char* deck;
    const char* cards;
    int type;
    int index;
    const char* result;
  };
  // Type 6 has no card in kAbc and every line there has a lower type, so all three go before and
  // the new card lands at the end. With index 2 only "NB1 B" gives way.
  const Case cases[] = {
      {kAbc, "NB1 X", 1, 2, "NB1 A\nNB1 X\nNB2 C"},
      {kAbc, "NB1 X\nNB1 Y", 1, 0, "NB1 X\nNB1 Y\nNB2 C"},
      {kAbc, "", 1, 0, "NB2 C"},
      {kAbc, nullptr, 2, 0, "NB1 A\nNB1 B"},
      {kAbc, "NB4 D", 6, 0, "NB1 A\nNB1 B\nNB2 C\nNB4 D"},
      // JL cards go first, every other line after them.
      {"NB1 A\nJL J1\nNB2 C", "JL K", 12, 0, "JL K\nNB1 A\nNB2 C"},
      {"", "NB2 C", 2, 0, "NB2 C"},
  };
  // SetNBSpecs changes the deck, so each case needs an object of its own.
  for (const Case& c : cases) {
    CplNBSpecs specs(c.deck);
    EXPECT_EQ(specs.SetNBSpecs(c.cards, c.type, c.index), 1) << c.deck;
    EXPECT_STREQ(specs.Specs(), c.result) << c.deck << " type " << c.type;
  }
}

// Tries both ends of the range, 0 and 13. The fetched card must keep its old text too, unlike the
// outputs of a split, which are cleared.
TEST(NBSpecsTest, UnknownTypeKeepsTheDeck) {
  CplNBSpecs specs(kAbc);
  EXPECT_EQ(specs.SetNBSpecs("NB1 X", 13, 0), 0);
  EXPECT_EQ(specs.SetNBSpecs("NB1 X", 0, 0), 0);
  EXPECT_STREQ(specs.Specs(), kAbc);
  EXPECT_EQ(specs.GetNumber(13), 0);
  CplString card("unchanged");
  EXPECT_EQ(specs.GetSpecAt(0, 0, card), 0);
  EXPECT_STREQ(card, "unchanged");
}

TEST(NBSpecsTest, CountsAndFetchesCards) {
  CplNBSpecs abc(kAbc);
  EXPECT_EQ(abc.GetNumber(1), 2);
  EXPECT_EQ(abc.GetNumber(2), 1);
  EXPECT_EQ(abc.GetNumber(4), 0);
  CplString card;
  EXPECT_EQ(abc.GetSpecAt(1, 1, card), 1);
  EXPECT_STREQ(card, "NB1 B");
  // Index 2 is one past the two NB1 cards; `card` still holds "NB1 B" from the call before and
  // must come back empty.
  EXPECT_EQ(abc.GetSpecAt(2, 1, card), 0);
  EXPECT_STREQ(card, "");

  CplNBSpecs nb32(kNb32WithContinuations);
  EXPECT_EQ(nb32.GetNumber(4), 1);
  EXPECT_EQ(nb32.GetSpecAt(0, 4, card), 1);
  EXPECT_STREQ(card, "NB32 P\nNB33 Q\nNB34 R");

  // At most two continuation lines come with a card fetched alone.
  CplNBSpecs third("NB32 P\nNB33 Q\nNB34 R\nMORE\nNB4 S");
  EXPECT_EQ(third.GetSpecAt(0, 4, card), 1);
  EXPECT_STREQ(card, "NB32 P\nNB33 Q\nNB34 R");
  EXPECT_EQ(third.GetSpecAt(0, 6, card), 1);
  EXPECT_STREQ(card, "NB4 S");

  // All cards of a type at once, each as fetched alone; an empty line ends them.
  CplNBSpecs two("NB32 P\nNB33 Q\nNB32 S\nNB34 T\nNB4 U\n\nNB32 V");
  EXPECT_EQ(two.GetAllSpecs(4), (std::vector<std::string>{"NB32 P\nNB33 Q", "NB32 S\nNB34 T"}));
  // Counting passes over the empty line, so "NB32 V" makes three, while the walk above stopped
  // after two.
  EXPECT_EQ(two.GetNumber(4), 3);
  EXPECT_EQ(two.GetSpecAt(2, 4, card), 1);
  EXPECT_STREQ(card, "") << "counted, but after the empty line";
  EXPECT_TRUE(two.GetAllSpecs(13).empty());
}

// Changes each copy in a different way, then checks that the original deck is untouched.
TEST(NBSpecsTest, CopiesOwnTheirDeck) {
  CplNBSpecs original(kAbc);
  CplNBSpecs copy(original);
  CplNBSpecs assigned;
  assigned = original;
  copy.SetNBSpecs(nullptr, 1, 0);
  assigned.SetSpecs(nullptr);
  EXPECT_STREQ(original.Specs(), kAbc);
  EXPECT_STREQ(copy.Specs(), "NB2 C");
  EXPECT_STREQ(assigned.Specs(), "");
  EXPECT_STREQ(CplNBSpecs(nullptr).Specs(), "");
}

}  // namespace
