/*
 * Checks the profiler through the report files it writes to a temporary directory. One test uses
 * the exported pair and its real clock; the others build their own profiler on a clock that moves
 * 250 ticks, at 1000 per second, with each read. Expected times there are numbers of clock reads
 * times 0.25 s, so adding or removing a read in the profiler changes them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/fs/test_files.h"
#include "runtime/profiler/VcpBuiltin.h"
#include "runtime/profiler/VcpBuiltinProfiler.h"

namespace {

using pl::fs::testing::GetFile;
using pl::runtime::VcpBuiltinProfiler;

// Every read of the clock advances it by a quarter of a second.
std::int64_t ticks = 0;
// The counter runs on from test to test; reports depend only on differences between reads.
std::int64_t QuarterSecondSteps() { return ticks += 250; }
constexpr VcpBuiltinProfiler::Clock kSteppingClock{&QuarterSecondSteps, 1000};

class ProfilerTest : public pl::fs::testing::TempDirTest {
 protected:
  std::string Prefix() const { return At("prof_"); }
};

TEST_F(ProfilerTest, ExportedPairNamesReportsByRunNumber) {
  std::string prefix = Prefix();
  char first[] = "calc";
  VcpStartBuiltin(first, prefix.data());
  VcpEndBuiltin();
  // The run number is process-wide: 0 in a fresh process, more when repeated.
  int run = 0;
  while (run < 1000 && !std::filesystem::exists(At("prof_calc" + std::to_string(run) + ".txt"))) ++run;
  ASSERT_LT(run, 1000);
  // `run` is now the number in the first report's name, so this second pair must write the file
  // numbered `run + 1`.
  VcpStartBuiltin(first, prefix.data());
  VcpEndBuiltin();
  const std::string report = GetFile(At("prof_calc" + std::to_string(run + 1) + ".txt"));
  // `rfind` from position 0 tests for a prefix. No section was entered, so the total is exactly 0,
  // but the grand total comes from the real clock and the match stops before its digits.
  EXPECT_EQ(report.rfind("      Total Time  0\n GrandTotal Time  ", 0), 0u) << report;
  EXPECT_NE(report.find("\n   numcalls  0\n\n"), std::string::npos) << report;
  EXPECT_EQ(report.substr(report.size() - 2), "\n\n") << "nothing follows a run without sections";
}

TEST_F(ProfilerTest, ReportListsTotalsAndEntriesInSlotOrder) {
  std::int32_t run_number = 3;
  VcpBuiltinProfiler profiler(run_number, kSteppingClock);
  profiler.Start("calc", Prefix().c_str());  // start: one read
  profiler.Enter(7, "seven");                // outer section: 0.25 s
  profiler.Enter(2, "inner");                // nested: neither timed nor counted
  profiler.Leave();
  profiler.Leave();
  profiler.Enter(2, "two");
  profiler.Leave();
  profiler.Enter(7, "renamed");  // keeps "seven"
  profiler.Leave();
  profiler.Enter(99, "outside");  // totals only
  profiler.Leave();
  profiler.Enter();
  profiler.Leave();
  profiler.End();

  EXPECT_EQ(run_number, 4);
  // Five outermost sections of one step each give 1.25 s. The clock is read 12 times from Start to
  // End, which makes 11 steps or 2.75 s. Slot 2 is called "two" because the nested Enter returned
  // before creating it. The entry lines add up to 0.75 s, as slot 99 and the unnamed section have
  // none.
  EXPECT_EQ(GetFile(At("prof_calc3.txt")),
            "      Total Time  1.25\n"
            " GrandTotal Time  2.75\n"
            "   numcalls  5\n"
            "\n"
            "  two,    1    0.25\n"
            "  seven,    2    0.5\n");
}

TEST_F(ProfilerTest, UnbalancedLeaveStopsCountingUntilDepthReturnsToZero) {
  std::int32_t run_number = 0;
  VcpBuiltinProfiler profiler(run_number, kSteppingClock);
  profiler.Start("x", Prefix().c_str());
  profiler.Leave();        // depth -1
  profiler.Enter(0, "a");  // back to 0: not timed
  profiler.Enter(0, "a");  // timed
  profiler.Leave();
  profiler.End();
  EXPECT_NE(GetFile(At("prof_x0.txt")).find("numcalls  1\n"), std::string::npos);
}

TEST_F(ProfilerTest, ReportsThatCannotBeWrittenAreSkippedSafely) {
  std::int32_t run_number = 0;
  VcpBuiltinProfiler profiler(run_number, kSteppingClock);
  profiler.End();  // no run
  // With 400 characters the file name passes the limit of 255, so this run has no report.
  const std::string long_name(400, 'n');
  profiler.Start(long_name.c_str(), Prefix().c_str());
  profiler.Enter(1, "kept until the end");
  profiler.End();
  // This name is short enough, but its directory does not exist and opening the file fails.
  profiler.Start("calc", At("missing-dir/prof_").c_str());
  profiler.End();
  EXPECT_EQ(run_number, 0) << "no report was written";

  profiler.Start("calc", Prefix().c_str());
  profiler.Enter(4, "entry");
  profiler.Leave();
  profiler.End();
  profiler.End();  // the run is closed: nothing is written, no entry touched again
  EXPECT_EQ(run_number, 1);
  EXPECT_NE(GetFile(At("prof_calc0.txt")).find("  entry,    1    0.25\n"), std::string::npos);
}

TEST_F(ProfilerTest, StartingAgainDropsTheUnendedRun) {
  std::int32_t run_number = 0;
  VcpBuiltinProfiler profiler(run_number, kSteppingClock);
  profiler.Start("a", Prefix().c_str());
  profiler.Enter(0, "forgotten");
  profiler.Leave();
  profiler.Start("b", Prefix().c_str());
  profiler.End();
  // Run "a" wrote no report and used up no number, so "b" gets 0.
  const std::string report = GetFile(At("prof_b0.txt"));
  EXPECT_EQ(report.find("forgotten"), std::string::npos);
  EXPECT_NE(report.find("numcalls  0"), std::string::npos);
}

}  // namespace
