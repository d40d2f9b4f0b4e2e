#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/flat_kinds_test_support.h"

namespace pl::flatfiles::testing {
namespace {

class CivilFileTest : public FlatKindsTest {};

std::string Conversion(const std::string& symbol, const std::string& rate) {
  return Card("|CURCON", {{9, symbol}, {13, "USD"}, {17, Right(rate, 12)}});
}

std::string Civil(const std::string& number, const std::string& description, const std::string& cost) {
  return Card("|", {{3, number}, {10, description}, {41, "CY"}, {50, Right(cost, 10)}});
}

TEST_F(CivilFileTest, RoundTripPutsTheConversionLinesAfterTheUnitsCard) {
  const std::string euro = Conversion("EUR", "1.08");
  const std::string pound = Conversion("GBP", "1.27");
  const std::string concrete = Civil("C0010", "Concrete", "120");
  const std::string rebar = Civil("C0020", "Rebar", "95.5");
  const std::string text = "#VERSION_NUM4200\n# civil materials\n" + euro + "\n" + concrete + "\nLM1 I-P\n" + pound +
                           "\n" + rebar + "\nJL not a civil line\n";
  int loaded = 0;
  auto file = Load(22005, "CIVMATMH.DAT", text, &loaded);
  ASSERT_EQ(loaded, 1);
  // Entries are numbered among the lines of their own kind.
  EXPECT_EQ(EntriesOf(*file), (std::vector<std::string>{"Item 1", "Item 2"}));
  file->SetClassId(22001);
  EXPECT_EQ(EntriesOf(*file), (std::vector<std::string>{"Item 1", "Item 2"}));
  file->SetClassId(22005);

  ASSERT_EQ(file->Commit(), 1);
  EXPECT_EQ(ReadBack("CIVMATMH.DAT"), "#VERSION_NUM4200\n# civil materials\nLM1 I-P\n" + euro + "\n" + pound + "\n" +
                                      concrete + "\n" + rebar + "\n");
}

}  // namespace
}  // namespace pl::flatfiles::testing
