/*
 * Checks the facade's number counters, generated names, attached files and premapped
 * configurations against small object files in a temporary home. CountersTest lays down a scenario
 * directory and a project file holding the counters; NamesTest builds on it with area names and an
 * open CplProject. The merge flag and name lists are static members of CplProject, so they outlive
 * a test and are cleared at its end. The expectations look at what is stored or left in the buffer
 * as well as at the return value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "project/facade/cpl_ovr_lib.h"
#include "project/facade/facade_test_support.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/name_variants.h"
#include "project/objecttree/project_object.h"

namespace pl::facade {
namespace {

using testing::Number;
using testing::Text;

class CountersTest : public testing::FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    dir_ = Scenario("P1", "S1");
  }
  // Replaces the project file, so each case starts with just the slots it gives and no counter
  // left from the case before.
  void Project(std::vector<testing::SlotSpec> slots) {
    std::filesystem::remove(dir_ / "proj.aee");
    MakeObjectFile(dir_ / "proj", {{"__PROJECT_OBJECT", std::move(slots)}, {"Area display names", {}}});
  }
  std::string Counter(const char* slot) { return SlotText(dir_ / "proj", "__PROJECT_OBJECT", slot); }

  std::filesystem::path dir_;
};

TEST_F(CountersTest, NextNumbersAndResets) {
  // One call of GetNextComponentNumber: the slots before it, the number it must return and the
  // text the counter slot must hold afterwards.
  struct Case {
    const char* label;
    std::vector<testing::SlotSpec> stored;
    int increment;
    int expected;
    const char* stored_after;
  };
  // The stored number is cut to an integer, and anything missing, below 1 or not numeric counts as
  // 1. With increment the next number is stored: 7.9 returns 7 and leaves 8. Without it a usable
  // value stays as it was, 7.9, but an unusable one is replaced by 1.
  const Case cases[] = {
      {"missing, increment", {}, 1, 1, "2"},
      {"missing", {}, 0, 1, "1"},
      {"7.9, increment", {Number("NextNewComponentNumber", 7.9)}, 1, 7, "8"},
      {"7.9", {Number("NextNewComponentNumber", 7.9)}, 0, 7, "7.9"},
      {"zero", {Number("NextNewComponentNumber", 0)}, 1, 1, "2"},
      {"negative", {Number("NextNewComponentNumber", -4)}, 0, 1, "1"},
      {"not a number, increment", {Text("NextNewComponentNumber", "abc")}, 1, 1, "2"},
      {"not a number", {Text("NextNewComponentNumber", "abc")}, 0, 1, "1"},
      {"a number kept as text, increment", {Text("NextNewComponentNumber", "12")}, 1, 12, "13"},
  };
  for (const Case& c : cases) {
    Project(c.stored);
    EXPECT_EQ(CplOVRLib::GetNextComponentNumber(0, "P1", "S1", c.increment), c.expected) << c.label;
    EXPECT_EQ(Counter("NextNewComponentNumber"), c.stored_after) << c.label;
  }

  Project({Number("NextNewReportGroupNumber", 42)});
  // A reset stores 1, so the next number handed out is 1 whatever the counter held before.
  EXPECT_EQ(CplOVRLib::ResetNextReportGroupNumber(0, "P1", "S1"), 1);
  EXPECT_EQ(Counter("NextNewReportGroupNumber"), "1");
  // The internal number has a slot of its own, which is still missing here, so it starts at 1 in
  // spite of the calls above.
  EXPECT_EQ(CplOVRLib::GetNextComponentInternalNumber(0, "P1", "S1", 1), 1);
  EXPECT_EQ(Counter("NextNewInternalComponentNumber"), "2");

  EXPECT_EQ(CplOVRLib::GetNextComponentNumber(0, "P1", "S9", 1), 0) << "a missing scenario";
  // A project name that would step out of the projects directory gives 0, the same answer as a
  // missing scenario.
  EXPECT_EQ(CplOVRLib::GetNextComponentNumber(0, "..", "S1", 1), 0);
  EXPECT_EQ(CplOVRLib::ResetNextAreaOrderNumber(0, "P1", "S9"), 0);
  EXPECT_EQ(CplOVRLib::GetNextSlotBasedNumber(0, "P1", "S1", "", 1), 0);

  int entries = 0;
  EXPECT_EQ(CplOVRLib::GetUCLMaxEntries(entries), 1);
  EXPECT_EQ(entries, 300);
}

TEST(NameVariants, FirstFreeCandidateOrNothing) {
  // Makes a predicate that treats "A" and each variant numbered up to last as taken. It reads the
  // digits after the last '#', so with last 2, "A#2" is taken and "A#3" is free.
  const auto taken_up_to = [](int last) {
    return [last](const std::string& name) {
      if (name == "A") return true;
      const auto hash = name.rfind('#');
      return hash != std::string::npos && std::stoi(name.substr(hash + 1)) <= last;
    };
  };
  const auto variant = [](int n) { return SuffixVariant("A", n); };
  EXPECT_EQ(FirstFreeName(variant, [](const std::string&) { return false; }), "A");
  EXPECT_EQ(FirstFreeName(variant, taken_up_to(2)), "A#3");
  // 9998 is the last number tried, so this is the last name that can be given out; with that one
  // taken too, the result is empty.
  EXPECT_EQ(FirstFreeName(variant, taken_up_to(9997)), "A#9998");
  EXPECT_EQ(FirstFreeName(variant, taken_up_to(9998)), std::nullopt) << "no reuse of the last variant";
  // The number goes in front of a component name, whereas SuffixVariant puts it at the end.
  EXPECT_EQ(ComponentVariant("P-1", 12), "#12#P-1");
}

// Adds an open project to the scenario. Its area West is displayed as Main, so a test can tell
// whether internal or display names were searched.
class NamesTest : public CountersTest {
 protected:
  void SetUp() override {
    CountersTest::SetUp();
    // The file has to exist before the CplProject below is made from the scenario.
    MakeObjectFile(dir_ / "proj", {{"__PROJECT_OBJECT", {}},
                                   {"Area display names", {Text("West", "Main"), Text("__AREA__North ", "North")}}});
    project_ = std::make_unique<CplProject>(0, "P1", "S1", 0, nullptr, nullptr, 0);
    ASSERT_EQ(project_->IsValid(), 1);
  }
  // Clears the static merge flag and lists, which would otherwise reach the next test, and drops
  // the project before the base fixture is torn down.
  void TearDown() override {
    CplProject::SetMergeParameter(0);
    CplProject::m_nEquipments.RemoveAll();
    CplProject::m_nAreaList.RemoveAll();
    CplProject::m_nAreaDispNames.RemoveAll();
    project_.reset();
    CountersTest::TearDown();
  }
  // Runs a generator on a copy of the name, since it rewrites its buffer in place. The text "<0>"
  // stands for a return of 0, so that a refusal differs from any name the tests expect.
  std::string Generated(int (*generate)(char*, CplProject*, int), const char* name, int display) {
    char buffer[512];
    std::strcpy(buffer, name);
    return generate(buffer, project_.get(), display) ? buffer : "<0>";
  }
  // Like Generated, but for component names, whose generator also takes a file and an area.
  std::string Component(const char* name) {
    char buffer[512];
    std::strcpy(buffer, name);
    return CplOVRLib::NamesGenerateNewCompName("proj", "", buffer, 0, project_.get()) ? buffer : "<0>";
  }

  std::unique_ptr<CplProject> project_;
};

TEST_F(NamesTest, ComponentNamesDuringAMerge) {
  // In a merge the names in the static lists count as taken, so the test fills m_nEquipments
  // instead of writing components to a file.
  CplProject::SetMergeParameter(1);
  CplProject::m_nEquipments.Append("DCP CENTRIF   P-1");
  CplProject::m_nEquipments.Append("Pump-10abc");
  // The 14-character key stays in front and the variant is made from the name behind it: "P-1"
  // becomes "#1#P-1".
  EXPECT_EQ(Component("DCP CENTRIF   P-1"), "DCP CENTRIF   #1#P-1");
  EXPECT_EQ(Component("DCP CENTRIF   P-2"), "DCP CENTRIF   P-2");
  EXPECT_EQ(Component("Pump-10abc"), "#1#Pump-10abc") << "a 10-character text has no key";
  EXPECT_EQ(Component(""), "<0>");

  // Takes every variant up to the last; "P-1" itself is in the list already, so no candidate is
  // left.
  for (int n = 1; n <= kLastNameVariant; ++n) {
    CplProject::m_nEquipments.Append(("DCP CENTRIF   " + ComponentVariant("P-1", n)).c_str());
  }
  char name[512] = "DCP CENTRIF   P-1";
  EXPECT_EQ(CplOVRLib::NamesGenerateNewCompName("proj", "", name, 0, project_.get()), 0);
  EXPECT_STREQ(name, "DCP CENTRIF   P-1") << "left unchanged";
}

TEST_F(NamesTest, AreaNamesAgainstInternalOrDisplayNames) {
  EXPECT_EQ(Generated(CplOVRLib::NamesGenerateNewAreaName, "West", 1), "West")
      << "the internal name West has the display name Main";
  // With display 0 the internal names are searched, where West is taken.
  EXPECT_EQ(Generated(CplOVRLib::NamesGenerateNewAreaName, "West", 0), "West#1");
  // With display 1 the display names are searched, and North is the display name of "__AREA__North
  // ".
  EXPECT_EQ(Generated(CplOVRLib::NamesGenerateNewAreaName, "North", 1), "North#1");

  CplProject::SetMergeParameter(1);
  CplProject::m_nAreaDispNames.Append("South");
  EXPECT_EQ(Generated(CplOVRLib::NamesGenerateNewAreaName, "South", 1), "South#1");
  // South was added to the list of display names only, so as an internal name it is still free.
  EXPECT_EQ(Generated(CplOVRLib::NamesGenerateNewAreaName, "South", 0), "South");

  EXPECT_EQ(CplOVRLib::NamesGenerateNewAreaName(nullptr, project_.get(), 0), 0);
  char name[512] = "South";
  EXPECT_EQ(CplOVRLib::NamesGenerateNewAreaName(name, nullptr, 0), 0);
  // Stream names are checked apart from area names: South is in the area list, yet it comes back
  // without a suffix.
  EXPECT_EQ(CplOVRLib::NamesGenerateNewStreamName(name, project_.get()), 1);
  EXPECT_STREQ(name, "South");
}

TEST_F(NamesTest, AttachedFilesFollowTheInternalNumber) {
  CplProjectObject item("DHE TEMA EXCH E-1", 1705, *project_, 1);
  ASSERT_EQ(item.IsValid(), 1);
  CplString file("unchanged");
  EXPECT_EQ(CplOVRLib::IsPIDAttached(&item), 0);
  EXPECT_EQ(CplOVRLib::GetAttachedPID(&item, file), 0);

  ASSERT_EQ(item.SetValue("__pl_PID_Is_Attached", 1.0, "", 0), 1);
  // The blanks around the number are dropped before it becomes part of the file name "17.xml".
  ASSERT_EQ(item.SetValue("__pl__INTERNAL_NUMBER", " 17 ", 0), 1);
  EXPECT_EQ(CplOVRLib::IsPIDAttached(&item), 1);
  EXPECT_EQ(CplOVRLib::GetAttachedPID(&item, file), 1);
  EXPECT_STREQ(file, "17.xml");
  const std::string with_separator = dir_.string() + "\\";
  item.SetPath(with_separator.c_str());
  EXPECT_EQ(CplOVRLib::GetAttachedPIDWithPath(&item, file), 1);
  EXPECT_EQ(std::string(file), with_separator + "17.xml") << "a trailing separator is not doubled";
  // The same directory without a separator must give the same file, so the separator is added when
  // it is not there.
  item.SetPath(dir_.c_str());
  EXPECT_EQ(CplOVRLib::GetAttachedPIDWithPath(&item, file), 1);
  EXPECT_EQ(std::string(file), with_separator + "17.xml");

  // Text that is not a number of digits names no file.
  ASSERT_EQ(item.SetValue("__pl__INTERNAL_NUMBER", "../../etc/x", 0), 1);
  EXPECT_EQ(CplOVRLib::GetAttachedPID(&item, file), 0);
  EXPECT_EQ(CplOVRLib::GetAttachedPIDWithPath(&item, file), 0);
  // The failed call has already put the directory and its separator into file, so a caller must go
  // by the return value and not by the text.
  EXPECT_EQ(std::string(file), dir_.string() + "\\");

  CplString tool, temporary, design;
  // No design tool is set on the item yet, which gives 0.
  EXPECT_EQ(CplOVRLib::IsSizedwithQXR(&item, tool, temporary, design), 0);
  ASSERT_EQ(item.SetValue("CpHeatExchangerDesignTool", "T", 0), 1);
  ASSERT_EQ(item.SetValue("__pl__INTERNAL_NUMBER", "5", 0), 1);
  EXPECT_EQ(CplOVRLib::IsSizedwithQXR(&item, tool, temporary, design), 1);
  EXPECT_STREQ(tool, "T");
  // The internal number 5 names both files, each in the directory set by SetPath.
  EXPECT_EQ(std::string(temporary), dir_.string() + "\\5.tmp");
  EXPECT_EQ(std::string(design), dir_.string() + "\\PlT5.QXR");
  ASSERT_EQ(item.SetValue("CpHeatExchangerDesignTool", "X", 0), 1);
  EXPECT_EQ(CplOVRLib::IsSizedwithQXR(&item, tool, temporary, design), 0);
  // The tool is handed back even when the answer is 0, so a filled tool does not mean the item was
  // sized this way.
  EXPECT_STREQ(tool, "X");
  EXPECT_EQ(CplOVRLib::IsVolModAttached(nullptr), 0);
}

// An attachment flag that no integer holds counts as none.
TEST_F(NamesTest, AnAttachmentFlagNoIntegerHoldsCountsAsNone) {
  CplProjectObject item("DHE TEMA EXCH E-2", 1705, *project_, 1);
  ASSERT_EQ(item.IsValid(), 1);
  const struct {
    const char* slot;
    // The members are static, so their addresses fit a plain function pointer and both flags run
    // through the same checks.
    int (*attached)(CplProjectObject*);
  } flags[] = {{"__pl_PID_Is_Attached", &CplOVRLib::IsPIDAttached},
               {"__pl_Vol_Mod_Is_Attached", &CplOVRLib::IsVolModAttached}};
  for (const auto& f : flags) {
    // Converting such a double to int is undefined in C++, so the value has to be checked before
    // any conversion. Infinity and NaN are included because a NaN fails every ordered comparison
    // and can slip past a range test.
    for (const double value : {1e300, -1e300, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
      ASSERT_EQ(item.SetValue(f.slot, value, "", 0), 1) << f.slot << " " << value;
      EXPECT_EQ(f.attached(&item), 0) << f.slot << " " << value;
    }
    // An ordinary 1 in the same slot must count again, which shows that the zeros above came from
    // the values and not from the slot.
    ASSERT_EQ(item.SetValue(f.slot, 1.0, "", 0), 1);
    EXPECT_EQ(f.attached(&item), 1) << f.slot;
  }
}

TEST_F(NamesTest, PremappedConfigurations) {
  const auto cache = MakeInstallDir("SystemCacheDir", "syscache");
  // The configuration names are the slot names here; the texts of the slots stay empty.
  MakeObjectFile(cache / "MAP_CFG", {{"Configurations", {Text("Reboiler", ""), Text("Condenser", "")}}});
  char item[] = "T-100";
  char known[] = "Condenser";
  char unknown[] = "Pump";
  EXPECT_EQ(CplOVRLib::ips_map_is_premap_item(item, known), 1);
  EXPECT_EQ(CplOVRLib::ips_map_is_premap_item(item, unknown), 0);

  // The object is named after the item, and each slot after the part that follows "T-100-" in the
  // name asked for: "T-100-cond" leads to slot "cond" and so to "Condenser".
  MakeObjectFile(dir_ / "ovrproc", {{"PREMAP#T-100", {Text("cond", "Condenser"), Text("reb", "")}}});
  // ips_map_get_config_name takes no project or scenario, so the current one has to be set before
  // it is called.
  ASSERT_EQ(CplOVRLib::SetCurrentProjectScenario("P1", "S1"), 1);
  char config[256];
  char condenser[] = "T-100-cond";
  char reboiler[] = "T-100-reb";
  EXPECT_EQ(CplOVRLib::ips_map_get_config_name(item, condenser, config), 1);
  EXPECT_STREQ(config, "Condenser");
  EXPECT_EQ(CplOVRLib::ips_map_get_config_name(item, reboiler, config), 1);
  EXPECT_STREQ(config, "T-100") << "an empty mapping gives the item";
  char other[] = "X-1";
  // There is no object for X-1 in the file, so the lookup fails even though the second name would
  // fit T-100.
  EXPECT_EQ(CplOVRLib::ips_map_get_config_name(other, condenser, config), 0);

  char suffix[256] = "unchanged";
  char two[] = "A-B-C";
  char leading[] = "-ABC";
  // The text after the last dash is taken, so "A-B-C" gives "C" and not "B-C".
  CplOVRLib::ips_map2_get_last_suffix(two, suffix);
  EXPECT_STREQ(suffix, "C");
  std::strcpy(suffix, "unchanged");
  // A dash in first place has nothing before it and does not count, so the buffer keeps its old
  // text. The function returns nothing, so a caller can only tell this from the buffer.
  CplOVRLib::ips_map2_get_last_suffix(leading, suffix);
  EXPECT_STREQ(suffix, "unchanged");
}

}  // namespace
}  // namespace pl::facade
