/*
 * Runs the report steps on a small summary file and compares the text they add with the exact text
 * expected. A test writes the summary first, calls a step and then takes the known beginning off
 * the file again, which also shows that the engine's part was left alone. The full run goes
 * further and loads the file back as an object, because the added lines have to be readable as
 * slots. The other tests vary one input at a time: dates, the electricity file, arguments and list
 * values.
 */
#include <gtest/gtest.h>
#include <utime.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/resolve.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/loader.h"
#include "platform/objstore/object_text.h"
#include "platform/util/text_object_file.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/costed_project_test.h"

namespace pl::costengine {
namespace {

using testing::CostedProjectTest;
using testing::kProject;

constexpr const char* kSummary = "ZYR_PRJ.TMP";

// The text ends without a line break, as the steps must bring their own. The base date is given as
// a quarter and the other two as days.
std::string Summary(const char* base, const char* start, const char* finish) {
  return std::string("Object : PROJECT CAPITAL SUMMARY\nSystem Cost Base Date : ") + base +
         "\nEPC Start Date : " + start + "\nEPC Finish Date : " + finish +
         "\nTotal Project Cost : 2200\nEnd Object : PROJECT CAPITAL SUMMARY";
}

class InterimReportTest : public CostedProjectTest {
 protected:
  // The ASSERT macros return from the function they stand in, so they need helpers that return
  // void, and a failure ends the helper but not the test that called it.
  void WriteSummary(const std::string& text) { ASSERT_TRUE(fs::AtomicWriteFile(kSummary, text).ok()); }
  void WriteElectricity(const std::string& text) { ASSERT_TRUE(fs::AtomicWriteFile("ZYR_ELEC.TMP", text).ok()); }
  // What the steps appended to the summary written before.
  std::string Appended(const std::string& before) {
    auto text = fs::ReadFile(kSummary);
    EXPECT_TRUE(text.ok());
    // A changed beginning gives a marker text that matches no expected value, so the comparison in
    // the test fails visibly.
    if (!text.ok() || text->compare(0, before.size(), before) != 0) return "<summary replaced>";
    return text->substr(before.size());
  }
  void SetText(const char* file, const char* object, const char* slot, const char* text) {
    CplGenericObject target(0, file, object, 1, nullptr, 1);
    ASSERT_EQ(target.IsValid(), 1) << file;
    ASSERT_EQ(target.SetValue(slot, text, 0), 1);
  }
};

TEST_F(InterimReportTest, AppendsTheRunSimulatorDateAndScenarioLinesOneSlotEach) {
  const std::string before = Summary("1Q 2026", "01-Jan-2026", "21-Jan-2026");
  WriteSummary(before);
  WriteElectricity("Electricity summary\n  Project Total: 1234.5 : kW\nProject Total: 7\n");
  // The simulator's report file, written on 7 March 2026.
  const std::string report = (dir_ / "case.rep").string();
  ASSERT_TRUE(fs::AtomicWriteFile(report, "report").ok());
  // 1772841600 seconds are 20519 whole days after 1 January 1970, which is midnight UTC on 7 March
  // 2026.
  const utimbuf times{1772841600, 1772841600};
  ASSERT_EQ(::utime(report.c_str(), &times), 0);
  SetText("projinfo", "Project Information", "Input File Format", "Velora TRELIX");
  SetText("projinfo", "Project Information", "Input File", report.c_str());
  SetText("proc", "__simulator_version_info__", "sim version", "V36.1");
  // The title carries a break and a forged start date. Kept as it is, it would add a second "EPC
  // Start Date" slot; the two characters of the break must come out as two blanks.
  SetText("STD", "Standard Basis Input File", "Project Title", "Gas plant\r\nEPC Start Date : 01-Jan-1990");
  // The description tries the same with the project's total cost, using a single break and so
  // leaving a single blank.
  ASSERT_TRUE(util::UpdateTextObjectSlot((archive_ / "PROJECTS.OBI").string(), "Projects", kProject,
                                         "Plant\nTotal Project Cost : 1")
                  .ok());
  // The slots set above are written out before the steps read them.
  ASSERT_TRUE(core::CommitOpenFiles().ok());

  EXPECT_EQ(CplAppTasks::AppendInterimCostReport(kSummary, kProject, "run"), 0);

  // The time of the run is the C library's text of the local time.
  std::string appended = Appended(before);
  const std::regex run_time(
      "\nAnalysis Date and Time : [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}\n");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(appended, found, run_time)) << appended;
  // The match takes in the line's leading break and the break that ends the time text, so the
  // lines around it close up and the rest can be compared as fixed text.
  appended.erase(static_cast<std::size_t>(found.position(0)), static_cast<std::size_t>(found.length(0)));
  // The 20 days between the EPC dates give 2 whole weeks, and 1Q 2026 starts on the same day as
  // the EPC phase, hence a difference of 0. The electricity total is the first "Project Total",
  // 1234.5, not the later 7.
  EXPECT_EQ(appended,
            "\nEconomic Analysis Type : Velora Pelorin"
            "\nOVR Version : 40.0"
            "\nProject Name : Costed"
            "\nProject Directory : " +
                archive_.string() +
                "\\Costed\\BaseCase"
                "\nProject Description : Plant Total Project Cost : 1"
                "\nSimulator Type : Velora TRELIX"
                "\nSimulator Report File : " +
                report +
                "\nSimulator Report Date : 07-Mar-2026"
                "\nSimulator Version : V36.1"
                "\nCompletion Date for Construction : 21-Jan-2026"
                "\nDuration of EPC Phase : 2,\n Weeks"
                "\nCost Basis Date : 01-Jan-2026"
                "\nTime Difference : 0,\ndays"
                "\nScenario Name : BaseCase"
                "\nScenario Description : Gas plant  EPC Start Date : 01-Jan-1990\n"
                "\nElectricity: 1234.5,\nKW\n");

  // Loaded, the summary holds each appended line as a slot, and the
  // engine's own values stay as they were.
  ASSERT_EQ(_pl_ld_50("SUMMARY", kSummary), 1);
  ASSERT_TRUE(core::OpenFileForReading("SUMMARY").ok());
  for (const char* slot :
       {"Economic Analysis Type", "OVR Version", "Project Name", "Project Directory", "Analysis Date and Time",
        "Project Description", "Simulator Type", "Simulator Report File", "Simulator Report Date", "Simulator Version",
        "Completion Date for Construction", "Duration of EPC Phase", "Cost Basis Date", "Time Difference",
        "Scenario Name", "Scenario Description", "Electricity"}) {
    EXPECT_TRUE(core::ReadText("SUMMARY", "PROJECT CAPITAL SUMMARY", slot).ok()) << slot;
  }
  // Neither the 1990 date in the title nor the cost of 1 in the description may have taken the
  // place of the engine's values.
  EXPECT_EQ(core::ReadTextOr("SUMMARY", "PROJECT CAPITAL SUMMARY", "EPC Start Date", ""), "01-Jan-2026");
  EXPECT_EQ(core::ReadTextOr("SUMMARY", "PROJECT CAPITAL SUMMARY", "Total Project Cost", ""), "2200");
  // Once loaded, the number and the unit from the following line form one value, parted by a line
  // break and without the comma.
  EXPECT_EQ(core::ReadTextOr("SUMMARY", "PROJECT CAPITAL SUMMARY", "Time Difference", ""), "0\ndays");
  IgnoreFailure(core::CloseFile("SUMMARY"), "only read");
}

TEST_F(InterimReportTest, CostDatesCountWholeWeeksAndDaysFromTheirDates) {
  struct Case {
    const char* start;
    const char* finish;
    const char* expected;
  };
  // The first case spans 6 days, just short of a week, and gives 0. The second spans 20 days, so 2
  // weeks, and starts 10 days after the base date.
  const Case kCases[] = {
      {"01-Jan-2026", "07-Jan-2026",
       "\nCompletion Date for Construction : 07-Jan-2026\nDuration of EPC Phase : 0,\n Weeks"
       "\nCost Basis Date : 01-Jan-2026\nTime Difference : 0,\ndays"},
      {"11-Jan-2026", "31-Jan-2026",
       "\nCompletion Date for Construction : 31-Jan-2026\nDuration of EPC Phase : 2,\n Weeks"
       "\nCost Basis Date : 01-Jan-2026\nTime Difference : 10,\ndays"},
      // Without both EPC dates the difference counts to time 0.
      {"01-Jan-2026", "soon", "\nCost Basis Date : 01-Jan-2026\nTime Difference : 0,\ndays"},
  };
  for (const Case& c : kCases) {
    const std::string before = Summary("1Q 2026", c.start, c.finish);
    WriteSummary(before);
    EXPECT_EQ(CplAppTasks::AppendCostDatesToInterimCostReport(kSummary, kProject, "run"), 0);
    EXPECT_EQ(Appended(before), c.expected) << c.finish;
  }
  // An unreadable base date is time 0.
  const std::string before = Summary("spring", "01-Jan-2026", "01-Jan-2026");
  WriteSummary(before);
  CplAppTasks::AppendCostDatesToInterimCostReport(kSummary, kProject, "run");
  // From 1 January 1970 to 1 January 2026 there are 56 years of 365 days and 14 leap days, 20454
  // in all.
  EXPECT_NE(Appended(before).find("\nCost Basis Date : 01-Jan-1970\nTime Difference : 20454,\ndays"), std::string::npos)
      << Appended(before);
}

TEST_F(InterimReportTest, TheElectricityLineFollowsTheEnginesElectricitySummary) {
  const std::string before = Summary("1Q 2026", "01-Jan-2026", "01-Jan-2026");
  // Keeps only the text from the last scenario description on, which leaves out the run time and
  // other lines that do not matter here. If that line were missing, substr would throw and the
  // test would fail.
  const auto tail = [&] {
    const std::string appended = Appended(before);
    return appended.substr(appended.rfind("\nScenario Description : "));
  };
  WriteSummary(before);
  // "Plant Total" is not the total looked for, so the sum is 0 and the line is still written.
  WriteElectricity("Electricity summary\nPlant Total: 5\n");
  EXPECT_EQ(CplAppTasks::AppendInterimCostReport(kSummary, kProject, "run"), 0);
  EXPECT_EQ(tail(), "\nScenario Description : \n\nElectricity: 0,\nKW\n");

  WriteSummary(before);
  // With the file gone the line must be left out altogether, not written as 0.
  ASSERT_TRUE(fs::RemoveFile("ZYR_ELEC.TMP").ok());
  EXPECT_EQ(CplAppTasks::AppendInterimCostReport(kSummary, kProject, "run"), 0);
  EXPECT_EQ(tail(), "\nScenario Description : \n");
}

// The steps answer 0 whether they write or refuse, so the unchanged file is the real check. An
// empty text counts as missing just as null does.
TEST_F(InterimReportTest, MissingArgumentsAppendNothing) {
  const std::string before = Summary("1Q 2026", "01-Jan-2026", "01-Jan-2026");
  WriteSummary(before);
  EXPECT_EQ(CplAppTasks::AppendInterimCostReport(kSummary, kProject, ""), 0);
  EXPECT_EQ(CplAppTasks::AppendInterimCostReport(nullptr, kProject, "run"), 0);
  EXPECT_EQ(CplAppTasks::AppendSimInfoToInterimCostReport(kSummary, ""), 0);
  EXPECT_EQ(CplAppTasks::AppendCostDatesToInterimCostReport(kSummary, kProject, nullptr), 0);
  EXPECT_EQ(Appended(before), "");
}

TEST_F(InterimReportTest, UtilityLinesByTheKindOfTheirValue) {
  CStrList names;
  CStrList values;
  const char* const kRows[][2] = {
      {"Steam", "12.5\nKLB/H"},      // a number with a unit
      {"Cooling Water", "3"},        // a number
      {"Fuel", "natural\ngas"},      // a text, kept on one line
      {"", "4"},                     // no name: nothing
      {"Nitrogen\nForged", "bulk"},  // a name on one line too
      {"Air", nullptr},              // no value at all
  };
  for (const auto& row : kRows) {
    names.Append(row[0]);
    // The missing value is not appended, which leaves the values one shorter than the names. It
    // has to be the last row, or the rows after it would be paired with the wrong values.
    if (row[1] != nullptr) values.Append(row[1]);
  }
  const std::string path = (dir_ / "utilities.txt").string();
  EXPECT_EQ(CplAppTasks::AddListToFile(path.c_str(), names, values), 0);
  EXPECT_EQ(*fs::ReadFile(path),
            "Steam: 12.500000,\nKLB/H\n"
            "Cooling Water: 3.000000\n"
            "Fuel: natural gas \n"
            "Nitrogen Forged: bulk \n"
            "Air: \n");
  // A file that cannot be written, here in a directory that does not exist, does not change the
  // answer.
  EXPECT_EQ(CplAppTasks::AddListToFile((dir_ / "no" / "such" / "dir.txt").string().c_str(), names, values), 0);
}

}  // namespace
}  // namespace pl::costengine
