/*
 * Runs the configuration processing steps of CplAppTasks against a property library that records
 * what it is called with and returns the answers a test sets. The fixture lays a costed project on
 * disk and looks up the report address and reference files, whose paths become part of the
 * expected calls. A typical test makes or names an object file, sets an answer, runs a step, then
 * compares its return value, the recorded calls and the files left on disk. The recorded state is
 * shared by the whole process, so it is reset around each test and sometimes within one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/fs/resolve.h"
#include "platform/proplib/proplib.h"
#include "platform/settings/registry.h"
#include "platform/util/app_files.h"
#include "project/core/object_file_slots.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/costed_project_test.h"

namespace pl::costengine {
namespace {

using testing::CostedProjectTest;
using testing::kProject;
using testing::kScenario;

// Both report files have to be found in SetUp, because address_ and reference_ go into the text
// that Update expects and HideReportFiles later makes the lookup fail.
class ConfigProcessingTest : public CostedProjectTest {
 protected:
  void SetUp() override {
    CostedProjectTest::SetUp();
    ASSERT_EQ(CplAppFiles::GetObplsAddressFile(address_), 1);
    ASSERT_EQ(CplAppFiles::GetPLSRefFile(reference_), 1);
    // Resetting drops recorded calls and also set answers, so that a failure answer set by one
    // test cannot reach the next.
    proplib::ResetState();
  }
  void TearDown() override {
    proplib::ResetState();
    CostedProjectTest::TearDown();
  }

  // The scenario's object file `name` with `object` holding "Power" = `value`, closed.
  std::string MakeObjectFile(const char* name, const char* object, const char* value) {
    // Object files are named without their extension; on disk this one is the name plus ".aee",
    // which is why the tests add it when they look at the file itself.
    const std::string file = std::string(project_->Path()) + "/" + name;
    EXPECT_TRUE(core::CreateObjectFile(file).ok());
    EXPECT_TRUE(core::EnsureObject(file, object).ok());
    EXPECT_TRUE(core::PutText(file, object, "Power", value).ok());
    EXPECT_TRUE(core::SaveAndCloseFile(file).ok());
    return file;
  }
  // The text recorded for one report-data update: object file, report object, address file and
  // reference file, in the order of the library call, joined by bars.
  std::string Update(const std::string& file, const char* object) const {
    return file + "|" + object + "|" + address_ + "|" + reference_;
  }
  // Points the reference directory at the test's own directory, so that the steps' lookup of the
  // report files fails from here on.
  void HideReportFiles() { ASSERT_EQ(PlRegSetInstallDir("PLSRefDir", dir_.c_str()), 1); }

  char address_[CplAppFiles::kPathSize] = {};
  char reference_[CplAppFiles::kPathSize] = {};
};

// Tells a replaced file from an untouched one: a restore renames a newly written file over the old
// one, which gives the path another inode even when the contents are equal.
ino_t Inode(const std::string& path) {
  const auto resolved = fs::ResolveExisting(path);
  struct stat status {};
  EXPECT_TRUE(resolved.ok() && ::stat(resolved->c_str(), &status) == 0) << path;
  return status.st_ino;
}

// The object's "Power", read with the file opened for it.
std::string Power(const std::string& file, const char* object) {
  // The two fallback texts differ so that a failed comparison shows whether the file or only the
  // value was missing.
  if (!core::OpenFileForReading(file).ok()) return "<no file>";
  std::string power = core::ReadTextOr(file, object, "Power", "<none>");
  IgnoreFailure(core::CloseFile(file), "only read");
  return power;
}

// One step that goes through the guarded update. The backup is named without directory or
// extension, as the step itself names it, so it is not looked for in the project's directory.
struct GuardedStep {
  int (*process)(unsigned long, const char*);
  const char* file;
  const char* object;
  const char* backup;
};
constexpr GuardedStep kGuardedSteps[] = {
    {CplAppTasks::ProcessOperatingCosts, "OP", "Operating Unit Costs", "OPBK"},
    {CplAppTasks::ProcessInvestmentAnalysis, "INV", "Investment Analysis Parameters", "INVBK"},
};

TEST_F(ConfigProcessingTest, GuardedUpdatesRestoreTheObjectFileFromTheBackupOnlyWhenTheUpdateFails) {
  for (const GuardedStep& step : kGuardedSteps) {
    SCOPED_TRACE(step.object);
    const std::string file = MakeObjectFile(step.file, step.object, "0.08");
    const std::string backup = std::string(step.backup) + ".aee";

    // The previous round ended with the update set to fail; without this reset the next step's
    // first update would fail too.
    proplib::ResetState();
    const ino_t before = Inode(file + ".aee");
    EXPECT_EQ(step.process(1, file.c_str()), 1);
    EXPECT_EQ(proplib::CurrentState().report_updates, std::vector<std::string>{Update(file, step.object)});
    EXPECT_FALSE(fs::Exists(backup));
    // After a successful update nothing is copied back, so the file keeps its inode, and the
    // backup is already deleted.
    EXPECT_EQ(Inode(file + ".aee"), before);

    // A failed update puts the backup's contents back in place; the backup stays.
    proplib::SetAnswer("plsupd_obpls_update", 0);
    EXPECT_EQ(step.process(1, file.c_str()), 1);
    EXPECT_TRUE(fs::Exists(backup));
    // The contents are the same before and after, so only the changed inode proves that the
    // restore took place.
    EXPECT_NE(Inode(file + ".aee"), before);
    EXPECT_EQ(Power(file, step.object), "0.08");
    EXPECT_EQ(Power(step.backup, step.object), "0.08");
  }
}

TEST_F(ConfigProcessingTest, AFailedUpdateOfAMissingObjectFileRestoresNoEarlierBackup) {
  const GuardedStep& step = kGuardedSteps[0];
  MakeObjectFile("OLD", step.object, "0.01");
  // Plants a backup holding 0.01 from another file under the step's own backup name. Copying the
  // missing object file then fails, and the step must not take the planted backup for its own.
  ASSERT_TRUE(core::CopyObjectFile(std::string(project_->Path()) + "/OLD", step.backup).ok());
  const std::string missing = std::string(project_->Path()) + "/" + step.file;
  proplib::SetAnswer("plsupd_obpls_update", 0);
  // The answer is still 1: the guarded update returns 0 only when the report files are not found,
  // not when the library fails.
  EXPECT_EQ(step.process(1, missing.c_str()), 1);
  EXPECT_FALSE(fs::Exists(missing + ".aee"));
}

TEST_F(ConfigProcessingTest, WithoutTheReportFilesTheGuardedUpdatesOnlyMakeTheirBackup) {
  HideReportFiles();
  for (const GuardedStep& step : kGuardedSteps) {
    SCOPED_TRACE(step.object);
    const std::string file = MakeObjectFile(step.file, step.object, "0.08");
    // The step makes its first copy before it looks for the report files, so it answers 0 and yet
    // leaves a backup with the current value.
    EXPECT_EQ(step.process(1, file.c_str()), 0);
    EXPECT_EQ(Power(step.backup, step.object), "0.08");
  }
  EXPECT_TRUE(proplib::CurrentState().report_updates.empty());
}

// The stream class is kept as text because it is compared with the recorded call, where the number
// appears as text.
struct StreamStep {
  int (*process)(CplProject*, const char*, CplSimCase*);
  const char* file;
  const char* stream_class;
  const char* object;
};
constexpr StreamStep kStreamSteps[] = {
    {CplAppTasks::ProcessRawMaterials, "RAW", "1805", "Raw Materials Information"},
    {CplAppTasks::ProcessProducts, "PROD", "1905", "Products Information"},
};

TEST_F(ConfigProcessingTest, StreamStepsCostTheStreamsThenUpdateTheReportDataOnlyWhenCostingSucceeded) {
  for (const StreamStep& step : kStreamSteps) {
    SCOPED_TRACE(step.object);
    const std::string file = std::string(project_->Path()) + "/" + step.file;
    const std::string costing = std::string("api_op_cost_calc_total_cost|") + file + "|" + step.stream_class;

    proplib::ResetState();
    proplib::SetAnswer("api_op_cost_calc_total_cost", 0);
    // A costing answer of 0 ends the step before the report data is touched, so the costing is the
    // one call recorded.
    EXPECT_EQ(step.process(project_.get(), file.c_str(), nullptr), 0);
    EXPECT_EQ(proplib::CurrentState().calls, std::vector<std::string>{costing});
    EXPECT_TRUE(proplib::CurrentState().report_updates.empty());

    // The answer is the report-data update's.
    proplib::ResetState();
    EXPECT_EQ(step.process(project_.get(), file.c_str(), nullptr), 1);
    proplib::SetAnswer("plsupd_obpls_update", 0);
    EXPECT_EQ(step.process(project_.get(), file.c_str(), nullptr), 0);
    // Both runs are listed, the one answered 1 and the one answered 0, since an update is recorded
    // whatever its answer.
    EXPECT_EQ(proplib::CurrentState().report_updates,
              (std::vector<std::string>{Update(file, step.object), Update(file, step.object)}));
  }
}

TEST_F(ConfigProcessingTest, StepsWithoutTheirArgumentsOrReportFilesCallNothing) {
  // A project whose name does not exist is constructed but not valid, which covers the second half
  // of the project check; nullptr covers the first.
  CplProject missing(1, "NoSuchProject", kScenario, 0, nullptr, nullptr, 0);
  const std::string file = std::string(project_->Path()) + "/RAW";
  for (const StreamStep& step : kStreamSteps) {
    EXPECT_EQ(step.process(nullptr, file.c_str(), nullptr), 0);
    EXPECT_EQ(step.process(&missing, file.c_str(), nullptr), 0);
    EXPECT_EQ(step.process(project_.get(), "", nullptr), 0);
    EXPECT_EQ(step.process(project_.get(), nullptr, nullptr), 0);
  }
  EXPECT_EQ(CplAppTasks::ProcessUtilities(nullptr, file.c_str(), nullptr), 0);
  EXPECT_EQ(CplAppTasks::ProcessUtilities(project_.get(), "", nullptr), 0);
  EXPECT_EQ(CplAppTasks::ProcessStandardBasis(1, "", "STD.STD", 0, 1), 0);
  // Hidden only now, so that the zeros above come from the arguments and those below from the
  // report files.
  HideReportFiles();
  for (const StreamStep& step : kStreamSteps) EXPECT_EQ(step.process(project_.get(), file.c_str(), nullptr), 0);
  EXPECT_EQ(CplAppTasks::ProcessUtilities(project_.get(), file.c_str(), nullptr), 0);
  EXPECT_EQ(CplAppTasks::ProcessStandardBasis(1, file.c_str(), "STD.STD", 0, 1), 0);
  // Holds for the stream steps because they look for the report files before they start the
  // costing.
  EXPECT_TRUE(proplib::CurrentState().calls.empty());
  EXPECT_TRUE(proplib::CurrentState().report_updates.empty());
}

TEST_F(ConfigProcessingTest, UtilitiesAnswerTheLibrarysUtilityProcessingForTheProjectsUserInstance) {
  const std::string file = std::string(project_->Path()) + "/UTILITY";
  // An answer other than 0 or 1 shows that the step passes the library's result on unchanged.
  proplib::SetAnswer("api_util_main_function", 5);
  EXPECT_EQ(CplAppTasks::ProcessUtilities(project_.get(), file.c_str(), nullptr), 5);
  EXPECT_EQ(proplib::CurrentState().calls, std::vector<std::string>{"api_util_main_function|1|" + file});
}

TEST_F(ConfigProcessingTest, StandardBasisClosesTheObjectFileAndUpdatesOnlyWithTheFlag) {
  const std::string file = MakeObjectFile("STDLIB", "Standard Basis Input File", "x");
  // Left open on purpose, so that the step has something to close; with flag 0 closing is all it
  // does.
  ASSERT_TRUE(core::OpenFileForWriting(file).ok());
  EXPECT_EQ(CplAppTasks::ProcessStandardBasis(1, file.c_str(), "STDLIB.STD", 0, 0), 1);
  EXPECT_FALSE(core::IsFileOpen(file));
  EXPECT_TRUE(proplib::CurrentState().report_updates.empty());
  EXPECT_TRUE(proplib::CurrentState().calls.empty());

  // The library's answer does not decide the step's.
  proplib::SetAnswer("plsupd_obpls_update", 0);
  EXPECT_EQ(CplAppTasks::ProcessStandardBasis(1, file.c_str(), "STD.STD", 1, 1), 1);
  EXPECT_EQ(proplib::CurrentState().report_updates,
            std::vector<std::string>{Update(file, "Standard Basis Input File")});
}

TEST_F(ConfigProcessingTest, DesignCriteriaRestartTheLibraryOnTheScenariosDesignFile) {
  // Starts the library for another user on another file, so that "EARLIER" still standing below
  // proves that the early returns come before the library is shut down.
  ASSERT_EQ(pxl_initialize(9, "EARLIER"), 1);
  const std::string file = std::string(project_->Path()) + "/DESIGN";
  // Outside a project the library is left alone.
  EXPECT_EQ(CplAppTasks::ProcessDesignCriteria(3, "", kScenario, file.c_str()), 1);
  EXPECT_EQ(CplAppTasks::ProcessDesignCriteria(3, nullptr, kScenario, file.c_str()), 1);
  // With a project given, an empty object file is a failure, whereas a missing project counts as
  // nothing to do and answers 1.
  EXPECT_EQ(CplAppTasks::ProcessDesignCriteria(3, kProject, kScenario, ""), 0);
  EXPECT_EQ(proplib::CurrentState().design_file, "EARLIER");

  EXPECT_EQ(CplAppTasks::ProcessDesignCriteria(3, kProject, kScenario, file.c_str()), 1);
  const proplib::State state = proplib::CurrentState();
  EXPECT_TRUE(state.design_started);
  EXPECT_EQ(state.design_user, 3u);
  const auto started = fs::ResolveExisting(state.design_file + ".aee");
  ASSERT_TRUE(started.ok()) << state.design_file;
  // Compares resolved paths, because the design file may be spelled differently from the path
  // built here and still be the same file.
  EXPECT_EQ(*started, *fs::ResolveExisting(std::string(project_->Path()) + "/DESIGN.aee"));
}

}  // namespace
}  // namespace pl::costengine
