/*
 * Runs the two text readers on literal texts, with no file involved, as tables of an input and its
 * expected result. Totals that can be read and totals that must be refused are checked apart,
 * because a refusal is judged by its message as well as by its status.
 */
#include "project/costengine/work_file_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pl::costengine {
namespace {

TEST(WorkFileTexts, TheElectricityTotalIsTheLeadingNumberAfterTheFirstColonOfTheTotalLine) {
  struct Case {
    const char* summary;
    double total;
  };
  // In the second row the "Area 1 Total:" line does not match, so the field is the text between
  // the two colons of the next line: 42.5 is read, the unit is dropped, and neither the 7 nor the
  // later 9 counts.
  const Case kCases[] = {
      {"Electricity summary\nProject Total: 1234.5\n", 1234.5},
      {"Area 1 Total: 3\n  Project Total: 42.5 kW : 7\nProject Total: 9", 42.5},
      {"Electricity summary\rProject Total: 7\r", 7},  // carriage returns alone end lines too
      {"Project Total:", 0},
      {"Project Total:   ", 0},
      {"Plant Total: 5\n", 0},
      {"", 0},
  };
  for (const Case& c : kCases) {
    const Result<double> total = ElectricityTotal(c.summary);
    ASSERT_TRUE(total.ok()) << c.summary << ": " << total.status().message();
    EXPECT_DOUBLE_EQ(*total, c.total) << c.summary;
  }
  // A total that is no finite number is refused with its line, never read as 0 or infinite.
  for (const char* bad : {"lots", "inf", "-inf", "nan", "1e999", "12x", "0x10"}) {
    const Result<double> total = ElectricityTotal(std::string("Summary\nProject Total: ") + bad + "\n");
    ASSERT_FALSE(total.ok()) << bad;
    EXPECT_NE(total.status().message().find(std::string("line 2: \"") + bad), std::string::npos)
        << total.status().message();
  }
}

TEST(WorkFileTexts, TheLockPathOfASessionRecordIsThatOfItsDirectory) {
  struct Case {
    std::string record;
    std::optional<std::string> lock;
  };
  // The last name of the path is replaced whatever it is, so "project.lck" and "other" both give
  // PROJECT.LCK. The first row also shows that the second record is not looked at.
  const Case kCases[] = {
      {"      2A|ann|PC7|/arch/P1/BaseCase/PROJECT.LCK\nsecond|line|/x/y/PROJECT.LCK\n",
       "/arch/P1/BaseCase/PROJECT.LCK"},
      {"1|ann|PC7|C:\\arch\\P1\\BaseCase\\project.lck", "C:/arch/P1/BaseCase/PROJECT.LCK"},
      {"1|ann|PC7|/arch/P1/BaseCase/other", "/arch/P1/BaseCase/PROJECT.LCK"},
      {"no bar at all", std::nullopt},
      {"1|ann|PC7|", std::nullopt},
      {"1|ann|PC7|PROJECT.LCK", std::nullopt},
      // A '|' in the path shifts no field.
      {"1|ann|PC7|/data/a|b/P1/BaseCase/PROJECT.LCK", "/data/a|b/P1/BaseCase/PROJECT.LCK"},
      // A record is read whole at any length.
      {"1|ann|PC7|/" + std::string(300, 'x') + "/P1/BaseCase/PROJECT.LCK",
       "/" + std::string(300, 'x') + "/P1/BaseCase/PROJECT.LCK"},
  };
  for (const Case& c : kCases) EXPECT_EQ(RecordedLockPath(c.record), c.lock) << c.record;
}

}  // namespace
}  // namespace pl::costengine
