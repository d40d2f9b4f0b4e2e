/*
 * Tests text parsing and unit conversion in CplSlot, the typed prefixes of CplFacet, and the names
 * CplProjectPath accepts. The parsing and prefix tests are driven by tables of cases, so a new
 * rule usually needs just a new row. The units converter and the project path are state shared by
 * the whole process, so the tests that set them put them back to null before they end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/facet.h"
#include "platform/base/project_path.h"
#include "platform/base/slot.h"

namespace {

// The same text can give different slots: " 12.5 " is the number 12.5 under ANY but stays a text
// under TEXT. Under ANY, units count when a newline parts them from the number, so "12.5\nm" is
// 12.5 in m while "12 m" is no number.
TEST(CplSlotTest, ParsesTextByType) {
  struct Case {
    const char* text;
    int type;
    bool number;
    double value;
    const char* units;
    bool list;
  } cases[] = {
      {" 12.5 ", PL_SLOT_TYPE_ANY, true, 12.5, "", false},
      {"12.5\nm", PL_SLOT_TYPE_ANY, true, 12.5, "m", false},
      {"0012", PL_SLOT_TYPE_ANY, true, 12, "", false},
      {"Pump P-100", PL_SLOT_TYPE_ANY, false, 0, "", false},
      {"12 m", PL_SLOT_TYPE_ANY, false, 0, "", false},
      {" 12.5 ", PL_SLOT_TYPE_TEXT, false, 0, "", false},
      {"a\nb\n", PL_SLOT_TYPE_LIST, false, 0, "", true},
  };
  for (const Case& c : cases) {
    const CplSlot slot(c.text, c.type);
    ASSERT_TRUE(slot.IsValid()) << c.text;
    EXPECT_EQ(slot.IsNumber() != 0, c.number) << c.text;
    EXPECT_EQ(slot.IsList() != 0, c.list) << c.text;
    if (c.number) {
      EXPECT_EQ(slot.Number(), c.value) << c.text;
      EXPECT_STREQ(slot.Units(), c.units) << c.text;
      EXPECT_EQ(slot.Text(), nullptr) << c.text;
    }
  }
  // The newline after "b" ends that entry and starts no third, empty one.
  EXPECT_EQ(CplSlot("a\nb\n", PL_SLOT_TYPE_LIST).List().Texts(), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(CplSlot().IsValid());
  CplSlot number(2.5, "m");
  CplString text;
  ASSERT_EQ(number.GetValue(text), 1);
  EXPECT_STREQ(text.Text(), "2.5\nm");
  // The text form must read back to an equal value, units included.
  EXPECT_EQ(CplSlot(text.Text(), PL_SLOT_TYPE_ANY).value(), number.value());
}

// A stand-alone converter that knows feet to metres; for other pairs it returns 0 and leaves `out`
// as it was.
int MetresFromFeet(double value, const char* from, const char* to, double* out) {
  if (std::strcmp(from, "ft") != 0 || std::strcmp(to, "m") != 0) return 0;
  *out = value * 0.3048;
  return 1;
}

// The order matters: equal units convert with no converter registered, while feet are refused
// until one is. Then 10 ft becomes 10 * 0.3048 = 3.048, and the slot keeps its own units, m.
TEST(CplSlotTest, ConvertsThroughTheUnitsLibrary) {
  CplSlot slot(1.0, "m");
  double out = 0;
  EXPECT_EQ(slot.GetValueInUnits("m", out), 1);
  EXPECT_EQ(slot.ConvertValue(10.0, "ft"), 0);  // no units library registered
  SetUnitsConverter(MetresFromFeet);
  EXPECT_EQ(slot.ConvertValue(10.0, "ft"), 1);
  EXPECT_DOUBLE_EQ(slot.Number(), 3.048);
  EXPECT_STREQ(slot.Units(), "m");
  // A converter left registered would change what later tests in this process see.
  SetUnitsConverter(nullptr);
}

TEST(CplFacetTest, TypedPrefixRoundTrips) {
  struct Case {
    int type;
    const char* prefix;
  } cases[] = {{PL_FACET_TEXT, "_$T$_C"}, {PL_FACET_REAL, "_$T$_D"}, {PL_FACET_LIST, "_$T$_L"},
               {PL_FACET_BOOL, "_$T$_B"}, {PL_FACET_INT, "_$T$_N"}, {5, ""}};
  // The last row, 5, is no facet type and gives an empty prefix.
  for (const Case& c : cases) EXPECT_STREQ(CplFacet::ConstructTypePrefix(c.type).Text(), c.prefix);

  CplFacet hidden;
  ASSERT_EQ(hidden.SetValue("_$T$_B1", 0), 1);
  EXPECT_EQ(hidden.Type(), PL_FACET_BOOL);
  EXPECT_EQ(hidden, CplFacet(1, PL_FACET_BOOL));
  // Equality takes in the type: a flag of 1 differs from an integer of 1.
  EXPECT_NE(hidden, CplFacet(1, PL_FACET_INT));

  CplFacet units;
  ASSERT_EQ(units.SetValue("_$T$_CRPM", 0), 1);
  CplString text;
  units.GetValue(text);
  EXPECT_STREQ(text.Text(), "RPM");
  CplFacet plain;
  ASSERT_EQ(plain.SetValue("no prefix", 0), 1);
  EXPECT_EQ(plain.Type(), PL_FACET_TEXT);
  // The prefix promises an integer, so a text that is none is refused rather than kept as text.
  EXPECT_EQ(CplFacet().SetValue("_$T$_Nnot a number", 0), 0);
}

TEST(CplProjectPathTest, NullUntilSetAndNamesChecked) {
  // Holds only while nothing earlier in the process has set a project.
  EXPECT_EQ(CplProjectPath::GetProject(), nullptr);
  ASSERT_EQ(CplProjectPath::SetProject("Plant1"), 1);
  EXPECT_STREQ(CplProjectPath::GetProject(), "Plant1");
  // Names that would step to another directory are refused, and a refused name leaves the scenario
  // unset.
  for (const char* bad : {"..", "a/b", "a\\b"}) EXPECT_EQ(CplProjectPath::SetScenario(bad), 0) << bad;
  EXPECT_EQ(CplProjectPath::GetScenario(), nullptr);
  ASSERT_EQ(CplProjectPath::SetArchiveLocation("/archive/projects"), 1);
  EXPECT_STREQ(CplProjectPath::GetArchiveLocation(), "/archive/projects");
  CplProjectPath::SetProject(nullptr);
  CplProjectPath::SetArchiveLocation(nullptr);
  EXPECT_EQ(CplProjectPath::GetProject(), nullptr);
}

}  // namespace
