/*
 * Checks the relation upgrade and the slot-list helpers through the static calls of CplOVRLib. The
 * relation tests write small object files into a scenario directory, run the upgrade on them and
 * read single slots back from disk, so they see what was stored as well as the code returned. The
 * list tests need no files and work on parallel name and value lists held in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/lists/str_list.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"

namespace pl::facade {
namespace {

using testing::FacadeTest;
using testing::Number;
using testing::Text;

class RelationUpgradeTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    scenario_ = Scenario("P1", "BaseCase");
    // Run from elsewhere: the rows' files are named as in the scenario's directory.
    ASSERT_TRUE(pl::fs::SetCurrentDirectory(dir_.string()).ok());
    // A carries a numeric class and B none, so rows pointing at them take the rewriting and the
    // keeping branch of the upgrade.
    MakeObjectFile(scenario_ / "proj", {{"A", {Number("__CLASS_ID__", 1705)}}, {"B", {Text("other", "x")}}});
  }
  std::filesystem::path scenario_;
};

TEST_F(RelationUpgradeTest, RowsGetTheClassOfTheirObject) {
  // "five" loses its fifth line and has its 0 replaced by A's 1705. "three" has fewer than four
  // lines, so it is missing from the rewritten object. B has no class and Z does not exist, so
  // both of their rows keep the 7.
  MakeObjectFile(scenario_ / "PROJNAZ", {{"A##@@!!1000000",
                                          {Text("five", "proj\nA\nF\n0\nextra"), Text("three", "proj\nA\nF"),
                                           Text("unreadable", "proj\nB\nF\n7"), Text("gone", "proj\nZ\nF\n7")}},
                                         {"PLAIN", {Text("row", "proj\nA\nF\n0")}}});
  EXPECT_EQ(CplOVRLib::UpgradeRelationFile("P1", "BaseCase", "PROJNAZ"), 1);
  EXPECT_EQ(SlotText(scenario_ / "PROJNAZ", "A##@@!!1000000", "five"), "proj\nA\nF\n1705");
  EXPECT_EQ(SlotText(scenario_ / "PROJNAZ", "A##@@!!1000000", "three"), "<no slot>");
  EXPECT_EQ(SlotText(scenario_ / "PROJNAZ", "A##@@!!1000000", "unreadable"), "proj\nB\nF\n7");
  EXPECT_EQ(SlotText(scenario_ / "PROJNAZ", "A##@@!!1000000", "gone"), "proj\nZ\nF\n7");
  // PLAIN lacks the mark in its name, so its row keeps the 0 although A's class could be read.
  EXPECT_EQ(SlotText(scenario_ / "PROJNAZ", "PLAIN", "row"), "proj\nA\nF\n0");

  MakeObjectFile(scenario_ / "PROCAZ", {{"PLAIN", {Text("row", "proj\nA\nF\n0")}}});
  // With no marked object in the file, the result never leaves its initial 0.
  EXPECT_EQ(CplOVRLib::UpgradeRelationFile("P1", "BaseCase", "PROCAZ"), 0);
  EXPECT_EQ(CplOVRLib::UpgradeRelationFile("P1", "BaseCase", "../PROJNAZ"), 0);
  EXPECT_EQ(CplOVRLib::UpgradeRelationFile("P1", "BaseCase", "MISSING"), 0);
  // The answer is 1 even though PROCAZ alone gave 0 just above: the results of the single files
  // are dropped, and only an empty or null project gives 0.
  EXPECT_EQ(CplOVRLib::UpgradeAllRelationFiles("P1", "BaseCase"), 1);
  EXPECT_EQ(CplOVRLib::UpgradeAllRelationFiles("", "BaseCase"), 0);
  EXPECT_EQ(CplOVRLib::UpgradeAllConnectionsFiles("P1", "BaseCase"), 1);
}

// A class stored as a number no identifier holds keeps its row as it was; a
// fraction is cut.
TEST_F(RelationUpgradeTest, AClassNoIdentifierHoldsKeepsItsRow) {
  const struct {
    const char* object;
    double class_id;
    const char* row;
  } cases[] = {{"HUGE", 1e300, "classes\nHUGE\nF\n7"},
               {"NAN", std::nan(""), "classes\nNAN\nF\n7"},
               {"WIDE", 3e9, "classes\nWIDE\nF\n7"},
               {"LOW", -3e9, "classes\nLOW\nF\n7"},
               {"FRACTION", 165.9, "classes\nFRACTION\nF\n165"}};
  std::vector<testing::ObjectSpec> objects;
  std::vector<testing::SlotSpec> rows;
  // Each row starts with class 7, which none of the stored numbers yields, so a 7 read back means
  // the row was kept. The object's name doubles as the slot name, which lets one string find both.
  for (const auto& c : cases) {
    objects.push_back({c.object, {Number("__CLASS_ID__", c.class_id)}});
    rows.push_back(Text(c.object, "classes\n" + std::string(c.object) + "\nF\n7"));
  }
  MakeObjectFile(scenario_ / "classes", objects);
  MakeObjectFile(scenario_ / "PROJNAZ", {{"A##@@!!1000000", rows}});
  EXPECT_EQ(CplOVRLib::UpgradeRelationFile("P1", "BaseCase", "PROJNAZ"), 1);
  for (const auto& c : cases) EXPECT_EQ(SlotText(scenario_ / "PROJNAZ", "A##@@!!1000000", c.object), c.row) << c.object;
}

struct Pairs {
  CStrList names;
  CStrList values;
  // Names and values are appended together, so an index means the same entry in both lists.
  Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    for (const auto& [name, value] : pairs) {
      names.Append(name);
      values.Append(value);
    }
  }
};

TEST(SlotListsTest, ReservedAndBlankEntries) {
  // The first line alone decides: " \nx" is blank despite its x, while "x\n " is not.
  const struct {
    const char* value;
    int blank;
  } values[] = {{"", 1}, {"   ", 1}, {" \nx", 1}, {"x\n ", 0}, {"0", 0}, {"12.5\nm", 0}, {"text", 0}};
  for (const auto& v : values) EXPECT_EQ(CplOVRLib::IsBlankValue(v.value), v.blank) << v.value;
  EXPECT_EQ(CplOVRLib::IsBlankValue(nullptr), 1);

  Pairs blank{{"a", " "}, {"b", "5"}, {"c", ""}};
  EXPECT_EQ(CplOVRLib::ClearBlankEntries(&blank.names, &blank.values), 1);
  EXPECT_EQ(blank.names.Texts(), std::vector<std::string>{"b"});
  EXPECT_EQ(blank.values.Texts(), std::vector<std::string>{"5"});

  // Both "TYPE" and "Type" go, and each value leaves with its name, so 2 and 5 stay beside keep1
  // and keep2.
  Pairs reserved{{"Cards", "1"}, {"keep1", "2"}, {"TYPE", "3"}, {"Type", "4"}, {"keep2", "5"}, {"object Name", "6"}};
  EXPECT_EQ(CplOVRLib::ClearReservedEntries(&reserved.names, &reserved.values), 1);
  EXPECT_EQ(reserved.names.Texts(), (std::vector<std::string>{"keep1", "keep2"}));
  EXPECT_EQ(reserved.values.Texts(), (std::vector<std::string>{"2", "5"}));
  EXPECT_EQ(CplOVRLib::ClearReservedEntries(nullptr, &reserved.values), 0);

  // A new pair of lists is needed here, since clearing has already taken the blank entries out of
  // the first.
  Pairs mixed{{"a", " "}, {"b", "5"}, {"c", ""}};
  CStrList found;
  EXPECT_EQ(CplOVRLib::GetBlankSlots(&mixed.names, &mixed.values, &found), 1);
  EXPECT_EQ(found.Texts(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(CplOVRLib::IsReservedEntry(""), 0);
  EXPECT_EQ(CplOVRLib::IsReservedEntry("DIRECT COSTS"), 1);
}

TEST_F(RelationUpgradeTest, AddSlotsWritesEveryPairAndAnswersZero) {
  Pairs pairs{{"one", "1"}, {"two", "second"}};
  // Success is 0 here, unlike the list calls above, which answer 1.
  EXPECT_EQ(CplOVRLib::AddSlots((scenario_ / "proj").c_str(), "B", &pairs.names, &pairs.values), 0);
  EXPECT_EQ(SlotText(scenario_ / "proj", "B", "two"), "second");
  EXPECT_EQ(SlotText(scenario_ / "proj", "B", "one"), "1");
}

}  // namespace
}  // namespace pl::facade
