// The steps after an evaluation: the utility usage, the post-cost update's
// calls and files, and the investment figures carried into a data share.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/path_text.h"
#include "platform/lists/str_list.h"
#include "platform/proplib/proplib.h"
#include "platform/ui/box_recorder.h"
#include "platform/vdb/new_share.h"
#include "project/costengine/costed_project_test.h"
#include "project/testing/template_source.h"
#include "records/RecordSchema.h"
#include "records/process/VcpTopRecord.h"
#include "simimport/case/CplSimulationCase.h"

namespace pl::costengine {
namespace {

namespace stdfs = std::filesystem;

// The using declarations give the tests public access to the two members they call directly.
class PostCostAccess : public CplProject {
 public:
  using CplProject::CplProject;
  using CplProject::calculateUtilitiesUsage;
  using CplProject::doPostCostUpdates;
};

// Gives each test a new accessor on the costed project and an empty record of library calls. The
// data share is not opened here, because one test needs to run without it.
class PostCostTest : public testing::CostedProjectTest {
 protected:
  void SetUp() override {
    CostedProjectTest::SetUp();
    access_ = std::make_unique<PostCostAccess>(1, testing::kProject, testing::kScenario, 0, nullptr, nullptr, 0);
    ASSERT_EQ(access_->IsValid(), 1);
    dir_path_ = pl::fs::NormalizeSeparators(access_->Path());
    // Reset after the accessor is built, so that calls made while building it are not counted: one
    // test expects exactly one recorded call.
    pl::proplib::ResetState();
  }
  void TearDown() override {
    // The static holds a plain pointer taken from top_, so it is cleared before top_ lets the
    // object go.
    CplSimulationCase::m_VdbTop = nullptr;
    top_ = nullptr;
    access_.reset();
    pl::proplib::ResetState();
    CostedProjectTest::TearDown();
  }
  // Makes a new share and publishes it in the static m_VdbTop. Only top_ keeps the object alive,
  // so it must last as long as the static points to it.
  void OpenDataShare() {
    records::RegisterProcessSchema();
    ASSERT_EQ(vdb::testing::OpenNewShare(dir_ / "case.vds", top_), S_OK);
    CplSimulationCase::m_VdbTop = top_.Get();
  }
  // The three investment properties of the top record: rate, payout, sales less cost.
  std::vector<std::string> Metrics() {
    IVdbRecord* record = nullptr;
    EXPECT_EQ(top_->GetTopRecord(&record), S_OK);
    VcpTopRecord top(record, false);
    auto text = [](VcpString& property) {
      // Kept in a local so that the characters stay valid until they are copied; a null value
      // reads as an empty text.
      VString held = static_cast<VString>(property);
      const char* value = held.CValue();
      return std::string(value != nullptr ? value : "");
    };
    return {text(top.DesiredRateOfReturn()), text(top.PayoutPeriod()), text(top.SalesLessOperatingCost())};
  }
  void WriteSummary(const std::string& text) {
    ASSERT_TRUE(fs::AtomicWriteFile((dir_path_ / "EXECSUM.TXT").string(), text).ok());
  }

  std::unique_ptr<PostCostAccess> access_;
  stdfs::path dir_path_;
  pl::com::ComPtr<IVdbTop> top_;
};

// In the first case the rate of 99 stands before the INVESTMENT heading and is passed over for the
// 20 after it, and 100 less 40 is written as 60.000000. In the second the cost comes before the
// sales, and no difference is written. In the third there is no heading, so even the payout period
// stays empty.
TEST_F(PostCostTest, InvestmentFiguresComeFromTheInvestmentSection) {
  struct Case {
    const char* summary;
    std::vector<std::string> metrics;
  };
  const Case cases[] = {
      {"Desired Rate of Return | 99 |\nINVESTMENT:\nTotal Product Sales | 100 |\nTotal Operating Cost | 40 |\n"
       "Desired Rate of Return | 20 |\nP.O. Period | 4.5 |\n",
       {"20", "4.5", "60.000000"}},
      {"INVESTMENT:\nTotal Operating Cost | 40 |\nP.O. Period | 3 |\nTotal Product Sales | 100 |\n",
       {"", "3", ""}},
      {"no investment section\nP.O. Period | 3 |\n", {"", "", ""}},
  };
  for (const Case& c : cases) {
    // The old share is let go and its file removed, so that no figure from the case before can
    // pass for this one's.
    top_ = nullptr;
    stdfs::remove(dir_ / "case.vds");
    OpenDataShare();
    WriteSummary(c.summary);
    access_->UpdateInvestmentMetricsToDataShare();
    EXPECT_EQ(Metrics(), c.metrics) << c.summary;
  }
}

// Lines end as in any text from outside, and are read whole; a sales figure
// and an operating cost read as numbers are whole finite numbers, their
// difference written with every digit.
TEST_F(PostCostTest, InvestmentFiguresAreReadWholeOrRefused) {
  const std::string sales = "Total Product Sales | ";
  const std::string cost = "Total Operating Cost | ";
  struct Case {
    std::string summary;
    std::vector<std::string> metrics;  // empty: refused
    std::string named;                 // what the refusal names
  };
  // The second case has lines of 300 and 277 characters, each to be read as one line. In the
  // fourth both figures are finite, but 1.5e308 less -1.5e308 is 3e308, above the largest double
  // of about 1.8e308, so the summary is refused.
  std::vector<Case> cases = {
      {"INVESTMENT:\r" + sales + "100 |\r" + cost + "40 |\rDesired Rate of Return | 20 |\rP.O. Period | 4.5 |\r",
       {"20", "4.5", "60.000000"},
       ""},
      {"INVESTMENT:\n" + std::string(300, '-') + "\n" + sales + std::string(250, ' ') + "100 |\n" + cost +
           "40 |\nP.O. Period | 4.5 |\n",
       {"", "4.5", "60.000000"},
       ""},
      {"INVESTMENT:\n" + sales + "1e300 |\n" + cost + "1 |\n", {"", "", ""}, ""},
      {"INVESTMENT:\n" + sales + "1.5e308 |\n" + cost + "-1.5e308 |\n", {}, "no number that can be shown"},
      {"INVESTMENT:\n" + sales + "10\0 |\n", {}, "byte 0x00"},
  };
  // Room for the longest figure: 1e300 has 301 digits before the point, and with the point and six
  // decimals the text is 308 characters.
  char expected[400];
  std::snprintf(expected, sizeof expected, "%f", 1e300 - 1);
  cases[2].metrics[2] = expected;
  // Given with a length so that the text runs past the zero byte; the literal in the table is
  // joined as a C string and ends at it.
  cases[4].summary = std::string("INVESTMENT:\nTotal Product Sales | 10\0 |\n", 38);
  for (const char* bad : {"inf", "nan", "-inf", "1e999", "12abc", "0x10", "abc"}) {
    for (const bool on_sales : {true, false}) {
      const std::string rows = "INVESTMENT:\nDesired Rate of Return | 20 |\n" + sales + (on_sales ? bad : "100") +
                               " |\n" + cost + (on_sales ? "40" : bad) + " |\nP.O. Period | 3 |\n";
      cases.push_back({rows, {}, std::string(on_sales ? "line 3" : "line 4") + ": \"" + bad + "\""});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary.substr(0, 120));
    top_ = nullptr;
    stdfs::remove(dir_ / "case.vds");
    OpenDataShare();
    WriteSummary(c.summary);
    pl::ui::ScopedBoxRecorder boxes;
    access_->UpdateInvestmentMetricsToDataShare();
    // No metrics at all marks a refusal; a summary that is accepted but carries nothing over would
    // have three empty texts.
    if (!c.metrics.empty()) {
      EXPECT_EQ(Metrics(), c.metrics);
      EXPECT_TRUE(boxes.boxes().empty());
      continue;
    }
    EXPECT_EQ(Metrics(), (std::vector<std::string>{"", "", ""})) << "a refused summary writes nothing";
    EXPECT_EQ(boxes.boxes().size(), 1u);
    // The check above does not end the test, so this keeps boxes()[0] from reading an empty list.
    if (boxes.boxes().empty()) continue;
    const std::string& said = boxes.boxes()[0].text;
    EXPECT_NE(said.find("EXECSUM.TXT"), std::string::npos) << said;
    EXPECT_NE(said.find(c.named), std::string::npos) << said;
  }
}

TEST_F(PostCostTest, WithoutDataShareNothingIsCarriedOver) {
  WriteSummary("INVESTMENT:\nP.O. Period | 3 |\n");
  access_->UpdateInvestmentMetricsToDataShare();  // no share: nothing to reach
  // Opened only after the update, to show that the figures are not kept and written once a share
  // appears.
  OpenDataShare();
  EXPECT_EQ(Metrics(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(PostCostTest, UtilityUsageAddsTheFourTotalsAndGivesEachValue) {
  pl::testing::WriteTextObject(dir_path_ / "UTILITY", "Process Utilities Description",
                                        {{"Steam", "12"}, {"Cooling Water", "3"}});
  CStrList names;
  CStrList values;
  names.Append("stale");
  ASSERT_EQ(access_->calculateUtilitiesUsage(names, values), 1);
  EXPECT_EQ(names.Texts(), (std::vector<std::string>{"Steam", "Cooling Water", "Total Process Utility Cost Per Period",
                                                     "Fuel", "Instrument Air", "Potable Water"}));
  EXPECT_EQ(values.Texts(), (std::vector<std::string>{"12", "3", "Total Process Utility Cost Per Period", "Fuel",
                                                      "Instrument Air", "Potable Water"}));
  // The object was written as UTILITY, but the file on disk has the extension .aee. Without it the
  // usage gives 0.
  stdfs::remove(dir_path_ / "UTILITY.aee");
  EXPECT_EQ(access_->calculateUtilitiesUsage(names, values), 0);
}

TEST_F(PostCostTest, PostCostUpdateBlanksFirstAndFeedsTheEquipmentWorkbook) {
  EXPECT_EQ(access_->doPostCostUpdates(""), 0);
  ASSERT_EQ(pl::proplib::CurrentState().calls.size(), 1u);
  EXPECT_EQ(pl::proplib::CurrentState().calls[0], "pcut_BlankoutCells|0|270|3|352|PROJSUM.PLS");

  // Drops the call recorded for the empty name, so that the loop below sees only the full run.
  pl::proplib::ResetState();
  ASSERT_TRUE(fs::AtomicWriteFile((dir_path_ / "ZYR_PRJ.TMP").string(), "").ok());
  access_->doPostCostUpdates("RUN1.tmp");
  bool equipment = false;
  for (const std::string& call : pl::proplib::CurrentState().calls) {
    // Only the start is compared, because the rest of the temporary file's name is not fixed.
    if (call.rfind("pcut_Equip_API|EQUIP.PLS|EQPV", 0) == 0) equipment = true;
  }
  EXPECT_TRUE(equipment) << "the workbook update found its input file";
  for (const auto& entry : stdfs::directory_iterator(dir_path_)) {
    EXPECT_NE(entry.path().filename().string().rfind("EQPV", 0), 0u) << "the input file is removed";
  }
  EXPECT_FALSE(stdfs::exists(dir_path_ / "ZYR_PRJ.TMP"));
  EXPECT_TRUE(stdfs::exists(dir_path_ / "TEMP_PRJ.TMP"));
}

}  // namespace
}  // namespace pl::costengine
