/*
 * Checks the card writers from the outside: objects and templates held in memory go in, and the
 * exact deck text is compared. A table of golden decks covers the card forms through both the
 * string and the buffer call. Further tests cover the echo, the results without a deck, cutting to
 * a small buffer, default texts and decks made from pairs. The last test skips the decks and
 * places single fields on a card.
 */
#include "project/decks/create_cards.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/lists/str_list_pair.h"
#include "platform/ui/text_output.h"
#include "project/decks/card_deck.h"
#include "project/decks/card_writer_test_support.h"

namespace pl::decks::testing {
namespace {

// A null text selects the number, so {"B", nullptr, 42} sets a number and {"A", "ABC"} a text.
struct Value {
  const char* slot;
  const char* text;  // null: `number`
  double number = 0;
};

// One row of the golden table: the template and values that go in, and the cards expected out, one
// string a card. An empty `cards` expects an empty deck, still with result 1.
struct GoldenCase {
  const char* label;
  unsigned long class_id;
  std::vector<TemplateSlot> slots;
  std::vector<Value> values;
  std::vector<std::string> cards;
};

// Stores each value by its own kind, text or number, since the writers treat the two differently.
void Fill(MemoryObject& object, const std::vector<Value>& values) {
  for (const Value& value : values) {
    if (value.text != nullptr) {
      object.Text(value.slot, value.text);
    } else {
      object.Number(value.slot, value.number);
    }
  }
}

TEST_F(CardWriterTest, EachCardFormWritesItsGoldenDeck) {
  // A Field gives slot name, slot type, card number, card position and length, then extra
  // settings. In the first case "42" is right-justified in the five columns from 20, that is 20 to
  // 24, so it starts at 23; card 2 is missing because C has no value. In the column 319 case a
  // length of 3 fits from 317, ending at 319, but not from 318, which would need 320.
  const GoldenCase cases[] = {
      {"a prune deck drops the card without a field",
       2207,
       {Field("A", 0, 1, 10, 5), Field("B", 1, 3, 20, 5, {{"Right Justify", "1"}}), Field("C", 0, 2, 10, 5)},
       {{"A", "ABC"}, {"B", nullptr, 42}},
       {Line({{1, "W1 GENRL"}, {10, "ABC"}}), Line({{1, "W1 GENRL"}, {23, "42"}})}},
      {"a full deck has every card up to the template's highest",
       165,
       {Field("A", 0, 2, 10, 5), Field("B", 0, 4, 10, 5)},
       {{"A", "ONE"}},
       {"GP1", Line({{1, "GP2"}, {10, "ONE"}}), "GP3", "GP4"}},
      {"G PIPE numbers from its second card",
       2211,
       {Field("A", 0, 1, 10, 5), Field("B", 0, 3, 10, 5)},
       {{"A", "A"}, {"B", "B"}},
       {Line({{1, "G PIPE"}, {10, "A"}}), "G PIPE1", Line({{1, "G PIPE2"}, {10, "B"}})}},
      {"I cards carry their number after a blank",
       2226,
       {Field("A", 1, 2, 10, 3)},
       {{"A", nullptr, 7}},
       {"I 1", Line({{1, "I 2"}, {10, "7"}})}},
      {"T cards", 2326, {Field("A", 0, 2, 7, 5)}, {{"A", "X"}}, {"T 1", Line({{1, "T 2"}, {7, "X"}})}},
      {"CD cards", 2258, {Field("A", 0, 2, 7, 5)}, {{"A", "X"}}, {"CD1", Line({{1, "CD2"}, {7, "X"}})}},
      {"a two-card PC CTL deck repeats columns 8 to 13",
       2252,
       {Field("A", 0, 1, 8, 6), Field("B", 0, 2, 20, 3)},
       {{"A", "ABCDEF"}, {"B", "XY"}},
       {Line({{1, "PC CTL"}, {8, "ABCDEF"}}), Line({{1, "PC1CTL"}, {8, "ABCDEF"}, {20, "XY"}})}},
      {"a three-card K deck stars its later cards",
       9003,
       {Field("A", 0, 1, 10, 3), Field("B", 0, 3, 10, 3)},
       {{"A", "A"}, {"B", "B"}},
       {Line({{1, "K1"}, {10, "A"}}), "K2*", Line({{1, "K3*"}, {10, "B"}})}},
      {"module cards continue under their own code",
       2299,
       {Field("A", 0, 3, 10, 3)},
       {{"A", "M"}},
       {"U10AREA", "U11MOD1", Line({{1, "U11MOD2"}, {10, "M"}})}},
      {"class 91 cards carry no code", 91, {Field("A", 0, 1, 5, 3)}, {{"A", "X"}}, {Line({{5, "X"}})}},
      {"a text at column 1 replaces the bar", 2213, {Field("A", 0, 1, 1, 4)}, {{"A", "ABCD"}}, {"ABCD"}},
      {"an M2 card carries the unit type in columns 4 and 5",
       2234,
       {Field("A", 0, 1, 10, 3, {{"Unit Type ID", "KG"}})},
       {{"A", "X"}},
       {Line({{1, "M2 KG"}, {10, "X"}})}},
      {"an M1 card never does",
       2233,
       {Field("A", 0, 1, 10, 3, {{"Unit Type ID", "KG"}})},
       {{"A", "X"}},
       {Line({{1, "M1"}, {10, "X"}})}},
      {"fields past card 1000 or column 319 are skipped",
       2207,
       {Field("A", 0, 1001, 10, 3), Field("B", 0, 1, 318, 3), Field("C", 0, 1, 317, 3)},
       {{"A", "X"}, {"B", "Y"}, {"C", "ZZZ"}},
       {Line({{1, "W1 GENRL"}, {317, "ZZZ"}})}},
      {"remark slots longer than nine characters give no card",
       2207,
       {Field("CpRemarks1", 0, 2, 10, 5), Field("CpRemarks", 0, 1, 10, 5)},
       {{"CpRemarks1", "LONG"}, {"CpRemarks", "NINE"}},
       {Line({{1, "W1 GENRL"}, {10, "NINE"}})}},
      {"slots that cannot be written give an empty deck",
       2207,
       {Field("A", 1, 1, 10, 3), Field("B", 9, 1, 20, 3), Field("C", 0, -1, 10, 3), Field("D", 0, 1, 0, 3),
        Field("E", 0, 1, 10, 3, {{"Write To Card", "0"}}), {"F", {{"Slot Type", "0"}, {"Card Number", "1"}}},
        Field("G", 0, 1, 10, 3), Field("H", 0, 1, 10, -3),
        {"I", {{"Slot Type", "0"}, {"Card Number", "99999999999"}, {"Card Pos", "10"}, {"Data Length", "3"}}}},
       {{"A", "ABC"}, {"B", "X"}, {"C", "X"}, {"D", "X"}, {"E", "X"}, {"F", "X"}, {"G", "   "}, {"H", "X"}, {"I", "X"},
        {"NotInTemplate", "X"}},
       {}},
      {"the G CIVIL / G STEEL composite: civil's first card and steel's second",
       2214,
       {Field("A", 0, 1, 10, 3), Field("B", 0, 2, 10, 3)},
       {{"A", "AAA"}, {"B", "BBB"}},
       {Line({{1, "G CIVIL"}, {10, "AAA"}}), Line({{1, "G STEEL"}, {10, "BBB"}})}},
      {"a missing value with its units shows the \"?\" alone",
       2207,
       {Field("A", 2, 1, 10, 5)},
       {},
       {Line({{1, "W1 GENRL"}, {10, "?"}})}},
  };
  // The number gives each case's template a name of its own.
  int index = 0;
  for (const GoldenCase& c : cases) {
    CplTemplate& slot_template = Template("Golden " + std::to_string(++index), c.slots);
    MemoryObject object(c.class_id);
    Fill(object, c.values);
    // This case is found by the start of its label, so a new label must keep these words. Its
    // value is a list of the "?" mark and a unit, which a Value cannot express; the golden card
    // shows the "?" without "FT".
    if (std::string(c.label).starts_with("a missing value")) {
      CStrList missing;
      missing.Append("?");
      missing.Append("FT");
      object.SetValue("A", missing, 0);
    }
    // Starting with some text shows that the call replaces the string, also in the case that
    // expects an empty deck.
    std::string deck = "before";
    EXPECT_EQ(pl::decks::CreateCards(&object, &slot_template, deck), 1) << c.label;
    EXPECT_EQ(deck, Deck(c.cards)) << c.label;
    char buffer[6144];
    // Inside this namespace a plain CreateCards first finds the string forms. The buffer form,
    // which is global, joins them through argument-dependent lookup, because CplTemplate is a
    // global class. The buffer is large enough to hold every golden deck whole, so both calls must
    // give the same text.
    EXPECT_EQ(CreateCards(&object, &slot_template, buffer, sizeof buffer), 1) << c.label;
    EXPECT_EQ(std::string(buffer), Deck(c.cards)) << c.label;
  }
}

TEST_F(CardWriterTest, TheEchoFramesEveryDeckWritten) {
  CplTemplate& slot_template = Template("echo", {Field("A", 0, 1, 10, 3)});
  MemoryObject object(2207);
  object.Text("A", "X");
  std::string deck;
  // Empties the captured output, so that the comparison below sees the echo of this one deck
  // alone.
  echo_.Take();
  ASSERT_EQ(pl::decks::CreateCards(&object, &slot_template, deck), 1);
  EXPECT_EQ(echo_.Take(), "The card is:\n----------------------------\n\n" + deck +
                                "\n---------------------------------------\n");
}

// Tells apart the ways to get a result of 0: a class without cards and a missing template both
// empty the buffer, while the project object leaves it as it was.
TEST_F(CardWriterTest, ClassesWithoutCardsAndTheProjectObject) {
  CplTemplate& slot_template = Template("none", {Field("A", 0, 1, 10, 3)});
  MemoryObject currency(2230);
  currency.Text("A", "X");
  char buffer[64] = "untouched";
  EXPECT_EQ(CreateCards(&currency, &slot_template, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");

  MemoryObject project(101);
  project.Text("A", "X");
  // The call before emptied the buffer; without this text the next check could not tell untouched
  // from emptied.
  std::strcpy(buffer, "untouched");
  EXPECT_EQ(CreateCards(&project, &slot_template, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "untouched");

  MemoryObject wages(2207);
  wages.Text("A", "X");
  std::strcpy(buffer, "untouched");
  EXPECT_EQ(CreateCards(&wages, nullptr, buffer, sizeof buffer), 0) << "no template, no deck";
  EXPECT_STREQ(buffer, "");
  // A null object is turned away before anything is read or written.
  EXPECT_EQ(CreateCards(nullptr, &slot_template, buffer, sizeof buffer), 0);
}

// A buffer has to hold the text and its terminating null, and a card that does not fit is dropped
// whole, never cut in the middle.
TEST_F(CardWriterTest, ASmallBufferEndsAfterTheLastWholeCard) {
  CplTemplate& slot_template = Template("cut", {Field("A", 0, 1, 10, 3), Field("B", 0, 2, 10, 3)});
  MemoryObject object(2211);
  object.Text("A", "AAA").Text("B", "BBB");
  const std::string first = Line({{1, "G PIPE"}, {10, "AAA"}});
  const std::string whole = first + "\n" + Line({{1, "G PIPE1"}, {10, "BBB"}});
  // Each card is 12 characters long, so the whole deck is 12 + 1 + 12 = 25. A buffer of 25 bytes
  // lacks only the place for the null and loses the second card; one of 13 bytes just holds the
  // first card and its null. With 26 bytes, below, the whole deck fits.
  for (const int size : {static_cast<int>(whole.size()), static_cast<int>(first.size()) + 1}) {
    // The fill holds no null, so the text read back ends only where the call ended it.
    std::vector<char> buffer(static_cast<std::size_t>(size), 'x');
    EXPECT_EQ(CreateCards(&object, &slot_template, buffer.data(), size), 1);
    EXPECT_EQ(std::string(buffer.data()), first) << size;
  }
  std::vector<char> buffer(whole.size() + 1, 'x');
  EXPECT_EQ(CreateCards(&object, &slot_template, buffer.data(), static_cast<int>(buffer.size())), 1);
  EXPECT_EQ(std::string(buffer.data()), whole);
  // Not even the first card fits in 4 bytes: the buffer becomes empty, yet the result is still 1
  // because a deck was written.
  char tiny[4] = "abc";
  EXPECT_EQ(CreateCards(&object, &slot_template, tiny, sizeof tiny), 1);
  EXPECT_STREQ(tiny, "");
}

// Slot A has a default text and loses its value "USER" to it; slot B has none and keeps "KEEP".
TEST_F(CardWriterTest, DefaultTextsReplaceTheValuesBeforeTheDeck) {
  CplTemplate& slot_template =
      Template("External Streams", {Field("A", 0, 1, 1, 5, {{"Def Text", "DEF"}}), Field("B", 0, 1, 10, 5)});
  MemoryObject object(22015);
  object.Text("A", "USER").Text("B", "KEEP");
  std::string deck;
  EXPECT_EQ(pl::decks::CreateCards(&object, &slot_template, deck), 1);
  EXPECT_EQ(deck, Line({{1, "DEF"}, {10, "KEEP"}}));
  // Reads the value back from the object to show that the default replaced it there, not just on
  // the card.
  char text[16] = {};
  object.GetValue("A", text, sizeof text);
  EXPECT_STREQ(text, "DEF");
}

// Pairs take the place of an object here. "C" has no slot in the template and is passed over.
TEST_F(CardWriterTest, CodeOfAccountsDecksComeFromPairsAndKeepEveryCard) {
  CplTemplate& slot_template = Template("accounts", {Field("A", 0, 1, 10, 4), Field("B", 1, 3, 20, 4)});
  CStrList names;
  CStrList values;
  names.Append("A");
  values.Append("TEXT");
  names.Append("B");
  values.Append("12");
  names.Append("C");
  values.Append("ignored");
  CplStrListPair pairs(names, values);
  std::string deck;
  EXPECT_EQ(pl::decks::CreateCards(2221, &pairs, &slot_template, deck), 1);
  // No field lies on card 2, yet it is written with its bare code: these decks are not pruned,
  // unlike the first golden case.
  EXPECT_EQ(deck, Deck({Line({{1, "A1 DEFIN"}, {10, "TEXT"}}), "A1 DEFIN", Line({{1, "A1 DEFIN"}, {20, "12"}})}));
  char buffer[256];
  // The same pairs under another class give cards with that class's own code; only the first 8
  // columns are compared.
  EXPECT_EQ(CreateCards(2287, &pairs, &slot_template, buffer, sizeof buffer), 1);
  EXPECT_EQ(std::string(buffer).substr(0, 8), "A3 REPRT");
  // The buffer still holds the deck of the call before, so the empty string shows that a class
  // without a pair deck clears it.
  EXPECT_EQ(CreateCards(2220, &pairs, &slot_template, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");

  // A text field holds the pair's text as it is, however much it looks like a number.
  CplTemplate& described = Template("descriptions", {Field("D", 0, 1, 18, 20)});
  // Each text would change if it were read as a number and written again: "12.50" would lose its
  // zero and "0x1F" its form. A number slot does drop such zeros, as the placement test below
  // shows.
  for (const char* text : {"EQ 007", "1E5", "12.50", "0x1F", "-0"}) {
    CplStrListPair description;
    description.SetValue("D", text, 0);
    EXPECT_EQ(pl::decks::CreateCards(2221, &description, &described, deck), 1);
    EXPECT_EQ(deck, Line({{1, "A1 DEFIN"}, {18, text}})) << text;
  }
}

// Calls PlaceField directly, since the rules on occupied columns differ between generic, component
// and bulk decks.
TEST(CardPlacementTest, FieldsGoToTheirColumnsAndStopAtAConflict) {
  struct Case {
    const char* label;
    std::string held;  // the card before, from column 1
    FieldLayout layout;
    std::string field;
    Placement placement;
    bool placed;
    std::string card;
  };
  // The members stand in the order slot type, card number, position, length and right-justified,
  // as the other rows use them.
  const FieldLayout text_at_10{0, 1, 10, 5, false};
  // In the conflict case the card holds "XYZ" from column 12. "A" and "B" go to columns 10 and 11,
  // then "C" meets "X" and placing stops; the two letters stay, giving "ABXYZ". In the bulk text
  // case "AB" is padded to its five columns, so a blank overwrites the "X" at column 12. A bulk
  // number stops even at an equal character: the "2" at column 11 refuses the "2" of "12", though
  // the card then reads "12".
  const Case cases[] = {
      {"left text", "W1", text_at_10, "ABC", Placement::kGeneric, true, Line({{1, "W1"}, {10, "ABC"}})},
      {"right number", "W1", {1, 1, 20, 5, true}, "42", Placement::kGeneric, true, Line({{1, "W1"}, {23, "42"}})},
      {"right text", "W1", {0, 1, 20, 5, true}, "AB", Placement::kGeneric, true, Line({{1, "W1"}, {23, "AB"}})},
      {"a conflict stops midway", Line({{12, "XYZ"}}), text_at_10, "ABCDE", Placement::kGeneric, false,
       Line({{10, "ABXYZ"}})},
      {"the same character is no conflict", Line({{12, "C"}}), text_at_10, "ABCDE", Placement::kGeneric, true,
       Line({{10, "ABCDE"}})},
      {"a bar gives way", "|", {0, 1, 1, 3, false}, "AB", Placement::kGeneric, true, "AB"},
      {"not for a component", "|", {0, 1, 1, 3, false}, "AB", Placement::kComponent, false, "|"},
      {"a text's blanks are written in a bulk deck", Line({{12, "X"}}), text_at_10, "AB", Placement::kBulk, true,
       Line({{10, "AB"}})},
      {"a bulk number meets any character", Line({{11, "2"}}), {1, 1, 10, 5, false}, "12", Placement::kBulk, false,
       Line({{10, "12"}})},
      {"a component number is left-justified", "", {1, 1, 20, 5, true}, "42", Placement::kComponent, true,
       Line({{20, "42"}})},
      {"a number's zeros after the point go", "", {2, 1, 10, 5, false}, "12.50", Placement::kGeneric, true,
       Line({{10, "12.5"}})},
  };
  for (const Case& c : cases) {
    Card card = CodeCard(c.held);
    EXPECT_EQ(PlaceField(card, c.layout, c.field, c.placement), c.placed) << c.label;
    // Expected for the refused fields too, so a conflict does not take the card out of the deck.
    EXPECT_TRUE(card.written) << c.label;
    // Placing overwrites columns and must not lengthen or shorten the card.
    EXPECT_EQ(card.text.size(), 319u) << c.label;
    // The expected texts end at their last character, so the blanks that fill up the card are cut
    // off before comparing.
    EXPECT_EQ(card.text.substr(0, card.text.find_last_not_of(' ') + 1), c.card) << c.label;
  }
}

}  // namespace
}  // namespace pl::decks::testing
