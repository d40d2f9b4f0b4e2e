// A value the user sets reads back from the card that carries it, or is
// named with its card and columns: the check itself, every deck writer that
// makes it for a watch, and an item's name on its naming card.
#include "project/decks/set_value_cards.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "project/decks/card_writer_test_support.h"
#include "project/decks/create_cards.h"
#include "project/decks/field_width_watch.h"

namespace pl::decks::testing {
namespace {

// The slotType of a FieldLayout. The check compares a field of type 0 as text, character by
// character, and the other two as numbers, by value.
constexpr int kText = 0;
constexpr int kInteger = 1;
constexpr int kReal = 2;

CplSlot TextValue(const char* text) { return CplSlot(text, PL_SLOT_TYPE_TEXT); }
// A value held as a number: the check compares the card's number with this double exactly, and the
// note quotes it as FormatNumber writes it.
CplSlot NumberValue(double number) { return CplSlot(number, ""); }

struct PlacedValue {
  FieldLayout layout;
  CplSlot value;
};

// A card with the code and the fields, placed as the generic writer places
// them.
Card CardOf(const char* code, const std::vector<PlacedValue>& fields) {
  Card card = CodeCard(code);
  for (const PlacedValue& field : fields) {
    // A value that FormatFieldValue gives no text for is not placed, and its columns stay as the
    // code card has them.
    if (const auto text = FormatFieldValue(field.value, "CpField", field.layout)) {
      PlaceField(card, field.layout, *text, Placement::kGeneric);
    }
  }
  return card;
}

// Puts the neighbours and the value on one card, then asks about the value alone. Its own columns
// are judged first; only a number that reads back there is then tested for touching a digit or
// point before it, or a digit, point or sign after it. Numbers are compared by value: "12.50"
// passes without its last zero, while 123456.7 shown as "123457" does not.
TEST(SetValueCardsTest, AValueReadsBackFromItsCardOrIsNamedWithItsCardAndColumns) {
  // The index card: two account numbers and the index, right-justified.
  const FieldLayout from{kInteger, 1, 8, 5, true};
  const FieldLayout to{kInteger, 1, 13, 5, true};
  // Directly after `to`, whose right-justified "100" ends in column 17. An index of six characters
  // such as "9999.5" leaves column 18 blank and stands apart; "1000.25" fills all seven columns
  // and touches the "100".
  const FieldLayout index{kReal, 1, 18, 7, true};
  // Left-justified, so "12345" fills columns 8 to 12 and the text in `next` begins in column 13
  // with no blank between.
  const FieldLayout left{kInteger, 1, 8, 5, false};
  const FieldLayout next{kInteger, 1, 13, 5, false};
  const FieldLayout text{kText, 1, 10, 8, false};
  const FieldLayout right_text{kText, 1, 10, 8, true};
  const PlacedValue accounts[] = {{from, TextValue("100")}, {to, TextValue("100")}};
  const struct {
    const char* what;
    std::vector<PlacedValue> others;
    FieldLayout layout;
    CplSlot value;
    // Some cases give the whole note, others just the part that tells how the value reads; the
    // search below takes either.
    const char* said;  // none: it reads back
  } cases[] = {
      {"an index of six characters", {accounts[0], accounts[1]}, index, TextValue("9999.5"), nullptr},
      {"an index with a blank before it", {accounts[0], accounts[1]}, index, TextValue("104.50"), nullptr},
      {"an index that runs into the account before it",
       {accounts[0], accounts[1]},
       index,
       TextValue("1000.25"),
       "CpField \"1000.25\" does not fit its 7 columns (card \"X2 MATL\", columns 18 to 24: it would run into the "
       "\"100\" before it)"},
      {"the same number with nothing before it", {}, index, TextValue("1000.25"), nullptr},
      {"an index one digit too wide", {}, index, TextValue("12345678"), "it would read back as \"1234567\""},
      {"an index with a decimal its field cannot show",
       {},
       index,
       TextValue("12345.678"),
       "it would read back as \"12345.6\""},
      {"a number rounded to its field", {}, index, NumberValue(123456.7), "it would read back as \"123457\""},
      {"a number shown as zero", {}, index, NumberValue(1e-9), "it would read back as \"0.0\""},
      {"a number shown as nines", {}, index, NumberValue(1e99), "it would read back as \"9999999\""},
      {"a number cleaned of its zeros", {}, index, TextValue("12.50"), nullptr},
      {"a value left open", {}, index, TextValue("?"), nullptr},
      {"a number that runs into the number after it",
       {{next, TextValue("7")}},
       left,
       TextValue("12345"),
       "it would run into the \"7\" after it"},
      {"a number before a sign",
       {{next, TextValue("-5")}},
       left,
       TextValue("12345"),
       "it would run into the \"-5\" after it"},
      {"a number beside a text",
       {{text, TextValue("BBLXXXXX")}},
       FieldLayout{kInteger, 1, 18, 6, false},
       TextValue("123456"),
       nullptr},
      {"a text of its width", {}, text, TextValue("ABCDEFGH"), nullptr},
      {"a text one character too long",
       {},
       text,
       TextValue("ABCDEFGHI"),
       "CpField \"ABCDEFGHI\" does not fit its 8 columns (card \"X2 MATL\", columns 10 to 17: it would read back as "
       "\"ABCDEFGH\")"},
      {"a text a right-justified field shows to its first blank",
       {},
       right_text,
       TextValue("Area 1"),
       "it would read back as \"Area\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<PlacedValue> fields = c.others;
    fields.push_back({c.layout, c.value});
    const std::optional<std::string> said = ValueMisreadOnCard(CardOf("X2 MATL", fields), c.layout, "CpField", c.value);
    if (c.said == nullptr) {
      EXPECT_EQ(said, std::nullopt);
    } else {
      // With no note the search runs over an empty text, finds nothing and fails the case, and the
      // message then shows "(nothing)".
      EXPECT_NE(said.value_or("").find(c.said), std::string::npos) << said.value_or("(nothing)");
    }
  }
}

// A name is cut at the width of its columns: 24 characters fill columns 57 to 80 of a LIB card and
// a 25th is lost, while Y and DCP cards hold 25. A code without name columns is answered before a
// name is placed, so 90 characters pass for XQ.
TEST(SetValueCardsTest, AnItemNameFillsItsColumnsOrIsNamed) {
  const struct {
    const char* code;
    std::string name;
    const char* said;  // none: it reads back
  } cases[] = {
      {"LIB", "PAVE-SOUTH-WEST-SECTION-", nullptr},
      {"LIB", "PAVE-SOUTH-WEST-SECTION-0",
       "the name \"PAVE-SOUTH-WEST-SECTION-0\" does not fit its 24 columns (card \"LIB\", columns 57 to 80: it would "
       "read back as \"PAVE-SOUTH-WEST-SECTION-\")"},
      {"Y", std::string(25, 'N'), nullptr},
      {"Y", std::string(26, 'N'), "does not fit its 25 columns"},
      {"DCP", std::string(25, 'N'), nullptr},
      {"DCP", std::string(26, 'N'), "does not fit its 25 columns"},
      {"XQ", std::string(90, 'N'), nullptr},  // a card that names no item
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.name);
    const std::optional<std::string> said = ItemNameMisread(c.code, c.name);
    if (c.said == nullptr) {
      EXPECT_EQ(said, std::nullopt);
    } else {
      EXPECT_NE(said.value_or("").find(c.said), std::string::npos) << said.value_or("(nothing)");
    }
  }
}

class SetValueWritersTest : public CardWriterTest {};

// Runs each value through each writer by way of CreateCards, to show that the writers hand their
// placed fields to the check and do so only once the card is whole.
TEST_F(SetValueWritersTest, EveryWriterNotesTheFirstSetValueItsCardsDoNotReadBack) {
  const Attributes right = {{"Right Justify", "1"}};
  // Each writer's template: the watched field W, and N, a number field just
  // before it on the same card (written after it, so that the check waits
  // for the whole card).
  struct Writer {
    const char* what;
    unsigned long class_id;
    const char* object_name;
    std::vector<pl::testing::TemplateSlot> slots;
  };
  // In each template W is seven columns wide and starts right after the five of N, as in 10 to 14
  // and then 15 to 21, so a full N always touches a full W.
  const Writer writers[] = {
      {"generic", 2223, "OBJECT", {Field("W", kReal, 1, 18, 7, right), Field("N", kInteger, 1, 13, 5)}},
      {"component", 1705, "DCP CENTRIF   P-1", {Field("W", kReal, 1, 40, 7), Field("N", kInteger, 1, 35, 5)}},
      {"installation bulk", 7125, "OBJECT", {Field("W", kReal, 1, 15, 7), Field("N", kInteger, 1, 10, 5)}},
      {"unit-cost item", 9001, "LIB           X", {Field("W", kReal, 1, 15, 7), Field("N", kInteger, 1, 10, 5)}},
  };
  // The neighbour "1" leaves blanks before W, so only W's own columns can fail it. "12345" fills
  // N, and a W that reads back by itself is then misread for touching it.
  const struct {
    const char* what;
    CplSlot value;
    const char* neighbour;
    const char* said;  // none: taken
  } values[] = {
      {"fits exactly", TextValue("1234567"), "1", nullptr},
      {"a number that fits exactly", NumberValue(12345.5), "1", nullptr},
      {"one digit too many", TextValue("12345678"), "1", "W \"12345678\" does not fit its 7 columns"},
      {"a decimal the field cannot show", TextValue("12345.67"), "1", "it would read back as \"12345.6\""},
      {"a number the field rounds", NumberValue(123456.78), "1", "it would read back as \"123457\""},
      {"runs into the number before it", TextValue("1234567"), "12345", "it would run into the \"12345\" before it"},
  };
  int n = 0;
  for (const Writer& writer : writers) {
    CplTemplate& slot_template = Template("Writer " + std::to_string(++n), writer.slots);
    for (const auto& v : values) {
      SCOPED_TRACE(std::string(writer.what) + ": " + v.what);
      MemoryObject object(writer.class_id, writer.object_name);
      CplSlot value = v.value;
      EXPECT_EQ(object.SetValue("W", value, 0), 1);
      object.Text("N", v.neighbour);
      // Lower case against the slot "W": the match ignores case. The watch must exist before the
      // cards are made, since SetValueFields keeps a field only if its slot is watched when it is
      // placed.
      SetValueWatch watch({"w"});
      std::string deck;
      // A misread does not stop the deck: the answer is still 1, and the note is found only
      // through the watch.
      EXPECT_EQ(CreateCards(&object, &slot_template, deck), 1);
      const std::optional<std::string> said = watch.Take();
      if (v.said == nullptr) {
        EXPECT_EQ(said, std::nullopt) << deck;
      } else {
        EXPECT_NE(said.value_or("").find(v.said), std::string::npos) << said.value_or("(nothing)") << "\n" << deck;
      }
      // Only the slots watched are noted.
      SetValueWatch other({"Z"});
      // `watch` is still alive here, so two watches exist at once, and the newer one must not
      // receive the note about W.
      EXPECT_EQ(CreateCards(&object, &slot_template, deck), 1);
      EXPECT_EQ(other.Take(), std::nullopt);
    }
  }
}

}  // namespace
}  // namespace pl::decks::testing
