/*
 * Checks how steel specification files take on, switch and write back their unit system. Each test
 * loads a small STLMAT.DAT put together from card lines, changes the units through SwitchUnits
 * where needed, and reads the entries back with Weight and Text. Conversions are rounded to two
 * decimals, so the expected numbers are the rounded ones. The last test covers the switches that
 * are refused because rounding would turn a value into zero.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/str_list.h"
#include "platform/ui/text_output.h"
#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

// Both readers take ownership of the item that InstantiateEntry returns. They answer a marker for
// a missing entry or slot, so the comparison fails with a readable value and no null pointer is
// followed.
class SteelFileTest : public FlatKindsTest {
 protected:
  // The weight of an entry as number and unit.
  static std::pair<double, std::string> Weight(CplFlatFile& file, const char* entry) {
    const std::unique_ptr<CplProjectConfigItemInMemory> item(file.GetSpecsSet()->InstantiateEntry(entry));
    CplSlot value;
    // The empty unit marks the failure, as -1 alone could also be a weight.
    if (item == nullptr || item->GetValue("ExSteelItemWeight", value) == 0 || value.IsNumber() == 0) return {-1, ""};
    return {value.Number(), value.Units()};
  }
  static std::string Text(CplFlatFile& file, const char* entry, const char* slot) {
    const std::unique_ptr<CplProjectConfigItemInMemory> item(file.GetSpecsSet()->InstantiateEntry(entry));
    CplSlot value;
    CplString text;
    if (item == nullptr || item->GetValue(slot, value) == 0 || value.GetValue(text) == 0) return "<none>";
    return text.str();
  }
  // Stores the unit system through the editors' exchange of the steel
  // units part, as the editor does.
  static int SwitchUnits(CplFlatFile& file, const char* system) {
    // The file takes the class of the units part only for the save. Without the way back, later
    // calls would still treat the steel file as a units part.
    const unsigned long kind = file.ClassId();
    file.SetClassId(22019);
    // The three lists run in parallel: one slot name, its value and its facet at the same
    // position.
    CStrList names;
    CStrList values;
    CStrList facets;
    names.Append("GpExLibUnitsOfMeasure");
    values.Append(system);
    facets.Append(" ");
    const int saved = file.SaveFlatFileData(1, names, values, facets, nullptr);
    file.SetClassId(kind);
    return saved;
  }
};

std::string Item(const std::string& number, const std::string& weight, const std::string& cost,
                 const std::string& fabrication) {
  // The numbers stand in fields of 10 from columns 41, 52 and 63, which leaves one column free
  // between neighbours.
  return Card("|", {{3, number},
                    {10, "Wide flange beam"},
                    {41, Right(weight, 10)},
                    {52, Right(cost, 10)},
                    {63, Right(fabrication, 10)}});
}

// The number stays 10 in all three cases: loading only attaches the unit, and nothing is
// converted.
TEST_F(SteelFileTest, WeightsCarryTheUnitOfTheFilesUnitSystem) {
  const struct {
    const char* units_line;
    const char* unit;
  } cases[] = {{"LM1 Metric\n", "KG/M"}, {"LM1 I-P\n", "LB/FT"}, {"", "LB/FT"}};
  for (const auto& c : cases) {
    auto file = Load(22018, "STLMAT.DAT", std::string(c.units_line) + Item("S0010", "10", "1", "0") + "\n");
    EXPECT_EQ(Weight(*file, "Item 1"), std::make_pair(10.0, std::string(c.unit))) << c.units_line;
  }
}

TEST_F(SteelFileTest, SwitchingTheUnitSystemConvertsWeightsAndCosts) {
  const std::string conversion = Card("|CURCON", {{9, "EUR"}, {13, "USD"}, {17, Right("1.08", 12)}});
  auto file = Load(22018, "STLMAT.DAT",
                   "# steel items\nLM1 I-P\n" + Item("S0010", "10", "1.00", "0") + "\n" + conversion + "\n" +
                       Item("S0020", "40", "0.5", "2.2") + "\n");
  // The conversion line stands between the two items and must not use up a number.
  ASSERT_EQ(EntriesOf(*file), (std::vector<std::string>{"Item 1", "Item 2"}));
  ASSERT_EQ(file->GetUOMObject()->ClassId(), 22019u);

  ASSERT_EQ(SwitchUnits(*file, "Metric"), 1);
  // 10 LB/FT is 14.8816 KG/M, kept as 14.88. The cost 1.00 becomes 1 * 2.2046, kept as 2.20 and
  // shown as 2.2.
  EXPECT_EQ(Weight(*file, "Item 1"), std::make_pair(14.88, std::string("KG/M")));
  EXPECT_EQ(Text(*file, "Item 1", "ExSteelCostPerUnitMass"), "2.2");
  EXPECT_EQ(Text(*file, "Item 1", "ExSteelFabricationCostPerUnitMass"), "0");

  ASSERT_EQ(SwitchUnits(*file, "I-P"), 1);
  // The way back starts from the rounded values: 14.88 KG/M gives 9.999, kept as 10, and 2.20 /
  // 2.2046 = 0.998 is kept as 1. The fabrication cost of Item 2 goes from 2.2 over 4.85 back to
  // 2.2.
  EXPECT_EQ(Weight(*file, "Item 1"), std::make_pair(10.0, std::string("LB/FT")));
  EXPECT_EQ(Text(*file, "Item 1", "ExSteelCostPerUnitMass"), "1");
  EXPECT_EQ(Text(*file, "Item 1", "ExSteelFabricationCostPerUnitMass"), "0");
  EXPECT_EQ(Text(*file, "Item 2", "ExSteelFabricationCostPerUnitMass"), "2.2");

  // Storing the same unit system again converts nothing.
  ASSERT_EQ(SwitchUnits(*file, "i-p"), 1);
  // A second conversion would take the 40 for KG/M and leave 26.88 LB/FT. The system is compared
  // without regard to letter case.
  EXPECT_EQ(Weight(*file, "Item 2"), std::make_pair(40.0, std::string("LB/FT")));

  ASSERT_EQ(file->Commit(), 1);
  // Writing does not keep the order of the input: the conversion line moves ahead of the items.
  // The unit system is written as last stored, "i-p", and numbers lose needless zeros, so 1.00
  // becomes 1 and 0.5 becomes .5.
  EXPECT_EQ(ReadBack("STLMAT.DAT"), "#VERSION_NUM4299\n# steel items\nLM1 i-p\n" + conversion + "\n" +
                                        Item("S0010", "10", "1", "0") + "\n" + Item("S0020", "40", ".5", "2.2") + "\n");
}

// Converted weights and costs per mass keep two decimals: a switch that
// would keep a value other than zero as zero is refused, and the units and
// every value stay as they were; the smallest value kept, and zero, convert.
TEST_F(SteelFileTest, ASwitchThatWouldKeepAValueAsZeroIsRefused) {
  // With two decimals a value vanishes when its size is below 0.005. The refused rows fall just
  // short of that, once each for a positive weight, a negative weight, a cost and a fabrication
  // cost.
  const struct {
    const char* units_line;
    const char* weight;
    const char* cost;
    const char* fabrication;
    const char* to;
    bool refused;
  } cases[] = {
      {"LM1 I-P", "0.003", "1", "0", "Metric", true},      // 0.0045 KG/M
      {"LM1 I-P", "-0.003", "1", "0", "Metric", true},     // -0.0045 KG/M
      {"LM1 I-P", "10", "0.002", "0", "Metric", true},     // 0.0044 per kilogram
      {"LM1 Metric", "10", "1", "0.01", "I-P", true},      // 0.0045 per pound
      {"LM1 I-P", "0.004", "0.003", "0", "Metric", false}, // 0.006, 0.0066: kept as 0.01
      {"LM1 I-P", "0", "0", "0", "Metric", false},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.units_line) + " " + c.weight + " " + c.cost + " " + c.fabrication;
    auto file = Load(22018, "STLMAT.DAT",
                     std::string(c.units_line) + "\n" + Item("S0010", c.weight, c.cost, c.fabrication) + "\n");
    // Taken before the switch, as a refused one must leave exactly these.
    const auto weight = Weight(*file, "Item 1");
    const std::string cost = Text(*file, "Item 1", "ExSteelCostPerUnitMass");
    pl::ui::ScopedTextCapture said;
    EXPECT_EQ(SwitchUnits(*file, c.to), c.refused ? 0 : 1) << label;
    // Starts at a value that stands for neither system, so GetUnits has to fill it.
    int metric = -1;
    ASSERT_EQ(file->GetUnits(metric), 1) << label;
    if (c.refused) {
      EXPECT_EQ(metric, std::string(c.units_line) == "LM1 Metric" ? 1 : 0) << label;
      EXPECT_EQ(Weight(*file, "Item 1"), weight) << label;
      EXPECT_EQ(Text(*file, "Item 1", "ExSteelCostPerUnitMass"), cost) << label;
      // The message starts with the entry's name and the slot. The weight and cost slots all begin
      // with "Ex", so one search serves each refused row.
      EXPECT_NE(said.Take().find("Item 1: Ex"), std::string::npos) << label;
    } else {
      // Both accepted rows switch to Metric. Only the unit is compared, since a weight of 0 stays
      // 0 and nothing but its unit shows the conversion.
      EXPECT_EQ(metric, 1) << label;
      EXPECT_NE(Weight(*file, "Item 1").second, weight.second) << label;
    }
  }
}

}  // namespace
}  // namespace pl::flatfiles::testing
