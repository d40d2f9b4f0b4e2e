#include "project/accounts/coa_specs_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "project/accounts/coa_deck_test_support.h"

namespace pl::accounts::testing {
namespace {

using Numbers = std::vector<std::uint32_t>;

TEST_F(CoaDeckTest, LoadsTheThreeGroupsInTheirOrders) {
  const std::string path = Put("COA.DAT", Lines({
                                              "# comment",
                                              DefinitionCard(300, "P", "PIPING"),
                                              AllocationCard(310, 311, 300, 399),
                                              DefinitionCard(100, "EQ", "EQUIPMENT"),
                                              ReportingCard(20, "", "REPORT B"),
                                              AllocationCard(110, 111, 100, 199),
                                              DefinitionCard(200, "EQ", "MORE EQUIPMENT"),
                                              ReportingCard(10, "", "REPORT A"),
                                          }));
  CplCOASpecsFile deck(path.c_str(), 2220);
  ASSERT_EQ(deck.Load(), 1);
  EXPECT_EQ(deck.IsTypesDefined(), 1);
  CplCOADataList definitions;
  ASSERT_EQ(deck.GetCOADefList(definitions), 1);
  EXPECT_EQ(NumbersOf(definitions), (Numbers{100, 200, 300}));
  EXPECT_STREQ(definitions.GetCOAAt(0)->GetType(), "EQ");
  EXPECT_STREQ(definitions.GetCOAAt(0)->GetDesc(), "EQUIPMENT");
  CplCOADataList allocations;
  ASSERT_EQ(deck.GetCOAAllocList(allocations), 1);
  EXPECT_EQ(NumbersOf(allocations), (Numbers{310, 110}));
  EXPECT_EQ(allocations.GetCOAAt(0)->GetPos(), 1);
  EXPECT_EQ(allocations.GetCOAAt(1)->GetPos(), 2);
  EXPECT_EQ(allocations.GetCOAAt(1)->GetLaborNumber(), 111u);
  EXPECT_EQ(allocations.GetCOAAt(1)->GetToPELORIN(), 199u);
  CplCOADataList reporting;
  ASSERT_EQ(deck.GetCOARptsList(reporting), 1);
  EXPECT_EQ(NumbersOf(reporting), (Numbers{10, 20}));
  EXPECT_EQ(deck.GetNumDefs(), 3);
  EXPECT_EQ(deck.GetNumAllocs(), 2);
  EXPECT_EQ(deck.GetNumRpts(), 2);
}

TEST_F(CoaDeckTest, UntypedDeckDefinesNoTypes) {
  const std::string path = Put("COA.DAT", Lines({DefinitionCard(100, "", "EQUIPMENT"), AllocationCard(1, 2, 3, 4)}));
  CplCOASpecsFile deck(path.c_str(), 2221);
  ASSERT_EQ(deck.Load(), 1);
  EXPECT_EQ(deck.IsTypesDefined(), 0);
  EXPECT_EQ(deck.GetNumDefsInt(), 1u);
}

}  // namespace
}  // namespace pl::accounts::testing
