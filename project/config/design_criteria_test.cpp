/*
 * Runs the facade's design-criteria, investment-analysis and default-name functions and checks
 * what they return and store. A test builds an object file with chosen slots, hands its path to
 * CplOVRLib and reads the slots back with SlotText. The fixture sets up the units tables first,
 * since the pressure minimums are converted between units. The functions take a plain char*, so
 * paths are copied into a vector that needs its own closing null. Tests that loop over cases
 * delete the file in between, so that slots stored by one case cannot reach the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/test_files.h"
#include "platform/ui/text_output.h"
#include "platform/units/units_calls.h"
#include "project/core/object_file_slots.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"
#include "project/testing/source_tree.h"

namespace pl::facade {
namespace {

using testing::Number;
using testing::Text;

class DesignCriteriaTest : public testing::FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    // Both files must be in the install directory before units_initialize runs. The real units.txt
    // of the source tree is copied, so conversions such as PSIG to PSIA are checked against the
    // figures the program uses.
    pl::fs::testing::PutFile(dir_ / "install" / "PXPROP.DAT", "");
    pl::fs::testing::PutFile(
        dir_ / "install" / "units.txt",
        pl::fs::testing::GetFile(pl::project::testing::SourceTree() / "platform/units/data/units.txt"));
    // A failure here ends SetUp before file_ is set; googletest then skips the test body but still
    // runs TearDown.
    ASSERT_EQ(units_initialize((dir_ / "install" / "PXPROP.DAT").c_str()), 1);
    file_ = (dir_ / "P1" / "S1" / "DESIGN").string();
  }
  void TearDown() override {
    // The units are shut down before the base fixture takes down what SetUp built on.
    units_terminate();
    FacadeTest::TearDown();
  }

  // Ranges 1 to 5 of one quantity as "lower|upper|A|B".
  std::vector<std::string> Ranges(const char* prefix) {
    std::vector<std::string> rows;
    for (int n = 1; n <= 5; ++n) {
      std::string row;
      for (const char* part : {"LOWER LIMIT", "UPPER LIMIT", "PARAMETER A", "PARAMETER B"}) {
        // Only "LOWER LIMIT" begins with L, so the separator goes before each part but the first.
        // A further part beginning with L would run into its neighbour.
        if (part[0] != 'L') row += "|";
        row += SlotText(file_, "Design Criteria",
                        (std::string(prefix) + " " + part + " RANGE " + std::to_string(n)).c_str());
      }
      rows.push_back(row);
    }
    return rows;
  }

  // Path without the ".aee" extension, which the tests add themselves when they delete the file.
  std::string file_;
};

// The object has no slots at all, so the multiplier, increase and minimums all come from defaults.
TEST_F(DesignCriteriaTest, DefaultsOfAnInchPoundFile) {
  MakeObjectFile(file_, {{"Design Criteria", {}}});
  std::vector<char> file(file_.begin(), file_.end());
  file.push_back('\0');
  ASSERT_EQ(CplOVRLib::DesCritFileUpdateAfterImport(file.data(), 0, 0), 1);
  // 15 PSIG is 29.696 PSIA, which rounds to 30; the multiplier 1.1 gives 10.
  EXPECT_EQ(Ranges("DESIGN PRESSURE"), (std::vector<std::string>{
                                           "0.0|30.000000|-100|30.000000",
                                           "30.000000|130.000000|10.000000|0.0",
                                           "130.000000|230.000000|10.000000|0.0",
                                           "230.000000|330.000000|10.000000|0.0",
                                           "330.000000||10.000000|0.0",
                                       }));
  // The minimum of 50 closes range 1 and later ranges step by 100, the last having no upper limit.
  // B in ranges 2 to 5 is the increase, here the default 50.
  EXPECT_EQ(Ranges("DESIGN TEMPERATURE"), (std::vector<std::string>{
                                              "-460.000000|50.000000|-100.0|50.000000",
                                              "50.000000|150.000000|0.0|50.000000",
                                              "150.000000|250.000000|0.0|50.000000",
                                              "250.000000|350.000000|0.0|50.000000",
                                              "350.000000||0.0|50.000000",
                                          }));
  EXPECT_EQ(SlotText(file_, "Design Criteria", "Number of Design Pressure Ranges"), "5");
  EXPECT_EQ(SlotText(file_, "Design Criteria", "Design Pressure"), "<Click Here>");
  EXPECT_EQ(SlotText(file_, "Design Criteria", "Design Temperature Base Units"), "DEG F");
  // The function opens the file by itself, so it must also have closed it by the time it returns.
  EXPECT_FALSE(pl::core::IsFileOpen(file_));
}

TEST_F(DesignCriteriaTest, MinimumsRoundAboveOneHalfAndStoredTablesStay) {
  struct Case {
    double minimum;
    const char* units;
    int metric;
    const char* first_upper;
  };
  // A fraction must exceed one half to round up: 14.5 gives 14 and 14.51 gives 15. A negative
  // minimum moves toward zero, -3.7 giving -3. With no units, 100 is taken as PSIG: 100 + 14.696 =
  // 114.696, which gives 115.
  const Case cases[] = {
      {14.5, "PSIA", 0, "14.000000"}, {14.51, "PSIA", 0, "15.000000"}, {-3.7, "PSIA", 0, "-3.000000"},
      {500, "KPA", 1, "500.000000"},  {100, "", 0, "115.000000"},  // no units: PSIG
  };
  for (const Case& c : cases) {
    std::filesystem::remove(file_ + ".aee");
    // The stored count of 2 temperature ranges is enough to mark that table as present, so only
    // the pressure table is made. The missing limit slot checked below shows that nothing was
    // written over it.
    MakeObjectFile(file_, {{"Design Criteria", {Number("Minimum Design Pressure", c.minimum, c.units),
                                                Number("Number of Design Temperature Ranges", 2)}}});
    std::vector<char> file(file_.begin(), file_.end());
    file.push_back('\0');
    ASSERT_EQ(CplOVRLib::DesCritFileUpdateAfterImport(file.data(), c.metric, 0), 1);
    EXPECT_EQ(SlotText(file_, "Design Criteria", "DESIGN PRESSURE UPPER LIMIT RANGE 1"), c.first_upper)
        << c.minimum << " " << c.units;
    EXPECT_EQ(SlotText(file_, "Design Criteria", "DESIGN TEMPERATURE LOWER LIMIT RANGE 1"), "<no slot>")
        << "a stored temperature table is kept";
  }
}

// A table's parameters keep six decimals: a multiplier or increase they
// would keep as zero makes no table, says so, and the stored one stays.
TEST_F(DesignCriteriaTest, AParameterKeptAsZeroMakesNoTable) {
  struct Case {
    const char* slot;
    double value;
    bool made;
  };
  // The pressure parameter is (multiplier - 1) * 100: 1.000000001 gives 0.0000001, which six
  // decimals show as zero, while 1.00000001 gives 0.000001 and survives. An increase of 0.0000004
  // is lost in the same way, whatever its sign.
  const Case cases[] = {
      {"Design Pressure - Multiplier", 1.000000001, false},
      {"Design Pressure - Multiplier", 1.00000001, true},  // 0.000001
      {"Design Temperature - Increase", 0.0000004, false},
      {"Design Temperature - Increase", -0.0000004, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.slot << " " << c.value);
    std::filesystem::remove(file_ + ".aee");
    MakeObjectFile(file_, {{"Design Criteria", {Number(c.slot, c.value)}}});
    std::vector<char> file(file_.begin(), file_.end());
    file.push_back('\0');
    CStrList lower, upper, a, b;
    int count = 0;
    // Must exist before the calculation, so that the message about a refused parameter lands in
    // the capture.
    pl::ui::ScopedTextCapture output;
    const int made = std::string(c.slot).find("Pressure") != std::string::npos
                         ? CplOVRLib::CalcDesCritData_Pres(file.data(), lower, upper, a, b, &count, 0, 0)
                         : CplOVRLib::CalcDesCritData_Temp(file.data(), lower, upper, a, b, &count, 0, 0);
    EXPECT_EQ(made, c.made ? 1 : 0);
    EXPECT_EQ(count, c.made ? 5 : 0);
    // Both sides are truth values: the message has to appear when no table is made and stay away
    // when one is.
    EXPECT_EQ(output.Take().find("would be kept as a parameter of") != std::string::npos, !c.made);
  }
}

TEST_F(DesignCriteriaTest, TableCalculationAndSaving) {
  MakeObjectFile(file_, {{"Design Criteria", {Number("Design Temperature - Increase", 25),
                                              Text("Minimum Design Temperature", "cold")}}});
  std::vector<char> file(file_.begin(), file_.end());
  file.push_back('\0');
  CStrList lower, upper, a, b;
  int count = 0;
  ASSERT_EQ(CplOVRLib::CalcDesCritData_Temp(file.data(), lower, upper, a, b, &count, 1, 0), 1);
  EXPECT_EQ(count, 5);
  // Metric is 1 here, so the lowest limit is absolute zero in Celsius rather than the -460 of the
  // inch-pound table.
  EXPECT_STREQ(lower.GetTextAt(0), "-273.150000");
  EXPECT_STREQ(upper.GetTextAt(0), "50.000000") << "a minimum that is no number counts as 50, unconverted";
  // Index 4 is range 5; its B is the stored increase of 25 in place of the default 50.
  EXPECT_STREQ(b.GetTextAt(4), "25.000000");

  // Empty parameters are written as zeros; missing entries as empty limits.
  CStrList short_lower, short_upper, short_a, short_b;
  // Only the lower limit has a real value. In range 1 the upper limit has no entry and stays
  // empty, A is an empty entry and B has none, and both become 0, hence "1||0|0". Range 5 lies
  // beyond the count of 1 and is still written, as "||0|0".
  short_lower.Append("1");
  short_a.Append("");
  count = 1;
  ASSERT_EQ(CplOVRLib::SaveData_Pres(file.data(), short_lower, short_upper, short_a, short_b, &count, 1, 0), 1);
  EXPECT_EQ(SlotText(file_, "Design Criteria", "Design Pressure Base Units"), "KPA");
  EXPECT_EQ(Ranges("DESIGN PRESSURE")[0], "1||0|0");
  EXPECT_EQ(Ranges("DESIGN PRESSURE")[4], "||0|0");

  // An array rather than a literal, because the parameter is a non-const char*. A file that cannot
  // be found gives 0 from both functions.
  char missing[] = "/nowhere/DESIGN";
  EXPECT_EQ(CplOVRLib::DesCritFileUpdateAfterImport(missing, 0, 0), 0);
  EXPECT_EQ(CplOVRLib::CalcDesCritData_Pres(missing, lower, upper, a, b, &count, 0, 0), 0);
}

TEST_F(DesignCriteriaTest, InterestRateMovesIntoAnEmptyRateOfReturn) {
  const std::string inv = (dir_ / "P1" / "S1" / "INV").string();
  std::vector<char> file(inv.begin(), inv.end());
  file.push_back('\0');
  struct Case {
    std::vector<testing::SlotSpec> slots;
    int expected;
    const char* desired;
  };
  // The rate moves only when the desired rate is absent or empty, and only a move returns 1. In
  // the third case 12 stands, 7.5 is dropped and the result is 0. The Interest Rate slot is gone
  // afterwards in all four cases.
  const Case cases[] = {
      {{Text("Interest Rate", "7.5")}, 1, "7.5"},
      {{Text("Interest Rate", "7.5"), Text("Desired Rate of Return", "")}, 1, "7.5"},
      {{Text("Interest Rate", "7.5"), Text("Desired Rate of Return", "12")}, 0, "12"},
      {{Text("Desired Rate of Return", "12")}, 0, "12"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(inv + ".aee");
    MakeObjectFile(inv, {{"Investment Analysis Parameters", c.slots}});
    EXPECT_EQ(CplOVRLib::InvestAnalFileUpdateAfterImport(file.data(), 0), c.expected);
    EXPECT_EQ(SlotText(inv, "Investment Analysis Parameters", "Desired Rate of Return"), c.desired);
    EXPECT_EQ(SlotText(inv, "Investment Analysis Parameters", "Interest Rate"), "<no slot>");
  }
}

TEST(DefaultNames, ByKindOfClass) {
  // Starts out non-empty, so that the empty string expected for the unknown class 99999 shows the
  // buffer was cleared and not just left alone.
  char name[512] = "x";
  EXPECT_EQ(CplOVRLib::GetDefaultObjectNameByClass(2105, name), 1);
  EXPECT_STREQ(name, "Global");
  EXPECT_EQ(CplOVRLib::GetDefaultObjectNameByClass(2205, name), 1);
  EXPECT_STREQ(name, "Standard Basis Input File");
  EXPECT_EQ(CplOVRLib::GetDefaultObjectNameByClass(99999, name), 0);
  EXPECT_STREQ(name, "");
  // Class 2205 has a name, so the 0 here comes from the null buffer alone.
  EXPECT_EQ(CplOVRLib::GetDefaultObjectNameByClass(2205, nullptr), 0);
}

}  // namespace
}  // namespace pl::facade
