// What the card writers note of a value its field cannot show whole: a
// number (also one that stands as text) is noted as too wide wherever it is
// written, so that no file read back carries it cut; a text that is cut is
// noted only for a command that watches the slot it sets, for the cards of
// the engine and the upgrade's own writes cut texts to their fields.
#include "project/decks/field_width_watch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "project/decks/card_deck.h"
#include "project/decks/field_layout.h"
#include "project/decks/set_value_cards.h"

namespace pl::decks {
namespace {

constexpr int kText = 0;
constexpr int kInteger = 1;

TEST(FieldWidthWatchTest, NumbersAreNeverCutAndCutTextsAreNotedForTheSlotsSet) {
  const struct {
    const char* what;
    CplSlot value;
    const char* slot;
    int slot_type;
    int width;
    const char* field;   // what the card holds
    bool number_noted;   // by a FieldWidthWatch
    bool set_noted;      // by a SetValueWatch of "CpWatched"
  } cases[] = {
      {"a text too long", CplSlot("CSXYZLONGMATERIALNAME", PL_SLOT_TYPE_TEXT), "CpWatched", kText, 10, "CSXYZLONGM",
       false, true},
      {"a text of the width", CplSlot("CSXYZLONGM", PL_SLOT_TYPE_TEXT), "CpWatched", kText, 10, "CSXYZLONGM", false,
       false},
      {"a slot in other case", CplSlot("CSXYZLONGMATERIALNAME", PL_SLOT_TYPE_TEXT), "cpwatched", kText, 10,
       "CSXYZLONGM", false, true},
      {"a slot not set", CplSlot("CSXYZLONGMATERIALNAME", PL_SLOT_TYPE_TEXT), "CpOther", kText, 10, "CSXYZLONGM",
       false, false},
      {"a number too wide for a text field", CplSlot(123456789.0, ""), "CpWatched", kText, 6, "123456", true, true},
      {"digits too wide for a number field", CplSlot("123456789", PL_SLOT_TYPE_TEXT), "CpWatched", kInteger, 6,
       "123456", true, true},
      {"digits of the width", CplSlot("123456", PL_SLOT_TYPE_TEXT), "CpWatched", kInteger, 6, "123456", false, false},
      {"a number too wide for its field", CplSlot(123456789.0, ""), "CpWatched", kInteger, 6, "999999", true, true},
      {"a remark, which has no card of its own", CplSlot("a remark far longer than ten", PL_SLOT_TYPE_TEXT),
       "CpRemarksOfTheItem", kText, 10, "a remark f", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FieldWidthWatch numbers;
    SetValueWatch set({"CpWatched", "CpRemarksOfTheItem"});
    const FieldLayout layout{c.slot_type, 1, 1, c.width, false};
    const std::optional<std::string> field = FormatFieldValue(c.value, c.slot, layout);
    EXPECT_EQ(field, std::optional<std::string>(c.field));
    // As a writer places it: a remark goes on a card of its own.
    Cards cards{CodeCard("")};
    SetValueFields placed;
    if (field && !IsRemarkSlot(c.slot)) {
      PlaceField(cards[0], layout, *field, Placement::kComponent);
      placed.Placed(cards, 0, c.slot, c.value, layout);
    }
    placed.Check();
    const std::optional<std::string> number_noted = numbers.Take();
    const std::optional<std::string> set_noted = set.Take();
    EXPECT_EQ(number_noted.has_value(), c.number_noted) << number_noted.value_or("");
    EXPECT_EQ(set_noted.has_value(), c.set_noted) << set_noted.value_or("");
    if (set_noted) {
      EXPECT_NE(set_noted->find(std::string(c.slot) + " \""), std::string::npos) << *set_noted;
      EXPECT_NE(set_noted->find("does not fit its " + std::to_string(c.width) + " columns"), std::string::npos)
          << *set_noted;
    }
  }
}

}  // namespace
}  // namespace pl::decks
