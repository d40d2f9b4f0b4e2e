/*
 * Runs ProcessFields on objects in memory and on a value slot kept in a file, and compares the
 * slots afterwards. Each test builds a template whose slots carry a "Req Ind" and calls Addtomap
 * before ProcessFields, since the required lists are filled when the template is cached. The cases
 * cover outright required slots, the choice among groups 4, 5 and 6, and marks left from an
 * earlier call.
 */
#include "project/decks/process_fields.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/base/value_slot.h"
#include "project/decks/card_writer_test_support.h"

namespace pl::decks::testing {
namespace {

// A slot with a "Req Ind".
TemplateSlot Required(const std::string& name, int indicator) { return {name, {{"Req Ind", std::to_string(indicator)}}}; }

std::string TextOf(CplValueObject& object, const char* slot) {
  char text[256] = {};
  return object.GetValue(slot, text, sizeof text) != 0 ? text : "<none>";
}

// Slots missing from `after` are not checked.
struct MarkCase {
  const char* label;
  std::vector<TemplateSlot> slots;
  std::map<std::string, std::string> before;  // text values
  std::map<std::string, std::string> after;   // "<none>": no value
};

TEST_F(CardWriterTest, RequiredInputAndTheAlternativeGroupsAreMarked) {
  // Indicator 3 is marked just as 1 is, while 4, 5 and 6 name the groups. One filled slot
  // completes a group 4 of three but not one of two, where the other slot gets the "?". In the
  // case with A, B and a "?" in C, the template does not know C, so its text stays.
  const MarkCase cases[] = {
      {"no requirements change nothing", {{"A", {}}, {"B", {}}}, {{"A", ""}}, {{"A", ""}, {"B", "<none>"}}},
      {"blank required slots become \"?\", filled and \"?\" ones stay",
       {Required("A", 1), Required("B", 3), Required("C", 1), Required("D", 1)},
       {{"A", "  "}, {"C", "?"}, {"D", "X"}},
       {{"A", "?"}, {"B", "?"}, {"C", "?"}, {"D", "X"}}},
      {"a group 4 of three with one filled is complete",
       {Required("A", 4), Required("B", 4), Required("C", 4)},
       {{"A", "X"}},
       {{"A", "X"}, {"B", "<none>"}, {"C", "<none>"}}},
      {"a group 4 of two with one filled marks the other",
       {Required("A", 4), Required("B", 4)},
       {{"A", "X"}},
       {{"A", "X"}, {"B", "?"}}},
      {"groups 5 and 4 without input mark group 5",
       {Required("A", 4), Required("B", 4), Required("C", 5), Required("D", 5)},
       {},
       {{"A", "<none>"}, {"B", "<none>"}, {"C", "?"}, {"D", "?"}}},
      {"groups 5 and 4 with input in 4 mark group 4",
       {Required("A", 4), Required("B", 4), Required("C", 5), Required("D", 5)},
       {{"A", "X"}},
       {{"A", "X"}, {"B", "?"}, {"C", "<none>"}, {"D", "<none>"}}},
      {"a stale mark is cleared before the groups are judged",
       {Required("A", 4), Required("B", 4)},
       {{"A", "X"}, {"B", "Y"}, {"C", "?"}},
       {{"A", "X"}, {"B", "Y"}, {"C", "?"}}},
      {"a stale mark of a group slot goes when the group is complete",
       {Required("A", 5), Required("B", 5), Required("C", 6), Required("D", 6)},
       {{"A", "X"}, {"B", "Y"}, {"C", "?"}},
       {{"A", "X"}, {"B", "Y"}, {"C", ""}, {"D", "<none>"}}},
      {"groups 4 and 6 without input mark group 4",
       {Required("A", 4), Required("B", 4), Required("C", 6), Required("D", 6)},
       {},
       {{"A", "?"}, {"B", "?"}, {"C", "<none>"}}},
      {"groups 4 and 6 with input in 6 mark group 6",
       {Required("A", 4), Required("B", 4), Required("C", 6), Required("D", 6)},
       {{"C", "X"}},
       {{"A", "<none>"}, {"C", "X"}, {"D", "?"}}},
  };
  int index = 0;
  for (const MarkCase& c : cases) {
    // The number gives each case a template name of its own, so that no case meets the required
    // lists of another.
    CplTemplate& slot_template = Template("Marks " + std::to_string(++index), c.slots);
    slot_template.Addtomap();
    MemoryObject object(2207);
    for (const auto& [slot, text] : c.before) object.Text(slot.c_str(), text.c_str());
    EXPECT_EQ(ProcessFields(&object, &slot_template), 1) << c.label;
    for (const auto& [slot, text] : c.after) EXPECT_EQ(TextOf(object, slot.c_str()), text) << c.label << ": " << slot;
  }
}

TEST_F(CardWriterTest, AStaleMarkWithUnitsKeepsItsUnits) {
  CplTemplate& slot_template = Template("Units marks", {Required("A", 4), Required("B", 4), Required("C", 4)});
  slot_template.Addtomap();
  MemoryObject object(2207);
  // A two-entry list, the marked value and its units. Clearing empties the first entry, and B
  // alone then completes the group of three, so A is not marked again.
  CStrList stale;
  stale.Append("?");
  stale.Append("FT");
  object.SetValue("A", stale, 0);
  object.Text("B", "X");
  EXPECT_EQ(ProcessFields(&object, &slot_template), 1);
  CplSlot value;
  ASSERT_EQ(object.GetValue("A", value), 1);
  ASSERT_EQ(value.IsList(), 1);
  EXPECT_EQ(value.List().Texts(), (std::vector<std::string>{"", "FT"})) << "the group is complete with B";
}

TEST_F(CardWriterTest, MarksInALoadedValueSlotReachItsSlot) {
  CplTemplate& slot_template = Template("Slot marks", {Required("A", 1), Required("B", 1)});
  slot_template.Addtomap();
  const std::string file = (dir_ / "holder").string();
  // The value slot starts out empty in the file; its pairs are loaded and held by `values` while
  // ProcessFields works on them.
  pl::testing::WriteTextObject(file, "Holder", {{"Values", ""}});
  CplValueSlot values(1, file.c_str(), "Holder", "Values", 0);
  ASSERT_EQ(values.IsValid(), 1);
  ASSERT_EQ(values.loadSlot(), 1);
  ASSERT_EQ(values.SetValue("B", "KEPT", 0), 1);
  EXPECT_EQ(ProcessFields(&values, &slot_template), 1);
  EXPECT_EQ(values.IsSlotLoaded(), 1) << "the pairs stay held";
  // A second value slot reads the file afresh, so it sees the "?" just because the mark was passed
  // on from the held pairs.
  CplValueSlot reread(1, file.c_str(), "Holder", "Values", 0);
  EXPECT_EQ(TextOf(reread, "A"), "?");
  EXPECT_EQ(TextOf(reread, "B"), "KEPT");
}

TEST_F(CardWriterTest, NothingIsMarkedWithoutAValidObjectOrTemplate) {
  CplTemplate& slot_template = Template("Invalid marks", {Required("A", 1)});
  slot_template.Addtomap();
  MemoryObject object(2207);
  EXPECT_EQ(ProcessFields(nullptr, &slot_template), 0);
  EXPECT_EQ(ProcessFields(&object, nullptr), 0);
  // A template built without a definition is not valid.
  CplTemplate invalid;
  EXPECT_EQ(ProcessFields(&object, &invalid), 0);
  object.SetValid(0);
  EXPECT_EQ(ProcessFields(&object, &slot_template), 0);
  // Made valid again to be read, which shows that the refused calls left no "?" in A.
  object.SetValid(1);
  EXPECT_EQ(TextOf(object, "A"), "<none>");
}

}  // namespace
}  // namespace pl::decks::testing
