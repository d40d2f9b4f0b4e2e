/*
 * Runs the unit comparison on scenario copies made from the installed templates: two inch-pound
 * ones, P1 as the current and P2 as the merging side, and a metric one, P3. Tests write basis
 * settings and one custom volume unit into the "std" files, set the merge parameter where it
 * matters, and check the answer. Message boxes are collected in the fixture, so a test can also
 * tell a silent refusal from one that is shown. The last tests call the helper steps directly for
 * conversions and odd input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/tree.h"
#include "platform/ui/message_box.h"
#include "platform/units/units_calls.h"
#include "project/config/config_item.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/unit_factors.h"
#include "project/objecttree/cpl_project.h"
#include "project/templates/cpl_template_list.h"
#include "project/testing/home_test.h"

namespace {

// Has to equal the id that the comparison's category table pairs with "Volume".
constexpr unsigned long kVolume = 2235;

class UnitCompareTest : public pl::project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    const auto templates = InstallDir("TemplateProjectsDir");
    current_ = Copy(templates / "US_IP" / "BaseCase", "P1", "BaseCase");
    // The scenario name differs from the current one, so the merging side's names have to be taken
    // from its own path.
    merging_ = Copy(templates / "US_IP" / "BaseCase", "P2", "Base");
    metric_ = Copy(templates / "US_Metric" / "BaseCase", "P3", "BaseCase");
    // CompareCustomUnits asks the session for the current names, so they are set before any
    // comparison.
    ASSERT_EQ(CplProjectPath::SetProject("P1"), 1);
    ASSERT_EQ(CplProjectPath::SetScenario("BaseCase"), 1);
    // The conversion to inch-pound goes through the units library, which is started here and ended
    // in TearDown.
    ASSERT_EQ(units_initialize((InstallDir("TemplatesDir") / "pxprop.dat").c_str()), 1);
    previous_sink_ = pl::ui::SetMessageBoxSink([this](const pl::ui::MessageBoxRecord& box) {
      boxes_.push_back(box.text);
    });
  }
  void TearDown() override {
    // The sink set in SetUp captures this fixture, so it must be replaced before the fixture is
    // gone.
    pl::ui::SetMessageBoxSink(previous_sink_);
    // The merge parameter is static and would otherwise carry over into the next test.
    CplProject::SetMergeParameter(0);
    units_terminate();
    InstalledHomeTest::TearDown();
  }

  std::filesystem::path Copy(const std::filesystem::path& source, const char* project, const char* scenario) {
    // The project/scenario layout matters: the comparison reads the merging names off the last two
    // directories.
    const auto target = cache_ / project / scenario;
    EXPECT_TRUE(pl::fs::CopyTree(source.string(), target.string(), cache_.string()).ok());
    return target;
  }

  // Writes the three slots that CompareUnits checks while merging.
  static void Basis(const std::filesystem::path& dir, const char* units, const char* pipeline, const char* currency) {
    CplGenericObject basis(1, (dir / "std").c_str(), "Standard Basis Input File");
    ASSERT_EQ(basis.IsValid(), 1);
    ASSERT_EQ(basis.SetValue("units of measure", units, 0), 1);
    ASSERT_EQ(basis.SetValue("Pipeline Area Flag", pipeline, 0), 1);
    ASSERT_EQ(basis.SetValue("Currency Symbol", currency, 0), 1);
  }

  // Defines the custom volume unit `name` with `factor` in the scenario.
  static void Volume(const std::filesystem::path& dir, const char* name, const char* factor) {
    const std::string project = dir.parent_path().filename().string();
    const std::string scenario = dir.filename().string();
    CplProjectConfigItem item(1, kVolume, (dir / "std").c_str(), nullptr, "Volume", project.c_str(),
                              scenario.c_str(), 1, nullptr);
    ASSERT_EQ(item.IsValid(), 1);
    // The same pair of slots is written on each call, so a second call for a scenario replaces its
    // unit.
    ASSERT_EQ(item.SetValue("UmNewUnitVolume1", name, 0), 1);
    ASSERT_EQ(item.SetValue("UmVolumeConversion1", factor, 0), 1);
  }

  int Compare(const std::filesystem::path& current, const std::filesystem::path& merging) {
    return CplAppTasks::CompareUnits(current.c_str(), merging.c_str());
  }

  std::filesystem::path current_;
  std::filesystem::path merging_;
  std::filesystem::path metric_;
  std::vector<std::string> boxes_;
  pl::ui::BoxSink previous_sink_;
  // Custom units are known through the templates of the session's list.
  CplTemplateList templates_;
};

TEST_F(UnitCompareTest, OutsideAMergeOnlyCustomUnitsCount) {
  Basis(current_, "I-P", "Y", "USD");
  Basis(merging_, "METRIC", "N", "EUR");
  // All three basis settings differ, yet the answer is 1 because the merge parameter is still 0
  // and neither side has a conflicting unit.
  EXPECT_EQ(Compare(current_, merging_), 1);
  EXPECT_TRUE(boxes_.empty());

  // A current custom unit missing on the merging side is ignored here ...
  Volume(current_, "BBL", "0.158987");
  Volume(merging_, "GAL", "0.0037854");
  EXPECT_EQ(Compare(current_, merging_), 1);
  // ... but not while merging ...
  CplProject::SetMergeParameter(1);
  // Both bases are made equal so that the 0 below can only come from the missing "BBL".
  Basis(merging_, "I-P", "Y", "USD");
  Basis(current_, "I-P", "Y", "USD");
  EXPECT_EQ(Compare(current_, merging_), 0);
  // ... where one only the merging side has does not count.
  CplProjectConfigItem unnamed(1, kVolume, (current_ / "std").c_str(), nullptr, "Volume", "P1", "BaseCase", 0,
                               nullptr);
  // Without its name the current unit drops out of the list, leaving "GAL" on the merging side
  // alone.
  ASSERT_EQ(unnamed.DeleteAttribute("UmNewUnitVolume1"), 1);
  EXPECT_EQ(Compare(current_, merging_), 1);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(UnitCompareTest, FactorsAgreeToThreeTruncatedDecimals) {
  CplProject::SetMergeParameter(1);
  Basis(current_, "I-P", "Y", "USD");
  // The lower-case text also shows that the unit system is compared without regard to case;
  // otherwise every case would answer 0.
  Basis(merging_, "i-p", "Y", "USD");
  const struct {
    const char* current;
    const char* merging;
    int compatible;
  } cases[] = {
      {"0.1589873", "0.158987", 1}, {"0.1589", "0.1581", 1}, {"2.5", "2.4", 0},
      {"1e12", "1000000000001", 0},  // beyond 32 bits, compared in 64
      {"1e300", "1e300", 1},         // beyond 64 bits: only identical factors
      {"1e300", "1.0000000001e300", 0},
      {"nan", "nan", 0},
      {"-0.0005", "0.0005", 1},      // both truncate to 0
  };
  // Traced by thousandfolds: 0.1589 and 0.1581 both truncate to 158, 2.5 and 2.4 give 2500 and
  // 2400, and the 1e12 pair gives 1000000000000000 and 1000000000001000.
  for (const auto& c : cases) {
    Volume(current_, "BBL", c.current);
    Volume(merging_, "BBL", c.merging);
    EXPECT_EQ(Compare(current_, merging_), c.compatible) << c.current << " " << c.merging;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(UnitCompareTest, WhileMergingTheBasisMustAgreeFirst) {
  CplProject::SetMergeParameter(1);
  const struct {
    const char* units;
    const char* pipeline;
    const char* currency;
    int compatible;
    const char* box;
  } cases[] = {
      {"I-P", "Y", "USD", 1, nullptr},
      {"METRIC", "Y", "USD", 0, nullptr},
      {"I-P", "N", "USD", 0, "current project and merging project have different pipe line flags."},
      {"I-P", "Y", "usd", 0, "Currencies of current project and merging project are different."},
  };
  // The current side stays fixed and each case after the first changes one setting of the merging
  // side.
  Basis(current_, "I-P", "Y", "USD");
  for (const auto& c : cases) {
    boxes_.clear();
    Basis(merging_, c.units, c.pipeline, c.currency);
    EXPECT_EQ(Compare(current_, merging_), c.compatible) << c.units << c.pipeline << c.currency;
    // Differing unit systems answer 0 without a box; the other two refusals show one each.
    EXPECT_EQ(boxes_, c.box != nullptr ? std::vector<std::string>{c.box} : std::vector<std::string>{});
    // Closed again whatever the answer.
    EXPECT_FALSE(pl::core::IsFileOpen((current_ / "std").c_str()));
    EXPECT_FALSE(pl::core::IsFileOpen((merging_ / "std").c_str()));
  }
  // No P9 was copied, so its basis cannot be opened.
  EXPECT_EQ(Compare(current_, cache_ / "P9" / "BaseCase"), 0);
  EXPECT_EQ(Compare(current_, ""), 0);
}

TEST_F(UnitCompareTest, AMetricFactorIsStatedInInchPoundFirst) {
  // The merge parameter is left at 0 here, since differing unit systems would end a merge
  // comparison before any conversion.
  Basis(metric_, "METRIC", "Y", "EUR");
  Basis(merging_, "I-P", "Y", "USD");
  // 0.158987 cubic metres make 5.6146 cubic feet.
  Volume(metric_, "BBL", "0.158987");
  Volume(merging_, "BBL", "5.6146");
  // 0.158987 times 35.3146667 is about 5.61457; its thousandfold and that of 5.6146 both truncate
  // to 5614. Swapping the sides converts the other argument.
  EXPECT_EQ(Compare(metric_, merging_), 1);
  EXPECT_EQ(Compare(merging_, metric_), 1);
  // Equal numbers now describe different volumes: 5614 against 158.
  Volume(merging_, "BBL", "0.158987");
  EXPECT_EQ(Compare(metric_, merging_), 0);
  EXPECT_EQ(Compare(merging_, metric_), 0);

  CplProjectConfigItem item(1, kVolume, (metric_ / "std").c_str(), nullptr, "Volume", "P3", "BaseCase", 0, nullptr);
  CStrList units;
  ASSERT_EQ(CplAppTasks::GetUnitNamesandConversions(&item, units), 1);
  ASSERT_EQ(units.Texts(), std::vector<std::string>{"BBL[8]"});
  std::uint64_t data = 0;
  units.GetTextAt(0, &data);
  EXPECT_EQ(pl::costengine::FactorOfEntry(data), 0.158987);
  // Starting from 2 shows that the ratio is multiplied in and does not replace the value.
  double factor = 2;
  ASSERT_EQ(CplAppTasks::GetConvertedConversionInIP(&item, CplString("BBL"), &factor), 1);
  EXPECT_NEAR(factor, 2 * 35.3146667, 1e-6);
  factor = 2;
  // An unknown name and a blank one both answer 0 and leave the factor at 2.
  EXPECT_EQ(CplAppTasks::GetConvertedConversionInIP(&item, CplString("GAL"), &factor), 0);
  EXPECT_EQ(CplAppTasks::GetConvertedConversionInIP(&item, CplString(" "), &factor), 0);
  EXPECT_EQ(factor, 2);
  EXPECT_EQ(CplAppTasks::GetUnitNamesandConversions(nullptr, units), 0);
}

TEST_F(UnitCompareTest, AMergingFileOutsideAProjectDirectoryIsNotComparable) {
  Volume(current_, "BBL", "1");
  const std::string current = (current_ / "std").string();
  EXPECT_EQ(CplAppTasks::CompareCustomUnits(current.c_str(), 1, "/std", 1), 0);
  EXPECT_EQ(CplAppTasks::CompareCustomUnits(current.c_str(), 1, "../../std", 1), 0);
  // An empty file name is accepted before the path is examined, unlike the two paths above.
  EXPECT_EQ(CplAppTasks::CompareCustomUnits(current.c_str(), 1, "", 1), 1);
  EXPECT_EQ(CplAppTasks::CompareTypeCustomUnits(nullptr, 1, nullptr, 1), 0);
}

}  // namespace
