/*
 * Runs archived scenarios through opening, creating, updating, saving under another name and
 * deleting, on real directory trees. A typical test copies a template project into archive_,
 * drives a CplArchivedScenario, and then checks the return value, the files in archive_ and
 * cache_, the lock file and the current project. The current project, the installation
 * directories, the scenario tasks and the status flag live outside the scenario object. Tests
 * therefore clear or restore them wherever a later step would otherwise see the value left by an
 * earlier one.
 */
#include "project/session/cpl_archived_scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/project_path.h"
#include "platform/fs/files.h"
#include "platform/fs/test_files.h"
#include "platform/fs/tree.h"
#include "platform/process/identity.h"
#include "platform/services/display_mapper.h"
#include "platform/settings/registry.h"
#include "platform/ui/box_recorder.h"
#include "platform/ui/progress.h"
#include "platform/services/version_info.h"
#include "project/api/pl_api.h"
#include "project/core/build_stamps.h"
#include "project/core/object_file_slots.h"
#include "project/session/lock_files.h"
#include "project/session/scenario_names.h"
#include "project/session/scenario_tasks.h"
#include "project/session/session_test_support.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;
using pl::fs::testing::PutFile;

// The bars separate a number, user, computer and path, the order in which FormatLockRecord takes
// them. The tests count on this user and computer not being the ones they run under.
constexpr const char* kForeignLock = "       0|bob|PC9|x";

class ArchivedScenarioTest : public testing::SessionTest {
 protected:
  // An open scenario leaves its display-name map open; it goes before the
  // temporary home does.
  void TearDown() override {
    DisplayMapper::Close();
    SessionTest::TearDown();
  }
  // An archived scenario ready to open: a copy of the inch-pound template project.
  void Archive(const char* project, const char* scenario) {
    const stdfs::path source = InstallDir("TemplateProjectsDir") / "US_IP" / "BaseCase";
    // A fatal assertion in a helper ends only the helper. The test body runs on, so its own
    // assertions must notice that the scenario is missing.
    ASSERT_TRUE(pl::fs::CopyTree(source.string(), (archive_ / project / scenario).string(), archive_.string()).ok());
  }
  stdfs::path LockOf(const stdfs::path& root, const char* project, const char* scenario) const {
    return root / project / scenario / kLockFileName;
  }
  // The build stamped into a scenario's project file "proj".
  static int ProjectStamp(const stdfs::path& scenario_dir) {
    const std::string proj = (scenario_dir / "proj").string();
    // A file the program already has open is read as it is and left open; only a file opened here
    // is closed again below.
    const bool opened = !pl::core::IsFileOpen(proj) && pl::core::OpenFileForReading(proj).ok();
    const Result<int> stamp = pl::core::ReadBuildStamp(proj, pl::core::kProjectFileInformation);
    if (opened) pl::IgnoreFailure(pl::core::CloseFile(proj), "read only");
    // The value -2 means the stamp could not be read. It differs from the 4250 a test writes, so a
    // failed read cannot pass for that stamp.
    return stamp.ok() ? *stamp : -2;
  }
  // No scenario is current, as in a fresh session.
  static void NoCurrentProject() { CplProjectPath::SetProject(nullptr); }
  // Whether a work directory (a set-aside scenario among them) was left in
  // a project's archive directory.
  bool LeftoversIn(const stdfs::path& project_dir) const {
    // Only direct entries are looked at. The iterator throws if the directory does not exist, so
    // the project must still be in the archive.
    for (const auto& entry : stdfs::directory_iterator(project_dir)) {
      if (IsSaveWorkName(entry.path().filename().string())) return true;
    }
    return false;
  }
};

TEST_F(ArchivedScenarioTest, OpenLocksCopiesUnpacksAndMakesTheScenarioCurrent) {
  Archive("P", "S");
  CplArchivedScenario scenario(nullptr, nullptr);
  ASSERT_EQ(scenario.Open_Project(archive_.c_str(), "P", "S"), 1);
  EXPECT_STREQ(scenario.ProjectName(), "P");
  EXPECT_TRUE(HoldsLockFile(LockOf(archive_, "P", "S").string()));
  EXPECT_TRUE(stdfs::exists(cache_ / "P" / "S" / "_$project.aee"));
  // SweepLockFiles runs after a successful open too. It removes the lock from the cache, while
  // ReleaseFoundLock refuses the archive's lock because this process holds it.
  EXPECT_FALSE(stdfs::exists(cache_ / "P" / "S" / kLockFileName));
  EXPECT_STREQ(CplProjectPath::GetProject(), "P");
  EXPECT_STREQ(CplProjectPath::GetScenario(), "S");
}

TEST_F(ArchivedScenarioTest, ScenarioOfTheCurrentProjectIsRefusedAndTheSweepSparesLiveAndForeignLocks) {
  Archive("P", "S");
  Archive("P", "T");
  CplArchivedScenario open(nullptr, nullptr);
  // This makes P the current project. OpenNamed compares project names only, so below P/T is
  // refused just as P/S is.
  ASSERT_EQ(open.Open_Project(archive_.c_str(), "P", "S"), 1);
  const stdfs::path held = LockOf(archive_, "P", "S");
  const stdfs::path foreign = LockOf(archive_, "P", "T");
  PutFile(foreign, kForeignLock);
  // The sweep gets here through the cache's "other.LCK": the base name "other" plus ".lck" gives
  // this path, which IsScenarioLockPath then turns down.
  PutFile(archive_ / "P" / "T" / "other.lck", "not a scenario lock");
  for (const char* scenario : {"S", "T"}) {
    stdfs::create_directories(cache_ / "P" / scenario);
    PutFile(cache_ / "P" / scenario / "project.lck", "copy");
    // The upper-case extension checks that HasLockExtension ignores case. The sweep starts from
    // names found in the cache, so without these copies it would never try the archive's locks.
    PutFile(cache_ / "P" / scenario / "other.LCK", "copy");
  }

  pl::ui::ScopedBoxRecorder boxes;
  for (const char* scenario : {"S", "T"}) {  // the scenario open already, and another one
    CplArchivedScenario again(nullptr, nullptr);
    // Open_Project sweeps whatever OpenNamed answered, so even a refused open clears the cache
    // copies.
    EXPECT_EQ(again.Open_Project(archive_.c_str(), "P", scenario), 0) << scenario;
    EXPECT_FALSE(stdfs::exists(cache_ / "P" / scenario / "project.lck")) << "copies in the cache go";
    EXPECT_FALSE(stdfs::exists(cache_ / "P" / scenario / "other.LCK"));
  }
  // Two refused opens give two boxes, one for each scenario; the sweep itself shows none.
  ASSERT_EQ(boxes.boxes().size(), 2u);
  EXPECT_EQ(boxes.boxes()[0].caption, "STATUS");
  EXPECT_EQ(boxes.boxes()[0].text, "Project is locked");
  EXPECT_TRUE(HoldsLockFile(held.string())) << "this process's own lock is kept";
  EXPECT_EQ(pl::fs::testing::GetFile(foreign), kForeignLock) << "another user's lock is kept";
  EXPECT_TRUE(stdfs::exists(archive_ / "P" / "T" / "other.lck")) << "only scenario locks are ever deleted";
}

TEST_F(ArchivedScenarioTest, TheSweepKeepsAStaleLockOfThisUserFromAnotherComputer) {
  Archive("P", "S");
  const stdfs::path lock = LockOf(archive_, "P", "S");
  // The user matches and the computer does not. Both must match before a found lock is released,
  // so this one has to survive with its text unchanged.
  const std::string record = FormatLockRecord(0, pl::process::CurrentUserName(), "ANOTHER-PC", lock.string());
  PutFile(lock, record);
  // Planted so that the sweep has a lock name to follow. Its removal proves that the archive's
  // lock was considered and kept, not merely passed by.
  PutFile(cache_ / "P" / "S" / "project.lck", "copy");
  pl::ui::ScopedBoxRecorder boxes;
  CplArchivedScenario scenario(nullptr, nullptr);
  EXPECT_EQ(scenario.Open_Project(archive_.c_str(), "P", "S"), 0);
  EXPECT_FALSE(stdfs::exists(cache_ / "P" / "S" / "project.lck")) << "the sweep ran";
  EXPECT_EQ(pl::fs::testing::GetFile(lock), record);
}

TEST_F(ArchivedScenarioTest, FailedOpensLeaveNoLock) {
  Archive("Q", "S");
  // With this file gone the scenario can still be locked and copied, but UnpackInCache answers 0.
  // OpenNamed must then give back the lock it has already taken.
  stdfs::remove(archive_ / "Q" / "S" / "_$project.aee");
  CplArchivedScenario unready(nullptr, nullptr);
  EXPECT_EQ(unready.Open_Project(archive_.c_str(), "Q", "S"), 0) << "not ready to open";
  EXPECT_FALSE(stdfs::exists(LockOf(archive_, "Q", "S")));
  EXPECT_TRUE(stdfs::exists(cache_ / "Q" / "S" / "proj.aee")) << "the cache copy stays";

  struct Case {
    const char* project;
    const char* scenario;
  };
  // In turn: a project that does not exist, a project name that climbs out of the archive, a
  // scenario name that does the same, and no scenario name.
  for (const Case& c : {Case{"Nope", "S"}, Case{"..", "S"}, Case{"Q", "../S"}, Case{"Q", nullptr}}) {
    // OpenNamed makes the project current even when the scenario is not ready, so Q would still be
    // current from the open above. Clearing it keeps the Q cases from being refused for that
    // reason instead of for their scenario names.
    NoCurrentProject();
    CplArchivedScenario scenario(nullptr, nullptr);
    EXPECT_EQ(scenario.Open_Project(archive_.c_str(), c.project, c.scenario), 0) << c.project;
  }
  EXPECT_FALSE(stdfs::exists(LockOf(archive_, "Q", "S")));
  CplArchivedScenario chosen(nullptr, nullptr);
  // An empty project name leads to OpenChosen. When its dialog answers 0, it returns before
  // setting any name or taking a lock.
  EXPECT_EQ(chosen.Open_Project(archive_.c_str(), "", nullptr), 0) << "the dialog was cancelled";
}

TEST_F(ArchivedScenarioTest, NewScenarioComesFromATemplateArchiveOrTheDefaultTemplateProject) {
  Archive("Src", "S");
  ASSERT_EQ(CorePlZip(archive_.c_str(), "Src", "S", 1), 1);
  const stdfs::path by_path = temp_->path() / "mine.pzt";
  // The zip step leaves its archive inside the scenario's own directory, named after the scenario:
  // S.pzp for S.
  stdfs::copy_file(archive_ / "Src" / "S" / "S.pzp", by_path);
  const stdfs::path user_templates = temp_->path() / "user_templates";
  stdfs::create_directories(user_templates / "Templates" / "Tpl");
  // A template given by name is found as Templates/<name>/<name>.pzt below the user templates
  // directory, so "Tpl" leads to this copy.
  stdfs::copy_file(by_path, user_templates / "Templates" / "Tpl" / "Tpl.pzt");
  ASSERT_EQ(PlRegSetInstallDir("UserTemplatesDir", user_templates.c_str()), 1);

  struct Case {
    const char* project;
    std::string template_name;
  };
  // A full path, a bare name, a name that matches nothing, and no name. The unknown name is not an
  // error: it must answer 1 like the others. Each case has its own project, so none meets a
  // scenario made before it.
  const Case cases[] = {{"ByPath", by_path.string()}, {"ByName", "Tpl"}, {"Missing", "NoSuchTemplate"}, {"Default", ""}};
  const std::string location = archive_.string() + "/";  // a trailing separator changes nothing
  for (const Case& c : cases) {
    CplArchivedScenario scenario(nullptr, nullptr);
    ASSERT_EQ(scenario.New_Project(location.c_str(), c.project, "BaseCase", 0, 0, c.template_name.c_str(), nullptr, 0),
              1)
        << c.project;
    // The updater saves the new scenario; the installation archives trees.
    EXPECT_FALSE(stdfs::exists(archive_ / c.project / "BaseCase" / "BaseCase.pzp")) << c.project;
    EXPECT_TRUE(stdfs::exists(archive_ / c.project / "BaseCase" / "proj.aee")) << c.project;
    EXPECT_TRUE(stdfs::exists(cache_ / c.project / "BaseCase" / "_$project.aee")) << c.project;
    EXPECT_TRUE(HoldsLockFile(LockOf(archive_, c.project, "BaseCase").string())) << c.project;
    EXPECT_EQ(ProjectStamp(cache_ / c.project / "BaseCase"), kProgramBuildNumber)
        << c.project << ": the updater brings the template's project to this build";
  }

  CplArchivedScenario refused(nullptr, nullptr);
  // A template name that climbs out of the templates directory is refused outright, unlike an
  // unknown one, which still gives a scenario.
  EXPECT_EQ(refused.New_Project(archive_.c_str(), "Bad", "BaseCase", 0, 0, "../Tpl", nullptr, 0), 0);
  EXPECT_EQ(refused.New_Project(archive_.c_str(), "NoUnits", "BaseCase", 2, 0, "", nullptr, 0), 0)
      << "no default template project for another unit system";
  EXPECT_FALSE(stdfs::exists(archive_ / "Bad"));
  // Checked at the scenario level only, so a project directory left behind would pass here, while
  // for "Bad" not even that may exist.
  EXPECT_FALSE(stdfs::exists(archive_ / "NoUnits" / "BaseCase"));
}

// A scenario made from a template archive takes the unit system its
// "projinfo" names, as the template projects write it.
TEST_F(ArchivedScenarioTest, AScenarioFromATemplateArchiveHasTheTemplatesUnits) {
  // Static, so that the lambda below can write to it without a capture.
  static int seen_metric;
  // The tasks are shared by the whole process. The earlier set is put back at the end, or later
  // tests would run this hook as well.
  const ScenarioTasks before = GetScenarioTasks();
  ScenarioTasks tasks;
  // RunUpdater calls this hook for a new project with the unit flag it was given, which makes the
  // flag visible to the test.
  tasks.add_main_area_links = [](CplProject&, int& metric) {
    seen_metric = metric;
    return 1;
  };
  SetScenarioTasks(tasks);
  struct Case {
    const char* system;
    int metric;
  };
  // New_Project is called with the same arguments for units both times, 0 and 0. A 1 seen for
  // US_Metric can therefore only have come from the template archive.
  for (const Case& c : {Case{"US_IP", 0}, Case{"US_Metric", 1}}) {
    const stdfs::path source = InstallDir("TemplateProjectsDir") / c.system / "BaseCase";
    ASSERT_TRUE(pl::fs::CopyTree(source.string(), (archive_ / c.system / "S").string(), archive_.string()).ok());
    ASSERT_EQ(CorePlZip(archive_.c_str(), c.system, "S", 1), 1);
    const stdfs::path archive = temp_->path() / (std::string(c.system) + ".pzt");
    stdfs::copy_file(archive_ / c.system / "S" / "S.pzp", archive);
    // Neither expected value is -1, so a hook that was not called fails the check instead of
    // passing on the previous round's value.
    seen_metric = -1;
    const std::string project = std::string("New") + c.system;
    CplArchivedScenario scenario(nullptr, nullptr);
    ASSERT_EQ(scenario.New_Project(archive_.c_str(), project.c_str(), "BaseCase", 0, 0, archive.c_str(), nullptr, 0),
              1)
        << c.system;
    EXPECT_EQ(seen_metric, c.metric) << c.system;
  }
  SetScenarioTasks(before);
}

TEST_F(ArchivedScenarioTest, TheUpdaterAnswersTheUpgradeOfTheScenario) {
  Archive("P", "S");
  CplArchivedScenario scenario(nullptr, nullptr);
  ASSERT_EQ(scenario.Open_Project(archive_.c_str(), "P", "S"), 1);
  const std::string proj = (cache_ / "P" / "S" / "proj").string();
  // For a valid project RunUpdater returns the answer of UpdateProjectToCurVer; the report copies
  // and configuration commits do not change it.
  EXPECT_EQ(scenario.RunUpdater(0, 0), 1);
  EXPECT_EQ(ProjectStamp(cache_ / "P" / "S"), kProgramBuildNumber);

  // Without the update information an older project is not brought up.
  ASSERT_TRUE(pl::core::OpenFileForWriting(proj).ok());
  // Writes an older build over the current stamp, so that the next run has an upgrade to do.
  ASSERT_TRUE(pl::core::PutText(proj, pl::core::kProjectFileInformation, pl::core::kBuildStampSlot, "4250").ok());
  ASSERT_TRUE(pl::core::SaveAndCloseFile(proj).ok());
  // Pointing the source directory at a path that does not exist takes the update information away.
  ASSERT_EQ(PlRegSetInstallDir("SourceDir", (temp_->path() / "nowhere").c_str()), 1);
  EXPECT_EQ(scenario.RunUpdater(0, 0), 0);
  // The stamp still reads 4250, so a failed upgrade does not mark the project as current.
  EXPECT_EQ(ProjectStamp(cache_ / "P" / "S"), 4250);
}

TEST_F(ArchivedScenarioTest, OverwriteReplacesOnlyThatScenarioAndOnlyOnceTheNewOneOpened) {
  Archive("P", "S");
  Archive("P", "Keep");
  // A marker that no template contains: while it is there the old tree is in place, and once it is
  // gone the tree was replaced.
  PutFile(archive_ / "P" / "S" / "old.dat", "old");
  const stdfs::path broken = temp_->path() / "broken.pzt";
  PutFile(broken, "not a zip file");

  pl::ui::ScopedBoxRecorder boxes;
  CplArchivedScenario scenario(nullptr, nullptr);
  // The last argument is the overwrite choice. With 0 an existing scenario is refused with a
  // message box; with 1, as below, it may be replaced.
  EXPECT_EQ(scenario.New_Project(archive_.c_str(), "P", "S", 0, 0, "", nullptr, 0), 0);
  ASSERT_EQ(boxes.boxes().size(), 1u);
  EXPECT_EQ(boxes.boxes()[0].text, "Project exists.Please choose another project");

  EXPECT_EQ(scenario.New_Project(archive_.c_str(), "P", "S", 0, 0, broken.c_str(), nullptr, 1), 0);
  EXPECT_EQ(pl::fs::testing::GetFile(archive_ / "P" / "S" / "old.dat"), "old") << "a failed new one keeps the old";
  EXPECT_FALSE(stdfs::exists(archive_ / "P" / "S" / "S.pzp"));
  // The old scenario is set aside while the new one is made, so a failure must also clear away the
  // work directory.
  EXPECT_FALSE(LeftoversIn(archive_ / "P"));

  NoCurrentProject();
  ASSERT_EQ(scenario.New_Project(archive_.c_str(), "P", "S", 0, 0, "", nullptr, 1), 1);
  EXPECT_FALSE(stdfs::exists(archive_ / "P" / "S" / "old.dat"));
  EXPECT_TRUE(stdfs::exists(archive_ / "P" / "Keep" / "proj.aee")) << "the project's other scenarios stay";
  EXPECT_FALSE(LeftoversIn(archive_ / "P"));

  // With no project current, the lock still held from the creation above is what stands in the way
  // of a second overwrite.
  NoCurrentProject();
  EXPECT_EQ(scenario.New_Project(archive_.c_str(), "P", "S", 0, 0, "", nullptr, 1), 0) << "it is open here";
  EXPECT_TRUE(HoldsLockFile(LockOf(archive_, "P", "S").string()));
  PutFile(LockOf(archive_, "P", "Keep"), kForeignLock);
  EXPECT_EQ(scenario.New_Project(archive_.c_str(), "P", "Keep", 0, 0, "", nullptr, 1), 0) << "another user's lock";
  EXPECT_TRUE(stdfs::exists(archive_ / "P" / "Keep" / "proj.aee"));
}

TEST_F(ArchivedScenarioTest, SaveAsMovesLockCacheCopyAndTheInstallationsArchive) {
  Archive("P", "S");
  CplArchivedScenario scenario(nullptr, nullptr);
  ASSERT_EQ(scenario.Open_Project(archive_.c_str(), "P", "S"), 1);
  const stdfs::path elsewhere = temp_->path() / "elsewhere";
  stdfs::create_directories(elsewhere);

  // The name check comes before any file is closed or any setting changed, so this refusal has
  // nothing to undo.
  EXPECT_EQ(scenario.SaveAs_Api(0, elsewhere.c_str(), "..", "T"), 0);
  EXPECT_STREQ(scenario.ProjectName(), "P");
  {  // a target locked by someone else: the scenario stays where and what it was
    pl::ui::ScopedBoxRecorder boxes;
    PutFile(LockOf(elsewhere, "Taken", "T"), kForeignLock);
    // SaveAs_Api switches the location, the names and the installation's archive directory before
    // it tries to archive. When the answer is 0 and the new lock is not held, it must put each of
    // them back, which the checks below go through.
    EXPECT_EQ(scenario.SaveAs_Api(0, elsewhere.c_str(), "Taken", "T"), 0);
    EXPECT_STREQ(scenario.ProjectName(), "P");
    EXPECT_STREQ(CplProjectPath::GetProject(), "P");
    EXPECT_EQ(stdfs::path(CplProjectPath::GetArchiveLocation()), archive_);
    EXPECT_EQ(InstallDir(PlRegGetProjectArchiveDir()), archive_);
    EXPECT_TRUE(HoldsLockFile(LockOf(archive_, "P", "S").string()));
    // The old cache copy is removed only after that point, so a failed save still has its working
    // files.
    EXPECT_TRUE(stdfs::exists(cache_ / "P" / "S" / "proj.aee"));
  }

  ASSERT_EQ(scenario.SaveAs_Api(0, elsewhere.c_str(), "Q", "T"), 1);
  EXPECT_STREQ(scenario.ProjectName(), "Q");
  EXPECT_STREQ(scenario.ScenarioName(), "T");
  EXPECT_TRUE(stdfs::exists(elsewhere / "Q" / "T" / "proj.aee"));
  EXPECT_TRUE(HoldsLockFile(LockOf(elsewhere, "Q", "T").string()));
  EXPECT_FALSE(stdfs::exists(LockOf(archive_, "P", "S")));
  EXPECT_TRUE(stdfs::exists(cache_ / "Q" / "T" / "proj.aee"));
  // P held only S in the cache, so deleting the old copy takes the project directory with it.
  EXPECT_FALSE(stdfs::exists(cache_ / "P")) << "no empty project is left in the cache";
  const stdfs::path fresh = temp_->path() / "fresh";
  stdfs::create_directories(fresh);
  // The expected mode is taken from a directory made just now, because it depends on the umask of
  // the process running the test.
  EXPECT_EQ(stdfs::status(cache_ / "Q" / "T").permissions(), stdfs::status(fresh).permissions())
      << "the new cache copy has the mode of any new directory";
  EXPECT_EQ(stdfs::path(CplProjectPath::GetArchiveLocation()), elsewhere);
  EXPECT_STREQ(CplProjectPath::GetProject(), "Q");
  EXPECT_EQ(InstallDir(PlRegGetProjectArchiveDir()), elsewhere) << "the installation's archive moves too";
}

TEST_F(ArchivedScenarioTest, PathExistsAndDeleteStayInsideTheArchive) {
  Archive("P", "S");
  Archive("P", "Foreign");
  PutFile(LockOf(archive_, "P", "Foreign"), kForeignLock);
  CplString path;
  CplArchivedScenario scenario("P", "S");
  ASSERT_EQ(scenario.GetPath(path), 1);
  EXPECT_EQ(stdfs::path(path.str()), archive_ / "P" / "S");
  // The four answers are checked as one sum, which is 0 when each call answers 0.
  EXPECT_EQ(scenario.Lock(1) + scenario.UnLock() + scenario.IsLocked() + scenario.IsReadLocked(), 0);
  EXPECT_EQ(scenario.Delete(), 1);
  EXPECT_EQ(scenario.Exists(), 0);
  // P stays because it still contains the scenario Foreign.
  EXPECT_TRUE(stdfs::exists(archive_ / "P"));

  CplArchivedScenario locked("P", "Foreign");
  EXPECT_EQ(locked.Delete(), 0) << "another user's lock";
  // A name that climbs out, an empty one, and one with a separator inside. Each must fail in
  // GetPath and in Delete, and the last check shows that Foreign was not reached through them.
  for (const char* project : {"..", "", "P/Foreign"}) {
    CplArchivedScenario bad(project, "Foreign");
    EXPECT_EQ(bad.GetPath(path), 0) << project;
    EXPECT_EQ(bad.Delete(), 0) << project;
  }
  EXPECT_TRUE(stdfs::exists(archive_ / "P" / "Foreign" / "proj.aee"));
}

TEST_F(ArchivedScenarioTest, TemplatesStatusAndSharedSimulatorSettings) {
  CStrList templates;
  CplArchivedScenario scenario("P", "S");
  EXPECT_EQ(scenario.Get_Templates(&templates), 1);
  // The directory is simply put in front of each entry, so with none set the entries begin with
  // the backslash. With "/sim" the first becomes "/sim\OVRSim_IP\BaseCase", the backslash being
  // kept.
  EXPECT_EQ(templates.GetTextList('|'), "\\OVRSim_IP\\BaseCase|\\OVRSim_Metric\\BaseCase") << "no directory set";
  ASSERT_EQ(PlRegSetInstallDir("OVRSimTemplatesDir", "/sim"), 1);
  CStrList set;
  scenario.Get_Templates(&set);
  EXPECT_EQ(set.GetTextList('|'), "/sim\\OVRSim_IP\\BaseCase|/sim\\OVRSim_Metric\\BaseCase");

  const int status_before = status_get_flag();
  status_set(5);
  // Setting the flag keeps the previous value in the object: the shared flag goes from 5 to 7,
  // GetStatusFlag answers 5 and status_get_flag answers 7.
  scenario.SetStatusFlag(7);
  EXPECT_EQ(scenario.GetStatusFlag(), 5);
  EXPECT_EQ(status_get_flag(), 7);
  status_set(status_before);

  const CplArchivedScenario copy = scenario;
  scenario.SetSimulator(PL_SIMULATOR_B);
  scenario.SetReloadParam(1);
  // Both values are read through the class, not an object, because every scenario shares them.
  EXPECT_EQ(CplArchivedScenario::Simulator(), PL_SIMULATOR_B);
  EXPECT_EQ(CplArchivedScenario::GetReloadParam(), 1);
  EXPECT_STREQ(copy.ProjectName(), "P");
  // Being shared, the two settings would outlast this object, so they are set back for the tests
  // that follow.
  scenario.SetSimulator(PL_SIMULATOR_NONE);
  scenario.SetReloadParam(0);
}

}  // namespace
}  // namespace pl::session
