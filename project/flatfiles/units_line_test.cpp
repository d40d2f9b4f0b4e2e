/*
 * Checks how the LM lines of a flat file become its units object and what GetUnits makes of it.
 * LoadUOM reads a single line into a fresh object, and GetUnits compares the stored text without
 * regard to case. SetUOMValue makes the object itself when the file had no such line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/base/slot.h"
#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

class UnitsLineTest : public FlatKindsTest {};

const std::string kCivilLine = Card("|", {{3, "C0010"}, {10, "Concrete"}});

TEST_F(UnitsLineTest, TheUnitSystemIsIPOrMetricInAnyCase) {
  const struct {
    const char* units_line;
    int known;
    int metric;
  } cases[] = {
      {"LM1 I-P", 1, 0},    {"LM1 i-p", 1, 0}, {"LM1 Metric", 1, 1}, {"LM1 METRIC", 1, 1},
      {"LM1 metric", 1, 1}, {"LM1 IP", 0, 0},  {"LM1", 0, 0},
  };
  for (const auto& c : cases) {
    auto file = Load(22005, "CIVMATMH.DAT", std::string(c.units_line) + "\n" + kCivilLine + "\n");
    // GetUnits sets metric to 0 before it looks at anything, so the -1 must be gone even where the
    // answer is 0, as for "LM1 IP".
    int metric = -1;
    EXPECT_EQ(file->GetUnits(metric), c.known) << c.units_line;
    EXPECT_EQ(metric, c.metric) << c.units_line;
  }
}

TEST_F(UnitsLineTest, TwoUnitsLinesLeaveAnEmptyUnitsObjectAndAreNotCommittedAway) {
  const std::string text = "LM1 Metric\nLM1 I-P\n" + kCivilLine + "\n";
  // LoadUOM makes the object before it counts the lines and leaves it empty when there are two, so
  // HasUOM answers 1 while GetUnits finds no value.
  auto file = Load(22005, "CIVMATMH.DAT", text);
  ASSERT_EQ(file->HasUOM(), 1);
  int metric = -1;
  EXPECT_EQ(file->GetUnits(metric), 0);
  EXPECT_EQ(metric, 0);
  CplSlot value;
  EXPECT_EQ(file->GetUOMObject()->GetValue("GpExLibUnitsOfMeasure", value), 0);
  // A commit would write neither line: it is refused and the file kept.
  EXPECT_EQ(file->Commit(), 0);
  EXPECT_EQ(ReadBack("CIVMATMH.DAT"), text);
}

TEST_F(UnitsLineTest, SetUOMValueMakesAUnitsObjectOfTheGeneralClassAlsoForSteel) {
  auto file = Load(22018, "STLMAT.DAT", Card("|", {{3, "S0010"}, {10, "Beam"}}) + "\n");
  ASSERT_EQ(file->HasUOM(), 0);
  ASSERT_EQ(file->SetUOMValue("GpExLibUnitsOfMeasure", "Metric"), 1);
  ASSERT_NE(file->GetUOMObject(), nullptr);
  EXPECT_EQ(file->GetUOMObject()->ClassId(), 22002u);
  int metric = 0;
  EXPECT_EQ(file->GetUnits(metric), 1);
  EXPECT_EQ(metric, 1);
  CplSlot temperature;
  temperature.SetValue("F", PL_SLOT_TYPE_TEXT);
  // The object made by the first call takes this slot as well; no second one is made.
  EXPECT_EQ(file->SetUOMValue("GpExLibTemperatureUnits", temperature), 1);
  char text[16] = {};
  ASSERT_EQ(file->GetUOMObject()->GetValue("GpExLibTemperatureUnits", text, sizeof text), 1);
  EXPECT_STREQ(text, "F");
}

}  // namespace
}  // namespace pl::flatfiles::testing
