#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/str_list.h"
#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

class SteelFileTest : public FlatKindsTest {
 protected:
  // The weight of an entry as number and unit.
  static std::pair<double, std::string> Weight(CplFlatFile& file, const char* entry) {
    const std::unique_ptr<CplProjectConfigItemInMemory> item(file.GetSpecsSet()->InstantiateEntry(entry));
    CplSlot value;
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
    const unsigned long kind = file.ClassId();
    file.SetClassId(22019);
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
  return Card("|", {{3, number}, {10, "Wide flange beam"}, {41, Right(weight, 10)}, {52, Right(cost, 10)},
                    {63, Right(fabrication, 10)}});
}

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
  ASSERT_EQ(EntriesOf(*file), (std::vector<std::string>{"Item 1", "Item 2"}));
  ASSERT_EQ(file->GetUOMObject()->ClassId(), 22019u);

  ASSERT_EQ(SwitchUnits(*file, "Metric"), 1);
  EXPECT_EQ(Weight(*file, "Item 1"), std::make_pair(14.88, std::string("KG/M")));
  EXPECT_EQ(Text(*file, "Item 1", "ExSteelCostPerUnitMass"), "2.2");
  EXPECT_EQ(Text(*file, "Item 1", "ExSteelFabricationCostPerUnitMass"), "0");

  ASSERT_EQ(SwitchUnits(*file, "I-P"), 1);
  EXPECT_EQ(Weight(*file, "Item 1"), std::make_pair(10.0, std::string("LB/FT")));
  EXPECT_EQ(Text(*file, "Item 1", "ExSteelCostPerUnitMass"), "1");
  EXPECT_EQ(Text(*file, "Item 1", "ExSteelFabricationCostPerUnitMass"), "0");
  EXPECT_EQ(Text(*file, "Item 2", "ExSteelFabricationCostPerUnitMass"), "2.2");

  // Storing the same unit system again converts nothing.
  ASSERT_EQ(SwitchUnits(*file, "i-p"), 1);
  EXPECT_EQ(Weight(*file, "Item 2"), std::make_pair(40.0, std::string("LB/FT")));

  ASSERT_EQ(file->Commit(), 1);
  EXPECT_EQ(ReadBack("STLMAT.DAT"), "#VERSION_NUM4299\n# steel items\nLM1 i-p\n" + conversion + "\n" +
                                    Item("S0010", "10", "1", "0") + "\n" + Item("S0020", "40", ".5", "2.2") + "\n");
}

}  // namespace
}  // namespace pl::flatfiles::testing
