#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/slot.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/lists/cpl_string.h"
#include "platform/objstore/object_text.h"
#include "platform/process/app_utils.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/ui/progress.h"
#include "project/api/pl_api.h"
#include "project/core/class_ids.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/costed_project_test.h"
#include "project/decks/specs_file.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "project/testing/home_test.h"
#include "tools/costengine/standin_control.h"

namespace pl::costengine {
namespace {

namespace stdfs = std::filesystem;
namespace standin = pl::costengine::testing;

using CostRunTest = testing::CostedProjectTest;
using testing::kProduct;
using testing::kPump1;
using testing::Specs;

TEST_F(CostRunTest, RunMatrixOnTheStandin) {
  struct Case {
    const char* name;
    const char* mode;
    const char* fixture;
    const char* behaviour;  // the stand-in's mode, or "cannot start"
    // True puts an earlier run's cost files in the current directory first, so a row can show
    // whether they are written back when the run itself fails or is a scan.
    bool earlier_files;
    int result;
    std::vector<int> counts;  // 7s: untouched
    bool costed;
  };
  // The return value and the costs are independent: the ITEM row returns 0 although its counts
  // arrive and its costs are written. In the cannot-start row no engine ran, so its costs can only
  // come from the earlier run's files, which are still written back. The scan row has the same
  // files and expects no costs, so a SCAN run does not write back.
  const Case cases[] = {
      {"item run", "ITEM", "engine-basic", "ok", false, 0, {0, 2, 5}, true},
      {"project run", "PROJ", "engine-basic", "ok", false, 1, {0, 2, 5}, true},
      {"failed run", "PROJ", "engine-basic", "fail", true, 0, {1, 0, 0}, true},
      {"scan", "SCAN", "engine-basic", "ok", true, 1, {0, 0, 0}, false},
      {"cannot start", "PROJ", "engine-basic", "cannot start", true, 0, {7, 7, 7}, true},
      {"hung and timed out", "PROJ", "engine-basic", "hang", true, 0, {7, 7, 7}, true},
      {"crash halfway", "PROJ", "engine-basic", "crash", false, 0, {0, 0, 0}, false},
      {"no error-count file", "PROJ", "engine-no-err", "ok", false, 0, {0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    ClearCosts();
    // Cost files left by the previous row would otherwise be written back in a row meant to have
    // none, such as the crash.
    stdfs::remove("eqp_cost.tmp");
    stdfs::remove("eqp_wt.tmp");
    if (c.earlier_files) PlaceEarlierCostFiles();
    const bool cannot_start = std::string(c.behaviour) == "cannot start";
    ASSERT_TRUE(standin::SetStandin(working_, c.fixture, cannot_start ? "ok" : c.behaviour));
    ASSERT_TRUE(standin::SetExecutable(working_, !cannot_start));
    // The hung engine is given 1.5 seconds, the other rows a minute. The limit is process-wide
    // state, which the fixture's TearDown resets.
    process::SetLaunchTimeout(std::chrono::milliseconds(std::string(c.behaviour) == "hang" ? 1500 : 60000));

    // 7 is a value no row expects from an engine, so it shows whether the counts were written.
    // They stay 7 when the engine never started or was timed out, but become 0 after a crash or
    // when the error-count file is absent.
    int counts[3] = {7, 7, 7};
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(CplAppTasks::RunCostEngine("SPEC1.TMP", "W.tmp", c.mode, &counts[0], &counts[1], &counts[2]), c.result)
        << c.name;
    // Well above the 1.5 second limit and below the 60 second one, so a hung run passes only if
    // its own short limit ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << c.name;
    EXPECT_EQ(std::vector<int>(counts, counts + 3), c.counts) << c.name;
    const std::string direct = Slot(kPump1, "DIRECT COSTS");
    // The slot holds the last cost line, a line break and the currency. Comparing five characters,
    // "1500" and the break, checks the whole amount and leaves the currency out.
    if (c.costed) {
      EXPECT_EQ(direct.substr(0, 5), "1500\n") << c.name;
    } else {
      EXPECT_EQ(direct, "<none>") << c.name;
    }
  }
  ASSERT_TRUE(standin::SetExecutable(working_, true));
}

// The result name carries a directory, "d/W.tmp", yet the work files appear under the bare name in
// the current directory, as W.MSG shows.
TEST_F(CostRunTest, WorkFilesOfTheRunAreNamedInTheCurrentDirectory) {
  ASSERT_TRUE(standin::SetStandin(working_, "engine-no-err"));
  ASSERT_TRUE(fs::AtomicWriteFile("W.err", "9\n9\n9\n").ok());
  int counts[3] = {7, 7, 7};
  EXPECT_EQ(CplAppTasks::RunCostEngine("SPEC1.TMP", "d/W.tmp", "PROJ", &counts[0], &counts[1], &counts[2]), 0);
  EXPECT_EQ(counts[0], 0) << "the earlier error-count file was removed before the run";
  EXPECT_TRUE(fs::Exists("W.MSG"));
  EXPECT_FALSE(fs::Exists("NETWRK"));

  ASSERT_TRUE(standin::SetStandin(working_, "engine-basic"));
  // The product name decides whether NETWRK is left: the next test runs the same engine-basic data
  // under the fixture's product and finds none.
  ASSERT_EQ(PlRegInitializeProduct("TrAdIx", 0), 1);
  EXPECT_EQ(CplAppTasks::RunCostEngine("SPEC1.TMP", "d/W.tmp", "PROJ", nullptr, nullptr, nullptr), 1);
  EXPECT_TRUE(fs::Exists("NETWRK"));
  ASSERT_EQ(PlRegInitializeProduct(kProduct, 0), 1);
}

// Only the specs path names the scenario directory; the result name is the bare "W.tmp". The run
// must therefore take its directory from the specs file, not from the caller's current directory.
TEST_F(CostRunTest, ARunFromAnotherDirectoryKeepsItsFilesInTheScenarioDirectory) {
  ASSERT_TRUE(standin::SetStandin(working_, "engine-basic"));
  const std::string scenario = fs::NormalizeSeparators(project_->Path());
  ASSERT_TRUE(fs::AtomicWriteFile(fs::Join(scenario, "SPEC1.TMP"), "deck").ok());
  ASSERT_TRUE(fs::AtomicWriteFile(fs::Join(scenario, "W.err"), "9\n9\n9\n").ok());
  ClearCosts();
  const stdfs::path elsewhere = stdfs::path(scenario).parent_path() / "elsewhere";
  stdfs::create_directories(elsewhere);
  // Constructed before the directory changes, so that leaving the test, even through a failed
  // assertion, returns to the earlier directory.
  fs::CurrentDirectoryGuard back;
  ASSERT_TRUE(fs::SetCurrentDirectory(elsewhere.string()).ok());
  standin::ClearLoggedCalls(working_);

  int counts[3] = {7, 7, 7};
  EXPECT_EQ(CplAppTasks::RunCostEngine(fs::Join(scenario, "SPEC1.TMP").c_str(), "W.tmp", "PROJ", &counts[0],
                                       &counts[1], &counts[2]),
            1);
  EXPECT_EQ(std::vector<int>(counts, counts + 3), (std::vector<int>{0, 2, 5})) << "read from the scenario's W.err";
  const auto calls = standin::LoggedCalls(working_);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][1], scenario) << "the engine runs in the scenario directory";
  EXPECT_TRUE(fs::Exists(fs::Join(scenario, "W.MG1"))) << "the report is built from the scenario's message file";
  EXPECT_FALSE(fs::Exists(fs::Join(scenario, "NETWRK")));
  EXPECT_EQ(Slot(kPump1, "DIRECT COSTS").substr(0, 5), "1500\n") << "costs read from the scenario's cost files";
  EXPECT_TRUE(stdfs::is_empty(elsewhere)) << "nothing of the run lands in the current directory";
}

TEST_F(CostRunTest, CommandLinesKeepEachFieldOneArgument) {
  ASSERT_TRUE(standin::SetStandin(working_, ""));
  ASSERT_TRUE(fs::AtomicWriteFile("SPEC 2.TMP", "deck").ok());
  standin::ClearLoggedCalls(working_);
  ASSERT_EQ(PlRegInitializeProduct("Velora \"Q\" Pelorin", 0), 1);
  // Shows up as the last argument but one: "1" in the first call, and "-1" in the second, made
  // after status_set(0).
  status_set(1);
  CplAppTasks::RunCostEngine("SPEC 2.TMP", "W.tmp", "SCAN", nullptr, nullptr, nullptr);
  status_set(0);
  ASSERT_EQ(PlRegInitializeProduct(kProduct, 0), 1);
  CplAppTasks::RunCostEngine("SPEC1.TMP", "W.tmp", "SCAN", nullptr, nullptr, nullptr);
  EXPECT_EQ(CplAppTasks::RunPl2kScan("SPEC1.TMP", "W.tmp", nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(CplAppTasks::ScheduleProject("SPANIN", "RAW.OUT", "third path", Specs(7)), 1);

  // A logged call holds the program name, its working directory and then the arguments, so index 5
  // is the fourth argument. The specs name with a space and the product name with quotes and
  // spaces must each come back as one entry.
  const auto calls = standin::LoggedCalls(working_);
  ASSERT_EQ(calls.size(), 4u);
  const std::string here = fs::CurrentDirectory()->string();
  EXPECT_EQ(calls[0], (std::vector<std::string>{"PLCOST.EXE", here, "SPEC 2.TMP", "W.tmp", "SCAN", "-1", "0",
                                                "Velora \"Q\" Pelorin", "1", "0"}));
  EXPECT_EQ(calls[1], (std::vector<std::string>{"PLCOST.EXE", here, "SPEC1.TMP", "W.tmp", "SCAN", "-1", "0",
                                                "Velora Pelorin", "-1", "0"}));
  EXPECT_EQ(calls[2], (std::vector<std::string>{"plcost.exe", here, "SPEC1.TMP", "W.tmp", "PL2S", "18"}))
      << "the product has no application number, so the scan keeps 18";
  EXPECT_EQ(calls[3], (std::vector<std::string>{"ZYRSPAN.EXE", here, "SPANIN", "RAW.OUT", "third path"}));
  EXPECT_TRUE(fs::Exists("RAW.OUT"));

  // A product with an application number hands it to both engines.
  ASSERT_TRUE(settings::SetNumber(settings::Root::kLocalMachine, settings::kProductKey, "ApplicationNumber", 7).ok());
  standin::ClearLoggedCalls(working_);
  CplAppTasks::RunCostEngine("SPEC1.TMP", "W.tmp", "SCAN", nullptr, nullptr, nullptr);
  CplAppTasks::RunPl2kScan("SPEC1.TMP", "W.tmp", nullptr, nullptr, nullptr);
  const auto numbered = standin::LoggedCalls(working_);
  ASSERT_EQ(numbered.size(), 2u);
  // Index 5 held "-1" for the cost run and "18" for the scan while no application number was set;
  // now both carry the 7.
  EXPECT_EQ(numbered[0][5], "7");
  EXPECT_EQ(numbered[1][5], "7");
}

TEST_F(CostRunTest, EntryPointsAcceptOnlyTheirSpecsTypes) {
  ASSERT_TRUE(standin::SetStandin(working_, ""));
  standin::ClearLoggedCalls(working_);
  EXPECT_EQ(CplAppTasks::EvaluateItem("SPEC1.TMP", "W.tmp", Specs(1), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CplAppTasks::ScanPIDSize("SPEC1.TMP", "W.tmp", Specs(4), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CplAppTasks::ScheduleProject("SPANIN", "RAW.OUT", "third", Specs(4)), 0);
  EXPECT_EQ(CplAppTasks::ScanProject("SPEC1.TMP", "W.tmp", Specs(6), nullptr, nullptr, nullptr), 0);
  // Type 4 is accepted by EvaluateProject in the next test, so this refusal does not come from the
  // type.
  EXPECT_EQ(CplAppTasks::EvaluateProject("SPEC1.TMP", "", Specs(4), nullptr, nullptr, nullptr), 0);
  // The five refusals happen before any launch: a 0 from a failed engine would have left a logged
  // call.
  EXPECT_TRUE(standin::LoggedCalls(working_).empty());
  EXPECT_EQ(CplAppTasks::ScanProject("SPEC1.TMP", "W.tmp", Specs(1), nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(CplAppTasks::ScanProject("SPEC1.TMP", "W.tmp", Specs(4), nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(standin::LoggedCalls(working_).size(), 2u);
}

TEST_F(CostRunTest, EvaluationMarksTheColourFlagAndRunsTheOlderEngineAfterASuccess) {
  ASSERT_TRUE(standin::SetStandin(working_, ""));
  // The first card is 40 characters long so that column 34 exists, and filled with 'A' so that an
  // 'N' or 'Y' found there was put in by the run.
  ASSERT_TRUE(fs::AtomicWriteFile("plain.txt", std::string(40, 'A') + "\nSECOND CARD\n").ok());
  SpecsFileHandle handle = nullptr;
  specs_file_open(&handle, "SPEC3.TMP");
  ASSERT_EQ(specs_file_encode_from(handle, "plain.txt"), 1);
  struct Case {
    const char* setting;  // null: absent
    char column_34;
  };
  // "On" is matched without regard to case and gives 'N'; an absent value counts the same as "Off"
  // and gives 'Y'.
  const Case cases[] = {{"On", 'N'}, {"oN", 'N'}, {nullptr, 'Y'}, {"Off", 'Y'}};
  for (const Case& c : cases) {
    if (c.setting != nullptr) {
      ASSERT_TRUE(settings::SetText(settings::Root::kLocalMachine, settings::kProductKey, "ColorMode", c.setting).ok());
    } else {
      ASSERT_TRUE(settings::DeleteValue(settings::Root::kLocalMachine, settings::kProductKey, "ColorMode").ok());
    }
    standin::ClearLoggedCalls(working_);
    EXPECT_EQ(CplAppTasks::EvaluateProject("SPEC3.TMP", "W.tmp", Specs(4), nullptr, nullptr, nullptr), 1);
    // Decoding SPEC3.TMP again shows that the flag is written into the specs file itself. Column
    // 34 is index 33 of the decoded text.
    ASSERT_EQ(specs_file_decode_to(handle, "decoded.txt"), 1);
    EXPECT_EQ(fs::ReadFile("decoded.txt")->at(33), c.column_34) << (c.setting ? c.setting : "absent");
    EXPECT_TRUE(fs::Exists("EVALSPEC.TMP"));
    EXPECT_EQ(standin::LoggedCalls(working_).size(), 1u) << "type 4 never runs the older engine";
  }

  standin::ClearLoggedCalls(working_);
  // Type 1 makes two calls where type 4 made one: the older engine follows, given a plain deck and
  // the result file, both by full path.
  EXPECT_EQ(CplAppTasks::EvaluateProject("SPEC3.TMP", "W.tmp", Specs(1), nullptr, nullptr, nullptr), 1);
  auto calls = standin::LoggedCalls(working_);
  ASSERT_EQ(calls.size(), 2u);
  ASSERT_EQ(calls[1].size(), 4u);
  const std::string here = fs::CurrentDirectory()->string();
  // A search anchored at position 0 is a prefix test: the deck's name must begin with SPI2 in the
  // current directory, and the rest of it is left open.
  EXPECT_EQ(calls[1][2].rfind(here + "/SPI2", 0), 0u) << calls[1][2];
  EXPECT_EQ(calls[1][3], here + "/W.tmp");
  EXPECT_FALSE(fs::Exists(calls[1][2])) << "the plain deck is removed";

  standin::ClearLoggedCalls(working_);
  ASSERT_TRUE(standin::SetStandin(working_, "", "fail"));
  EXPECT_EQ(CplAppTasks::EvaluateProject("SPEC3.TMP", "W.tmp", Specs(1), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(standin::LoggedCalls(working_).size(), 1u) << "no older engine after a failed run";
  specs_file_close(&handle);
}

// The fixture sets (as installed) are data the stand-in hands over as the engine's files:
// every cost, weight and summary file is a whole text-form file, and the
// error-count files have their three lines.
TEST(StandinFixtures, EngineFilesAreWholeAndInTheirLayouts) {
  int sets = 0;
  for (const auto& set : stdfs::directory_iterator(stdfs::path(PL_INSTALLATION_BUILD_DIR) / "working/fixtures")) {
    if (!set.is_directory()) continue;
    ++sets;
    for (const char* name : {"eqp_cost.tmp", "eqp_wt.tmp", "ZYR_PRJ.TMP"}) {
      auto objects = objstore::ReadObjectTextFile((set.path() / name).string());
      EXPECT_TRUE(objects.ok()) << set.path() << " " << name << ": " << objects.status().message();
    }
    for (const char* name : {"run.err", "scan.err"}) {
      // Error-count files are optional in a set, unlike the three object files above, which must
      // be present and readable in each one.
      if (!stdfs::exists(set.path() / name)) continue;
      int counts[3] = {-7, -7, -7};
      EXPECT_EQ(CplAppTasks::GenerateErrorNumbers((set.path() / name).c_str(), &counts[0], &counts[1], &counts[2]), 1)
          << set.path() << " " << name;
    }
  }
  // Keeps the test from passing on an empty fixtures directory, where the loop would check
  // nothing; the runs above use two sets, engine-basic and engine-no-err.
  EXPECT_GE(sets, 2);
}

}  // namespace
}  // namespace pl::costengine
