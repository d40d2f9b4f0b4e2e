// The reference-number file "ZPROJID", the user-attribute file "UPROJID"
// and their results-database rows, on a project made from the inch-pound
// template project.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fs/path_text.h"
#include "platform/lists/str_list.h"
#include "platform/resultsdb/results_store.h"
#include "platform/ui/message_box.h"
#include "project/api/pl_api.h"
#include "project/core/class_ids.h"
#include "project/core/current_project.h"
#include "project/core/scenario_dirs.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/session/session_test_support.h"
#include "project/templates/cpl_template.h"
#include "project/testing/template_source.h"

namespace pl::session::testing {
namespace {

namespace stdfs = std::filesystem;

// Both names reach the file generators through the accessor and pick the results database that
// ZRows and URows read, so all of them have to name the same scenario.
constexpr const char* kProject = "Refs";
constexpr const char* kScenario = "BaseCase";

// The using declarations make the two generators public here, so a test can call them on the
// accessor directly, with no evaluation around them.
class ReferenceFilesAccess : public CplProject {
 public:
  using CplProject::CplProject;
  using CplProject::GenerateNumbersRef;
  using CplProject::GenerateUserAttribRef;
};

// Gives the lines without their line ends. A file that cannot be opened gives the same empty
// answer as an empty one, so emptiness alone does not prove that the file exists.
std::vector<std::string> Lines(const stdfs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ReferenceFilesTest : public SessionTest {
 protected:
  // The order matters: the library is started and logged in before the template project is copied,
  // and the copy has to exist before the accessor opens it.
  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_EQ(plInit("Velora Pelorin"), 1);
    ASSERT_EQ(plLogin(nullptr, nullptr), 1);
    char from[] = "BaseCase";
    char to[] = "BaseCase";
    ASSERT_EQ(pl::facade::CopyProject("US_IP", kProject, 1, from, to, 0), 1);
    project_ = std::make_unique<ReferenceFilesAccess>(1, kProject, kScenario, 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
    ASSERT_EQ(pl::facade::SetCurrentProjectScenario(kProject, kScenario), 1);
    // Boxes are collected instead of shown, so a test can count them and read their text. The sink
    // holds this fixture's address and must not outlive it.
    previous_sink_ = pl::ui::SetMessageBoxSink([this](const pl::ui::MessageBoxRecord& box) { boxes_.push_back(box); });
  }
  void TearDown() override {
    // The old sink goes back first, since the test's own one writes into boxes_. The accessor is
    // then destroyed while the library is still running, before plTerminate.
    pl::ui::SetMessageBoxSink(previous_sink_);
    project_.reset();
    plTerminate();
    SessionTest::TearDown();
  }

  // An area of `area_class` with its group and reference numbers; its object name.
  std::string MakeArea(const char* title, unsigned long area_class, const char* group, const char* number) {
    CplProjectObject area(title, area_class, *project_, 1);
    EXPECT_EQ(area.IsValid(), 1) << title;
    area.SetValue("ArReportGroupNumber", group, 0);
    area.SetValue("ArAreaReferenceNumber", number, 0);
    // GenerateNumbersRef reads the area through an object of its own, so the two numbers are
    // committed before this object goes.
    area.Commit();
    return area.ObjectName();
  }
  // Asks the object itself for the text, so the expected lines do not depend on how a display name
  // is composed.
  std::string DisplayName(const std::string& object_name, unsigned long area_class) {
    CplProjectObject area(object_name.c_str(), area_class, *project_, 0);
    char display[512] = {};
    area.GetDisplayName(display);
    return display;
  }
  stdfs::path ScenarioFile(const char* name) const { return pl::fs::Join(project_->Path(), name); }
  std::vector<resultsdb::ZRow> ZRows() {
    auto store = resultsdb::ResultsStore::OpenInHome();
    EXPECT_TRUE(store.ok());
    // A failed read gives no rows and no test failure of its own; callers notice it by comparing
    // the rows or their count.
    auto rows = store->ReadZ({kProject, kScenario});
    return rows.ok() ? *rows : std::vector<resultsdb::ZRow>{};
  }

  std::unique_ptr<ReferenceFilesAccess> project_;
  std::vector<pl::ui::MessageBoxRecord> boxes_;
  pl::ui::BoxSink previous_sink_;
};

TEST_F(ReferenceFilesTest, ItemLinesCarryCodeNumberAndDisplayName) {
  CStrList names;
  CStrList display_names;
  // The number travels as the data of the list entry. Only its last three digits go into the key
  // column: 1234 % 1000 = 234 after the code "E" padded to three gives "E  234".
  names.Append("DE   ITEM     X-1", 1234);
  display_names.Append("   ", 1234);
  names.Append("DCP CENTRIF   P-1", 7);
  display_names.Append("Feed pump", 7);
  names.Append("", 9);  // an empty entry writes nothing
  // Display names are paired by position, not by number. This entry stands at position 3 and
  // display_names holds two, so three blanks are written, just as for the first entry, whose
  // display name is itself three blanks.
  names.Append("DCP CENTRIF   P-2", 8);  // no display entry at its place

  ASSERT_EQ(project_->GenerateNumbersRef("ZPROJID", names, display_names, true), 1);
  EXPECT_EQ(Lines(ScenarioFile("ZPROJID")),
            (std::vector<std::string>{"1234 | E    | E  234| DE   ITEM     X-1 |    ",
                                      "7 | CP   | CP   7| DCP CENTRIF   P-1 | Feed pump",
                                      "8 | CP   | CP   8| DCP CENTRIF   P-2 |    "}));
  EXPECT_TRUE(boxes_.empty()) << "writing the file only never reaches the database";
}

TEST_F(ReferenceFilesTest, AreaLinesAndKeysFollowGroupAndNumber) {
  // Group times 100 plus reference gives 105, 1203 and 9102 for the three areas. Values below 1000
  // follow "AR0" with three digits, larger ones follow "AR" with four, so each fills six columns
  // in the file.
  const std::string narrow = MakeArea("Area 5", pl::classes::kAreaClass, "1", "5");
  const std::string wide = MakeArea("Area 3", pl::classes::kAreaClass, "12", "3");
  const std::string pipeline = MakeArea("Pipes", pl::classes::kPipelineAreaClass, "91", "2");
  CStrList names;
  CStrList display_names;
  // Both lists are empty, yet the database is written: the areas alone are reason enough to open
  // it.
  ASSERT_EQ(project_->GenerateNumbersRef("ZPROJID", names, display_names, false), 1);

  const std::vector<std::string> lines = Lines(ScenarioFile("ZPROJID"));
  const std::vector<std::string> expected = {
      "0 | AR   | AR0105| " + narrow + " | " + DisplayName(narrow, pl::classes::kAreaClass),
      "0 | AR   | AR1203| " + wide + " | " + DisplayName(wide, pl::classes::kAreaClass),
      "0 | AR   | AR9102| " + pipeline + " | " + DisplayName(pipeline, pl::classes::kPipelineAreaClass)};
  // Each line may stand anywhere, because the file follows the order in which GetAreas lists the
  // areas.
  for (const std::string& line : expected) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  std::vector<std::string> keys;
  for (const resultsdb::ZRow& row : ZRows()) {
    EXPECT_EQ(row.number, 0);
    EXPECT_EQ(row.short_code, "AR");
    keys.push_back(row.key);
  }
  // Sorting makes the comparison independent of row order. A blank sorts before "A", so the two
  // four-digit keys with their leading blank come first.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{" AR1203", " AR9102", "AR0105"}))
      << "a pipeline area (numbers 0 as an area) is read as one";
}

TEST_F(ReferenceFilesTest, UnreachableDatabaseIsSaidAndFails) {
  // Without an area and with empty name lists the generator would not try the database at all, and
  // no box would appear.
  MakeArea("Area 1", pl::classes::kAreaClass, "1", "1");
  auto store = resultsdb::ResultsStore::OpenInHome();
  ASSERT_TRUE(store.ok());
  // The database is created if it is not there yet, so that there is one to take offline.
  if (!store->Exists({kProject, kScenario})) {
    ASSERT_TRUE(store->Create({kProject, kScenario}).ok());
  }
  ASSERT_TRUE(store->SetOnline({kProject, kScenario}, false).ok());
  CStrList names;
  CStrList display_names;
  EXPECT_EQ(project_->GenerateNumbersRef("ZPROJID", names, display_names, false), 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, "Connection failed");
  EXPECT_EQ(boxes_[0].text, "Could not create a connection to Results database.  Please check preferences.");
  // The file is created before the connection is tried, and the generator returns before its first
  // line, so nothing is in it.
  EXPECT_TRUE(Lines(ScenarioFile("ZPROJID")).empty());

  boxes_.clear();
  // With file_only set the same offline database does not matter: the call succeeds and shows no
  // box.
  EXPECT_EQ(project_->GenerateNumbersRef("ZPROJID", names, display_names, true), 1);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(project_->GenerateNumbersRef("", names, display_names, true), 0);
}

class UserAttributesTest : public ReferenceFilesTest {
 protected:
  // A pump of `reference` in a new area (group 1, number 7) with the user
  // attributes `slots` in its user template; the pump's object name.
  std::string MakePump(const char* reference, const std::vector<pl::testing::TemplateSlot>& slots) {
    MakeArea("Area 7", pl::classes::kAreaClass, "1", "7");
    CStrList areas;
    project_->GetAreas(areas, 0);
    // The pump goes into the first area listed, which has to be the one just made: the expected
    // lines carry its area number 7.
    CplProjectObject area(areas.GetTextAt(0), pl::classes::kAreaClass, *project_, 0);
    CplProjectObject pump("P-1", pl::classes::kComponentClass, "DCP CENTRIF", area, 1);
    EXPECT_EQ(pump.IsValid(), 1);
    pump.SetValue("__pl__REFERENCE_NUMBER", reference, 0);
    CplTemplate pump_template(&pump, 0);
    EXPECT_EQ(pump_template.IsValid(), 1);
    char user_dir[512] = {};
    EXPECT_EQ(PlRegGetInstallDir("UserDataDir", user_dir, sizeof user_dir), 1);
    // The slots are stored under the name that the pump's own template object reports, which ties
    // them to this pump.
    pl::testing::WriteTemplateObject(stdfs::path(user_dir) / "templates" / "ip" / "TPLUSER",
                                              pump_template.ObjectName(), slots);
    return pump.ObjectName();
  }
  void SetPumpValue(const std::string& pump, const char* slot, double number, const char* units) {
    CplProjectObject object(pump.c_str(), pl::classes::kComponentClass, *project_, 0);
    object.SetValue(slot, number, units, 0);
  }
  std::vector<resultsdb::URow> URows() {
    auto store = resultsdb::ResultsStore::OpenInHome();
    EXPECT_TRUE(store.ok());
    auto rows = store->ReadU({kProject, kScenario});
    return rows.ok() ? *rows : std::vector<resultsdb::URow>{};
  }
};

TEST_F(UserAttributesTest, EachFormIsWrittenByteForByte) {
  // The slots cover a full description, one without unit ID and new number, one typed as text, and
  // one that gets no value below.
  const std::string pump = MakePump("123456", {{"Speed", {{"Display Name", "Pump speed"}, {"Unit ID", "42"},
                                                          {"New Number", "3"}}},
                                               {"Stages", {{"Display Name", "Stages"}}},
                                               {"Tag", {{"Display Name", "Tag"}, {"Slot Type", "0"}}},
                                               {"Missing", {{"Display Name", "Never set"}}}});
  SetPumpValue(pump, "Speed", 2.5, "RPM");
  SetPumpValue(pump, "Stages", 2.5, "");
  // A number is stored on purpose: the slot type 0 in the template, not the stored value, decides
  // that the line is written as text.
  SetPumpValue(pump, "Tag", 7, "");

  // The answer is 0 although the file is written, and it is 0 as well when the file cannot be
  // made, so the checks rest on lines and rows.
  EXPECT_EQ(project_->GenerateUserAttribRef("UPROJID"), 0);
  const std::vector<std::string> lines = Lines(ScenarioFile("UPROJID"));
  ASSERT_GE(lines.size(), 3u);
  // The key column holds the code and only the first five digits of the reference, "CP 12345"; the
  // whole "123456" follows near the end of the line.
  EXPECT_EQ(lines[0],
            "11| 7|CP 12345|Pump speed                      |    2.500000|  2.500000|RPM     |    2.500000|RPM     |"
            "     3| 42|  2.500000|Speed                               |123456| 0");
  // With no "New Number" in the template its column shows 0, and with no "Unit ID" that column
  // stays blank.
  EXPECT_EQ(lines[1],
            "11| 7|CP 12345|Stages                          |    2.500000|  2.500000|        |    2.500000|        |"
            "     0|   |  2.500000|Stages                              |123456| 0");
  // The first 48 characters are 15 for the three leading columns, 32 for the padded display name
  // and one for the bar after it.
  EXPECT_EQ(lines[2].substr(0, 48), "11| 7|CP 12345|Tag                             |");
  EXPECT_NE(lines[2].find("||        |            |        |     0|  0|  0.000000|Tag  "), std::string::npos)
      << "a slot typed 0 is written as text: " << lines[2];
  const std::vector<resultsdb::URow> rows = URows();
  ASSERT_GE(rows.size(), 3u);
  // The rows keep the column padding of the file: the number is ten characters wide and the unit
  // ID three.
  EXPECT_EQ(rows[0].number_text, "  2.500000");
  EXPECT_EQ(rows[0].unit_id, " 42");
  EXPECT_EQ(rows[0].reference, "123456") << "the whole reference in field 14";
  EXPECT_EQ(rows[2].number_text, " ") << "a slot typed 0 is text";
}

TEST_F(UserAttributesTest, FileThatCannotBeMadeLeavesTheTableAsItWas) {
  const std::string pump = MakePump("5", {{"Speed", {{"Display Name", "Pump speed"}}}});
  SetPumpValue(pump, "Speed", 2.5, "RPM");
  EXPECT_EQ(project_->GenerateUserAttribRef("UPROJID"), 0);
  const std::size_t written = URows().size();
  ASSERT_GT(written, 0u);

  // The missing directory makes creating the file fail. Since the answer is 0 either way, the
  // unchanged row count is what shows that the table was not emptied.
  EXPECT_EQ(project_->GenerateUserAttribRef((dir_ / "no-such-dir" / "UPROJID").string().c_str()), 0);
  EXPECT_EQ(URows().size(), written);
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace pl::session::testing
