/*
 * Checks the year and card-value functions through CplOVRLib, first on plain strings and then
 * against object files on disk. The string tests walk tables of inputs with the expected answer
 * and buffer. The file tests share a fixture that builds a reference file and a scenario, encodes
 * cards into it, runs the import and reads the stored slots back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/test_files.h"
#include "project/decks/scrtext.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"

namespace pl::facade {
namespace {

using pl::fs::testing::PutFile;
using testing::FacadeTest;
using testing::Number;
using testing::Text;

// The table covers years that are cut, padded or refused. Refused texts must come back unchanged,
// as well as answer 0.
TEST(ProjectCardValuesTest, YearsInTwoDigits) {
  const struct {
    const char* year;
    int result;
    const char* after;
  } cases[] = {{"2005", 1, "05"},
               {"1998", 1, "98"},
               {"7", 1, "07"},
               {"98", 1, "98"},
               {"", 0, ""},
               {"ABCD", 0, "ABCD"},
               // A year no integer holds stays as it is.
               {"99999999999999999999", 0, "99999999999999999999"},
               {"1e300", 0, "1e300"},
               {"nan", 0, "nan"}};
  for (const auto& c : cases) {
    // The buffer is new for each case and larger than the longest text, so "7" has room to become
    // "07".
    char year[32] = {};
    std::snprintf(year, sizeof year, "%s", c.year);
    EXPECT_EQ(CplOVRLib::ConvertYearTo2DigitFormat(year), c.result) << c.year;
    EXPECT_STREQ(year, c.after) << c.year;
  }
}

// The cases tell three outcomes apart: a match, a match on a card too short for the range ("B"
// from column 11, answer 1 with an empty value), and no match at all (answer 0).
TEST(ProjectCardValuesTest, ValuesAtCardPositions) {
  const char* cards = "A1 TITLE\nB ABCDEFGH\nC2 LONG CARD VALUE";
  const struct {
    const char* prefix;
    int first;
    int last;
    int result;
    const char* value;
  } cases[] = {{"b", 3, 5, 1, "ABC"},  {"B", 11, 20, 1, ""},      {"C2", 4, 99, 1, "LONG CARD VALUE"},
               {"D", 1, 2, 0, ""},     {"B", 0, 5, 0, "untouched"}, {"B", 5, 4, 0, "untouched"}};
  for (const auto& c : cases) {
    // The starting text shows whether the function wrote at all: refused ranges such as 0 to 5 or
    // 5 to 4 must leave it, while a missing prefix must empty it.
    char value[256] = "untouched";
    EXPECT_EQ(CplOVRLib::SearchCardValue(cards, c.prefix, c.first, c.last, value), c.result) << c.prefix;
    EXPECT_STREQ(value, c.value) << c.prefix;
  }
  CStrList names;
  CStrList positions;
  positions.Append("B\n3\n5");
  // The malformed entry stands between two good ones to show that it yields an empty value in its
  // place and does not shift "TITLE".
  positions.Append("not three lines");
  positions.Append("A1\n4\n8");
  CStrList values;
  EXPECT_EQ(CplOVRLib::GetProjectCardValues(cards, names, positions, values), 1);
  EXPECT_EQ(values.Texts(), (std::vector<std::string>{"ABC", "", "TITLE"}));
  EXPECT_EQ(CplOVRLib::GetProjectCardValues("", names, positions, values), 0);
}

// Sets up a templates directory with the reference file and a scenario that is also the current
// directory. Each test then adds the object files it needs.
class ProjectSpecsTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    templates_ = MakeInstallDir("TemplatesDir", "templates");
    scenario_ = Scenario("P1", "BaseCase");
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario_.string()).ok());
    // The three slots cover the three lookups: "PsTitle" has no key and is found by its own name,
    // the start year is found through "YEARKEY", and "PsMissing" has no position and must drop
    // out.
    MakeObjectFile(templates_ / "STDREF",
                   {{"Standard Basis Import Slots",
                     {Text("PsTitle", ""), Text("Estimated Start Year of Basic Engineering", "YEARKEY"),
                      Text("PsMissing", "")}},
                    {"Standard Basis Output File", {Text("PsTitle", "A1\n4\n8"), Text("YEARKEY", "B\n3\n4")}}});
  }

  // Writes the cards as plain text and encodes them into the scenario's STD.STD. A failed
  // assertion here leaves only this helper, so the calling test goes on.
  void ProjectCards(const std::string& cards) {
    PutFile(dir_ / "cards.txt", cards);
    ASSERT_EQ(scrtext_encode_file((dir_ / "cards.txt").c_str(), (scenario_ / "STD.STD").c_str()), 0);
  }

  std::filesystem::path templates_;
  std::filesystem::path scenario_;
};

TEST_F(ProjectSpecsTest, PositionsComeFromTheStandardReferenceFile) {
  CStrList names;
  CStrList positions;
  ASSERT_EQ(CplOVRLib::GetImportedProjectSpecsCardPositions(1, names, positions), 1);
  EXPECT_EQ(names.Texts(), (std::vector<std::string>{"PsTitle", "Estimated Start Year of Basic Engineering"}));
  EXPECT_EQ(positions.Texts(), (std::vector<std::string>{"A1\n4\n8", "B\n3\n4"}));
}

// Runs the whole import for each two-column field. "0 " and " 0" differ only in where the blank
// stands, yet the first is 2000 and the second is empty.
TEST_F(ProjectSpecsTest, StartYearsBecomeFourDigitsInTheStandardBasis) {
  // The object's name is looked up by the class id that the save uses, so the test reads the same
  // object that was written.
  char name[256] = {};
  ASSERT_EQ(CplOVRLib::GetConfigObjectName(2205, name), 1);
  const struct {
    const char* year_field;  // columns 3-4 of the "B" card
    const char* stored;
  } cases[] = {{"99", "1999"}, {"05", "2005"}, {"0 ", "2000"}, {" 0", ""}, {"10", "2010"}, {"  ", ""}};
  for (const auto& c : cases) {
    MakeObjectFile(scenario_ / "STD", {{name, {}}});
    MakeObjectFile(scenario_ / "proj", {{"__PROJECT_OBJECT", {Number("__CLASS_ID__", 101)}}});
    // The "X" in column 5 must not reach the year, which shows that the range ends at column 4.
    ProjectCards(std::string("A1 TITLE\nB ") + c.year_field + "X\n");
    ASSERT_EQ(CplOVRLib::LoadProjectSpecsData(1, "P1", "BaseCase"), 1) << c.year_field;
    EXPECT_EQ(SlotText(scenario_ / "STD", name, "PsTitle"), "TITLE");
    EXPECT_EQ(SlotText(scenario_ / "STD", name, "Estimated Start Year of Basic Engineering"), c.stored)
        << c.year_field;
    EXPECT_EQ(SlotText(scenario_ / "STD", name, "Imported Project Specs").find('\n') != std::string::npos, true);
    // Both files are removed so that the next case cannot pass on values stored by this one.
    std::filesystem::remove(scenario_ / "STD.aee");
    std::filesystem::remove(scenario_ / "proj.aee");
  }
}

// The year is stored as a number and must come back as two-digit text. A file that does not exist
// must answer 0.
TEST_F(ProjectSpecsTest, StartYearsOfAnImportedFileInTwoDigits) {
  MakeObjectFile(scenario_ / "STDIMP", {{"Standard Basis Input File",
                                         {Number("Estimated Start Year of Basic Engineering", 2007)}}});
  std::string file = (scenario_ / "STDIMP").string();
  EXPECT_EQ(CplOVRLib::StdFileUpdateAfterImport(file.data(), 1), 1);
  EXPECT_EQ(SlotText(scenario_ / "STDIMP", "Standard Basis Input File", "Estimated Start Year of Basic Engineering"),
            "07");
  std::string missing = (scenario_ / "NONE").string();
  EXPECT_EQ(CplOVRLib::StdFileUpdateAfterImport(missing.data(), 1), 0);
}

}  // namespace
}  // namespace pl::facade
