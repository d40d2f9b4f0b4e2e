/*
 * Checks the text form at two levels. The first tests parse and format strings in memory,
 * comparing slot order, value kinds and refusals; the last two write files and load them through
 * the exported functions, then read slots back. Both levels share one sample text, so a change to
 * it affects the parse expectations, the loaded values and the place where the cut file ends.
 */
#include "platform/objstore/object_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/test_dir.h"

namespace pl::objstore {
namespace {

using ObjectTextTest = testing::StoreTest;

// Holds a list, a number without a blank after the colon, a number with units, a marked line and a
// line after the end line. It has no final line feed, so "Appended" keeps a one-line value.
constexpr const char* kCosts =
    "Object : Equipment Costs\n"
    "Pump 12 : 1200\n"
    "800\n"
    "1500\n"
    "Tank 7 :950\n"
    "Motor : 7.5,\n"
    "kW\n"
    "Note : a : b\n"
    "\\Reason : kept\n"
    "End Object : Equipment Costs\n"
    "Appended : 4";

// The marker text tells a failed read from a slot whose value is empty.
std::string ReadOrNone(const char* file, const char* object, const char* slot) {
  std::vector<char> buffer(kSlotTextBufferSize);
  if (_pl_ld_10(file, object, slot, buffer.data(), "") == 0) return "<none>";
  return buffer.data();
}

// A fatal assertion returns only from the function it stands in, so a failed write marks the test
// as failed but the calling test runs on.
void Write(const char* path, std::string_view text) { ASSERT_TRUE(fs::AtomicWriteFile(path, text).ok()); }

TEST(ObjectTextForm, ParsesSlotsListsNumbersAndAppendedLines) {
  auto objects = ParseObjectText(kCosts);
  ASSERT_TRUE(objects.ok()) << objects.status().message();
  ASSERT_EQ(objects->size(), 1u);
  const TextFormObject& costs = (*objects)[0];
  EXPECT_EQ(costs.name, "Equipment Costs");
  // Five, because "Reason" belongs to the value of "Note" while "Appended" counts although it
  // follows the end line.
  ASSERT_EQ(costs.slots.size(), 5u);
  EXPECT_EQ(costs.slots[0].name, "Pump 12");
  // Each line reads as a number, yet three lines can only be a list.
  EXPECT_EQ(costs.slots[0].value, SlotValue::List({"1200", "800", "1500"}));
  EXPECT_EQ(costs.slots[1].value, SlotValue::Number(950));
  EXPECT_EQ(costs.slots[2].value, SlotValue::Number(7.5, "kW"));
  // Split at the first " :"; a marked line continues the value.
  EXPECT_EQ(costs.slots[3].name, "Note");
  EXPECT_EQ(costs.slots[3].value, SlotValue::List({"a : b", "Reason : kept"}));
  EXPECT_EQ(costs.slots[4].name, "Appended");
  EXPECT_EQ(costs.slots[4].value, SlotValue::Number(4));
}

TEST(ObjectTextForm, ASlotNamedAgainKeepsItsPlaceAndTakesTheLaterValue) {
  auto objects = ParseObjectText(
      "Object : A\nPump 1 : 10\nPump 2 : 20\nPump 1 : 11\n12\nEnd Object : A\n"
      "Object : B\nPump 2 : 30\nPump 1 : 40\nEnd Object : B");
  ASSERT_TRUE(objects.ok()) << objects.status().message();
  ASSERT_EQ(objects->size(), 2u);
  const std::vector<NamedSlot>& first = (*objects)[0].slots;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].name, "Pump 1");
  EXPECT_EQ(first[0].value, SlotValue::List({"11", "12"}));
  EXPECT_EQ(first[1].value, SlotValue::Number(20));
  // Names repeat freely across objects: each object's slots are its own.
  const std::vector<NamedSlot>& second = (*objects)[1].slots;
  // B names its slots in the opposite order to A, so indexes left over from A would show up here.
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].name, "Pump 2");
  EXPECT_EQ(second[0].value, SlotValue::Number(30));
  EXPECT_EQ(second[1].name, "Pump 1");
  EXPECT_EQ(second[1].value, SlotValue::Number(40));
}

TEST(ObjectTextForm, AppendedLinesMayUseTheShortSeparator) {
  auto objects = ParseObjectText(
      "Object : SUMMARY\nEnd Object : SUMMARY\nScenario Name : Base: Case\nElectricity: 42.5,\nKW\n"
      "Steam: low pressure \n\\Reason: kept\n: no name");
  ASSERT_TRUE(objects.ok()) << objects.status().message();
  const std::vector<NamedSlot>& slots = (*objects)[0].slots;
  ASSERT_EQ(slots.size(), 3u);
  // " :" comes first: a value may hold ": ".
  EXPECT_EQ(slots[0].name, "Scenario Name");
  EXPECT_EQ(slots[0].value, SlotValue::Text("Base: Case"));
  EXPECT_EQ(slots[1].name, "Electricity");
  // The short separator changes only the split; the comma and the second line still make a number
  // with units.
  EXPECT_EQ(slots[1].value, SlotValue::Number(42.5, "KW"));
  EXPECT_EQ(slots[2].name, "Steam");
  // The blank after "pressure" is kept, the backslash is dropped, and ": no name" continues the
  // value because nothing stands before its separator.
  EXPECT_EQ(slots[2].value, SlotValue::List({"low pressure ", "Reason: kept", ": no name"}));

  // The writer marks continuation lines that would read as a short-form slot.
  const std::vector<TextFormObject> written = {{"A", {{"Notes", SlotValue::List({"first", "Reason: kept"})}}}};
  auto text = FormatObjectText(written);
  ASSERT_TRUE(text.ok());
  auto back = ParseObjectText(*text);
  ASSERT_TRUE(back.ok()) << *text;
  // Unmarked, "Reason: kept" would come back as a second slot and leave "Notes" with the text
  // "first".
  EXPECT_EQ((*back)[0].slots[0].value, SlotValue::List({"first", "Reason: kept"}));
}

TEST(ObjectTextForm, MalformedOrCutTextsAreRefused) {
  const char* const kBad[] = {
      "Pump : 1\n",                                        // slot before any object
      "stray line\nObject : A\nEnd Object : A",            // value line without a slot
      "Object : A\nPump : 1",                              // cut before the end line
      "Object : A\nPump : 1\nObject : B\nEnd Object : B",  // A never ended
      "Object : A\nEnd Object : B",                        // another object's end
      "Object : \nEnd Object : ",                          // object without a name
      "Object : A\n : 1\nEnd Object : A",                  // slot without a name
  };
  // Checks only that each text is refused, not which line or reason the message names.
  for (const char* text : kBad) EXPECT_FALSE(ParseObjectText(text).ok()) << text;
  // An empty text is one empty line before any object, which succeeds with no objects.
  auto empty = ParseObjectText("");
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty->empty());
}

TEST(ObjectTextForm, ImpliedEndsCloseEachObjectAtTheNextOrAtTheEnd) {
  // A is closed by the next object line, B by its own end line and C by the end of the text.
  const auto objects = ParseObjectText("Object : A\nSize : 12.500000\nObject : B\nEnd Object : B\nObject : C\nTag :x",
                                       ObjectEnds::kImplied);
  ASSERT_TRUE(objects.ok()) << objects.status().message();
  ASSERT_EQ(objects->size(), 3u);
  EXPECT_EQ((*objects)[0].slots[0].value, SlotValue::Number(12.5));
  EXPECT_TRUE((*objects)[1].slots.empty());
  EXPECT_EQ((*objects)[2].slots[0].value, SlotValue::Text("x"));
  // What stays malformed without end lines.
  for (const char* text : {"Pump : 1\n", "Object : A\nEnd Object : B", "Object : A\nline\n : 1"}) {
    // The third text already fails at "line", which follows an object line with no slot to
    // continue, so its nameless slot is never reached.
    EXPECT_FALSE(ParseObjectText(text, ObjectEnds::kImplied).ok()) << text;
  }
}

TEST(ObjectTextForm, WrittenTextReadsBack) {
  // The values are those a careless writer would spoil: an empty last entry, entries holding a
  // separator or a leading backslash, one that looks like this object's end line, and names and a
  // text with blanks at their edges.
  const std::vector<TextFormObject> objects = {
      {"Equipment Weights",
       {{"Pump 12", SlotValue::List({"5000", ""})},
        {"UNITS", SlotValue::Text("KG")},
        {"Odd", SlotValue::List({"x : y", "\\lead", "End Object : Equipment Weights"})},
        {"Rate", SlotValue::Number(0.1, "kg/h")}}},
      {"AR01 ", {{"Name ", SlotValue::Text(" leading blank")}}},
  };
  auto text = FormatObjectText(objects);
  ASSERT_TRUE(text.ok()) << text.status().message();
  // A weight text ending in a line break ends with an empty line.
  EXPECT_NE(text->find("Pump 12 : 5000\n\nUNITS : KG"), std::string::npos) << *text;
  auto back = ParseObjectText(*text);
  ASSERT_TRUE(back.ok()) << back.status().message();
  ASSERT_EQ(back->size(), 2u);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ((*back)[i].name, objects[i].name);
    ASSERT_EQ((*back)[i].slots.size(), objects[i].slots.size());
    for (std::size_t j = 0; j < objects[i].slots.size(); ++j) {
      EXPECT_EQ((*back)[i].slots[j].name, objects[i].slots[j].name);
      // Values compare by kind as well, so these objects avoid forms that change on the way, such
      // as a text of several lines, which returns as a list.
      EXPECT_EQ((*back)[i].slots[j].value, objects[i].slots[j].value) << objects[i].slots[j].name;
    }
  }
  // The first four break the rules for any name; the last two are refused for slots alone, as an
  // object may carry them.
  for (const char* name : {"", "a : b", "two\nlines", "\\x", "Object", "End Object"}) {
    EXPECT_FALSE(FormatObjectText({{"Obj", {{name, SlotValue::Text("v")}}}}).ok()) << name;
  }
}

TEST_F(ObjectTextTest, LoadReplacesTheObjectFileAndAddJoinsASecondText) {
  Write("eqp_cost.tmp", kCosts);
  Write("eqp_wt.tmp", "Object : Equipment Weights\nPump 12 : 5000\n\nUNITS : KG\nEnd Object : Equipment Weights");
  ASSERT_EQ(_pl_ld_22("eqp_cost"), 1);
  // Puts an object into the file beforehand, so that its absence after the load shows that the old
  // content was replaced and not merged.
  ASSERT_EQ(_pl_ld_20("eqp_cost", "Stale", ""), 1);
  ASSERT_EQ(_pl_ld_33("eqp_cost"), 1);

  ASSERT_EQ(_pl_ld_50("eqp_cost", "eqp_cost.tmp"), 1) << LastErrorMessage();
  // The file was written in lower case, so this also checks that the path is found whatever its
  // case.
  ASSERT_EQ(_pl_ld_53("eqp_cost", "EQP_WT.TMP"), 1) << LastErrorMessage();
  ASSERT_EQ(_pl_ld_31("eqp_cost"), 1);
  EXPECT_EQ(_pl_ld_27("eqp_cost", "Stale"), 0);
  EXPECT_EQ(ReadOrNone("eqp_cost", "Equipment Costs", "Pump 12"), "1200\n800\n1500");
  // The comma belongs to the file form only: the slot reads as the number, a line feed and the
  // units.
  EXPECT_EQ(ReadOrNone("eqp_cost", "Equipment Costs", "Motor"), "7.5\nkW");
  EXPECT_EQ(ReadOrNone("eqp_cost", "Equipment Weights", "UNITS"), "KG");
  // The text must end in a line feed, leaving an empty last line, as the list "5000" and ""
  // demands.
  const std::string weights = ReadOrNone("eqp_cost", "Equipment Weights", "Pump 12");
  EXPECT_EQ(weights.substr(weights.rfind('\n') + 1), "");
  EXPECT_EQ(weights.substr(0, weights.find('\n')), "5000");
  ASSERT_EQ(_pl_ld_33("eqp_cost"), 1);

  char value[kTextFormSlotBufferSize];
  // Reads the text file itself, not the object file loaded from it.
  EXPECT_EQ(ascob_get_slot_value("eqp_cost.tmp", "Equipment Costs", "Tank 7", value), 1);
  EXPECT_STREQ(value, "950");
  EXPECT_EQ(ascob_get_slot_value("eqp_cost.tmp", "Equipment Costs", "Tank 8", value), 0);
  // The buffer still held "950" from the call before, so this shows that a failed lookup empties
  // it.
  EXPECT_STREQ(value, "");
}

TEST_F(ObjectTextTest, ACutOrMissingTextLoadsNothing) {
  Write("eqp_cost.tmp", kCosts);
  ASSERT_EQ(_pl_ld_50("eqp_cost", "eqp_cost.tmp"), 1);
  const std::string whole = kCosts;
  // The sample has 146 characters, so the first 73 end right after "Motor : 7.5,", well before the
  // end line.
  Write("eqp_cost.tmp", whole.substr(0, whole.size() / 2));

  EXPECT_EQ(_pl_ld_50("eqp_cost", "eqp_cost.tmp"), 0);
  ASSERT_EQ(_pl_ld_31("eqp_cost"), 1);
  // The first load had succeeded, so finding nothing now means that the failed one also discarded
  // the earlier objects.
  EXPECT_EQ(_pl_ld_27("eqp_cost", "Equipment Costs"), 0);  // nothing of the earlier load either
  ASSERT_EQ(_pl_ld_33("eqp_cost"), 1);

  // Adding is refused for a cut text as well as for a missing file, so neither way in accepts part
  // of a text.
  EXPECT_EQ(_pl_ld_53("eqp_cost", "eqp_cost.tmp"), 0);
  EXPECT_EQ(_pl_ld_53("eqp_cost", "missing.tmp"), 0);
  EXPECT_EQ(_pl_ld_50("eqp_cost", "missing.tmp"), 0);
  ASSERT_EQ(_pl_ld_31("eqp_cost"), 1);
  char names[64];
  EXPECT_EQ(_pl_ld_6("eqp_cost", "Equipment Costs", names), 0);
  char value[kTextFormSlotBufferSize];
  // The lines of "Pump 12" lie whole in the half that is left, yet the lookup fails because the
  // file is parsed as a whole first.
  EXPECT_EQ(ascob_get_slot_value("eqp_cost.tmp", "Equipment Costs", "Pump 12", value), 0);
}

}  // namespace
}  // namespace pl::objstore
