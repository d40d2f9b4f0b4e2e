/*
 * Tests how names are qualified and cut, with a node resolver that knows the single node "guid-h1"
 * and gives no text for others.
 */
#include "simimport/flowsheet/subflowsheet_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/services/display_mapper.h"

namespace {

class SubflowsheetNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DisplayMapper::SetNodeResolver([](const std::string& node) -> std::optional<std::string> {
      if (node == "guid-h1") return "H1";
      return std::nullopt;
    });
  }
  // The resolver is set through a static call and would outlast the test, so it is cleared.
  void TearDown() override { DisplayMapper::SetNodeResolver({}); }

  static std::string Qualified(std::string name, const char* parent, PL_SIMULATOR_TYPE type) {
    MakeSubflowsheetName(name, parent, type);
    return name;
  }
};

TEST_F(SubflowsheetNameTest, QualifiesWithTheParentsDisplayText) {
  const struct {
    const char* parent;
    PL_SIMULATOR_TYPE type;
    const char* expected;
  } cases[] = {
      {"Main", PL_SIMULATOR_A, "P1"},       {"Main", PL_SIMULATOR_B, "P1"},
      {"guid-h1", PL_SIMULATOR_A, "H1.P1"}, {"guid-h1", PL_SIMULATOR_B, "P1_@H1"},
      {"unknown", PL_SIMULATOR_A, ".P1"},   {"unknown", PL_SIMULATOR_B, "P1_@"},
  };
  for (const auto& c : cases) EXPECT_EQ(Qualified("P1", c.parent, c.type), c.expected) << c.parent << c.type;
}

TEST_F(SubflowsheetNameTest, LongNamesAreCutBeforeAndAfterQualifying) {
  const std::string long_name(300, 'n');
  // Under "Main" the name returns before the first cut and keeps its 300 bytes.
  EXPECT_EQ(Qualified(long_name, "Main", PL_SIMULATOR_A), long_name);
  // The name is cut to 255 bytes, "H1." makes 258, and the second cut leaves 3 + 252.
  EXPECT_EQ(Qualified(long_name, "guid-h1", PL_SIMULATOR_A), "H1." + std::string(252, 'n'));
  // Here the qualifier comes last, so the second cut takes off all of "_@H1".
  EXPECT_EQ(Qualified(long_name, "guid-h1", PL_SIMULATOR_B), std::string(255, 'n'));
  // A cut never splits a character.
  const std::string wide = std::string(251, 'n') + "\xc3\xa9";
  // The name has 253 bytes and "H1." makes 256; the limit falls inside the two-byte character, so
  // both its bytes go and 254 remain.
  EXPECT_EQ(Qualified(wide, "guid-h1", PL_SIMULATOR_A), "H1." + std::string(251, 'n'));
}

}  // namespace
