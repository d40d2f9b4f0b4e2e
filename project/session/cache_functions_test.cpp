// The cache, archive and project-list functions on a small cache and archive
// laid out by each test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/base/project_path.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/rename.h"
#include "platform/fs/test_child.h"
#include "platform/fs/test_files.h"
#include "platform/fs/tree.h"
#include "platform/objstore/test_hooks.h"
#include "platform/process/identity.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/ui/box_recorder.h"
#include "project/api/pl_api.h"
#include "project/core/project_dirs.h"
#include "project/core/scenario_write_guard.h"
#include "project/session/cpl_archived_project.h"
#include "project/session/free_space.h"
#include "project/session/lock_files.h"
#include "project/session/project_functions.h"
#include "project/session/scenario_lock.h"
#include "project/session/session_test_support.h"
#include "project/session/staged_scenario.h"
#include "project/session/tree_save.h"

namespace pl::session {
namespace {

namespace stdfs = std::filesystem;
using pl::fs::testing::GetFile;
using pl::fs::testing::PutFile;
using pl::process::ComputerName;
using pl::process::CurrentUserName;
using testing::WaitingChild;

// Every file under `dir` by its path below it, with its content.
std::map<std::string, std::string> FilesUnder(const stdfs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : stdfs::recursive_directory_iterator(dir)) {
    // Directories are not entered in the map, so two trees that differ just by an empty directory
    // compare equal. Tests that care about leftover directories check EntriesOf as well. The
    // iterator throws when `dir` is missing, so callers test for that first where it can happen.
    if (entry.is_regular_file()) files[stdfs::relative(entry.path(), dir).string()] = GetFile(entry.path());
  }
  return files;
}

std::vector<std::string> EntriesOf(const stdfs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : stdfs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  // The iterator gives entries in no set order. Sorting lets a test compare the names with a
  // written list.
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test an empty cache, archive and local cache directory under the test's home, and
// records message boxes instead of showing them. Locks that the test process takes are listed in
// held_, and TearDown releases them. A test that has closed or unlocked its scenario itself clears
// the list.
class CacheFunctionsTest : public pl::project::testing::HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    cache_ = MakeInstallDir("ProjectsDir", "projects");
    archive_ = MakeInstallDir(PlRegGetProjectArchiveDir(), "archive");
    MakeInstallDir("LocalCacheDir", "local");
    // Set again for every test, since some tests point the location elsewhere or clear it.
    CplProjectPath::SetArchiveLocation(archive_.c_str());
  }
  void TearDown() override {
    // Runs before the base fixture's teardown, and also after a failed ASSERT has left a test
    // early, so that no lock of this process is carried into the next test.
    for (const std::string& lock : held_) IgnoreFailure(ReleaseLockFile(lock), "a test that released it already");
    HomeTest::TearDown();
  }

  // A lock file of another user, as a stale lock left by someone else.
  void PutForeignLock(const stdfs::path& scenario_dir) {
    const stdfs::path lock = scenario_dir / kLockFileName;
    // The user and the computer both differ from this session's, so the lock cannot count as one
    // this user left here. The file is simply written, and no process holds it.
    PutFile(lock, FormatLockRecord(0, "someone-else", "PC7", lock.string()));
  }
  // Locks the scenario for this process and answers the path of its lock file. The path is formed
  // from the archive location in force at the time of the call, so a test that moves the archive
  // has to do so first.
  std::string TakeLock(const char* project, const char* scenario) {
    const auto lock = ScenarioLockPath(project, scenario, nullptr);
    EXPECT_TRUE(lock.ok());
    EXPECT_EQ(LockScenario(project, scenario, 0), 1);
    held_.push_back(*lock);
    return *lock;
  }

  pl::ui::ScopedBoxRecorder boxes_;
  stdfs::path cache_;
  stdfs::path archive_;
  std::vector<std::string> held_;
};

TEST_F(CacheFunctionsTest, CacheDeleteRemovesTheScenarioAndAnEmptyProject) {
  // The project directory goes along with its last scenario and stays while a sibling is left. The
  // two rows with ".." would both resolve to the cache root: P/.. from inside it, and ../projects
  // by its own name. They must be refused with nothing deleted.
  const struct {
    std::vector<const char*> cached;
    const char* project;
    const char* scenario;
    int result;
    bool project_left;
  } cases[] = {
      {{"P/S1"}, "P", "S1", 1, false},
      {{"P/S1", "P/S2"}, "P", "S1", 1, true},
      {{"P/S1"}, "P", "S9", 0, true},
      {{"P/S1"}, "P", "..", 0, true},
      {{"P/S1"}, "..", "projects", 0, true},
      {{"P/S1"}, "", "S1", 0, true},
  };
  for (const auto& c : cases) {
    // Laid out afresh for each row, since the rows that succeed delete part of the cache.
    stdfs::remove_all(cache_);
    for (const char* scenario : c.cached) PutFile(cache_ / scenario / "proj");
    EXPECT_EQ(plCacheDeleteProject(c.project, c.scenario), c.result) << c.project << "/" << c.scenario;
    EXPECT_EQ(stdfs::exists(cache_ / "P"), c.project_left) << c.project << "/" << c.scenario;
    EXPECT_TRUE(stdfs::exists(cache_)) << "the cache root itself stays";
  }
}

TEST_F(CacheFunctionsTest, CacheDeleteWithoutScenarioTakesTheCurrentOne) {
  PutFile(cache_ / "P" / "S1" / "proj");
  PutFile(cache_ / "P" / "S2" / "proj");
  // With a current scenario set, a delete that names just the project takes that scenario, so S1
  // survives. Once the current scenario is cleared below, the same kind of call takes the whole
  // project.
  CplProjectPath::SetScenario("S2");
  EXPECT_EQ(plDeleteProject("P"), 1);
  EXPECT_TRUE(stdfs::exists(cache_ / "P" / "S1"));
  EXPECT_FALSE(stdfs::exists(cache_ / "P" / "S2"));
  CplProjectPath::SetScenario(nullptr);
  EXPECT_EQ(plDeleteCache("P"), 1);
  EXPECT_FALSE(stdfs::exists(cache_ / "P"));
}

TEST_F(CacheFunctionsTest, CacheDeleteKeepsTheCopyThatAnotherRunningSessionHoldsLocked) {
  PutFile(cache_ / "P" / "S" / "proj");
  PutFile(cache_ / "P" / "Mine" / "proj");
  // The lock has to be held by another process. DeleteCachedScenario passes over locks that its
  // own process holds, so a lock taken here would not protect the copy.
  WaitingChild session([] { return LockScenario("P", "S", 0); });
  ASSERT_EQ(session.answer(), 1);
  TakeLock("P", "Mine");

  EXPECT_EQ(plCacheDeleteProject("P", "S"), 0);
  // TakeLock has just locked Mine, and locking can make a scenario the current one. Cleared, the
  // next call means the whole project, where the other session's lock on S also saves Mine.
  CplProjectPath::SetScenario(nullptr);
  EXPECT_EQ(plDeleteCache("P"), 0) << "the whole project holds it too";
  EXPECT_TRUE(stdfs::exists(cache_ / "P" / "S" / "proj"));
  EXPECT_EQ(plCacheDeleteProject("P", "Mine"), 1) << "this session's own lock does not keep it";
  EXPECT_FALSE(stdfs::exists(cache_ / "P" / "Mine"));

  // The ended session leaves its lock file and its record behind. A delete asks whether a running
  // process still holds the lock, so these remains no longer keep the copy.
  session.End(true);
  EXPECT_EQ(plCacheDeleteProject("P", "S"), 1) << "the session is gone";
  EXPECT_FALSE(stdfs::exists(cache_ / "P"));
}

// A checkout records its lock only once its copy is whole: until then the
// lock its running process holds keeps the copy from a purge and from a
// delete that keeps others' work. A checkout whose process is gone (killed
// before its record) keeps nothing.
TEST_F(CacheFunctionsTest, ACheckoutUnderWayIsKeptByTheLockItHolds) {
  // Each way of removal is tried against a running checkout and against a killed one. The purge
  // and the deletes choose what goes by different rules, but both ask CheckoutUnderWay.
  const struct {
    const char* removal;
    std::function<int()> remove;
  } removals[] = {
      {"a purge", [] { return plCachePurgeProjects(); }},
      {"a delete of the scenario", [] { return plCacheDeleteProject("P", "S"); }},
      {"a delete of the project",
       [] {
         // Without a current scenario the null name below means the whole project, which must then
         // be refused for the one scenario being checked out.
         CplProjectPath::SetScenario(nullptr);
         return plCacheDeleteProject("P", nullptr);
       }},
  };
  for (const auto& r : removals) {
    for (const bool running : {true, false}) {
      SCOPED_TRACE(std::string(r.removal) + (running ? ", the checkout running" : ", the checkout killed"));
      PutFile(cache_ / "P" / "S" / "proj");
      // TakeScenarioLock takes the lock without the session record that LockScenario adds. That is
      // the state of a checkout still copying, so the held lock file is the one sign of it.
      WaitingChild checkout([] { return TakeScenarioLock("P", "S", 0); });
      ASSERT_EQ(checkout.answer(), 1);
      if (!running) checkout.End(true);
      // The answer is not checked, because it differs between the ways: a purge that keeps a
      // scenario still succeeds, while a delete that is refused answers 0. What counts is whether
      // the copy is there.
      r.remove();
      EXPECT_EQ(stdfs::exists(cache_ / "P" / "S" / "proj"), running);
      checkout.End(true);
      const auto lock = ScenarioLockPath("P", "S", nullptr);
      ASSERT_TRUE(lock.ok());
      // The killed child cannot remove its lock file. It is released here, so that the next round
      // can take the same lock.
      EXPECT_TRUE(ReleaseLockFile(*lock).ok());
      stdfs::remove_all(cache_ / "P");
    }
  }
}

// The scenario locked last, by a checkout or by the lock alone, is the
// current one: a delete of its project without a scenario takes only it.
TEST_F(CacheFunctionsTest, TheScenarioLockedLastIsTheOneADeleteOfItsProjectTakes) {
  // The two ways of locking are compared: a checkout, which also copies the scenario into the
  // cache, and the lock alone, for which the cached copy laid out below is enough.
  const struct {
    const char* how;
    std::function<int(const char*)> lock;
  } lockers[] = {
      {"checkout", [](const char* scenario) { return plCacheCreateProject("P1", scenario, 0, 0); }},
      {"lock", [](const char* scenario) { return ovrlock_lock_project("P1", scenario, 0, 0); }},
  };
  for (const auto& locker : lockers) {
    SCOPED_TRACE(locker.how);
    CplProjectPath::SetScenario(nullptr);
    for (const char* scenario : {"BaseCase", "Other"}) {
      PutFile(archive_ / "P1" / scenario / "proj", scenario);
      PutFile(cache_ / "P1" / scenario / "proj", scenario);
      ASSERT_EQ(locker.lock(scenario), 1) << scenario;
    }
    // Both locks belong to this process, so neither keeps its copy. BaseCase survives because
    // Other was locked last and is the current scenario.
    EXPECT_EQ(plDeleteCache("P1"), 1);
    EXPECT_EQ(EntriesOf(cache_ / "P1"), std::vector<std::string>{"BaseCase"});
    // Other is still locked although its cached copy is gone: deleting a copy does not release the
    // lock in the archive.
    for (const char* scenario : {"BaseCase", "Other"}) EXPECT_EQ(UnlockScenario("P1", scenario, nullptr), 1);
    stdfs::remove_all(cache_ / "P1");
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(CacheFunctionsTest, PurgeWithAnUnreadableSessionFileDeletesNothingAndSaysSo) {
  PutFile(cache_ / "P" / "S" / "proj");
  PutFile(cache_ / "stray.txt");
  // A directory in the session file's place cannot be read as a file whatever rights the test runs
  // with, which taking away permission bits would not ensure.
  stdfs::create_directories(cache_ / kSessionFileName);
  EXPECT_EQ(plCachePurgeProjects(), 0);
  EXPECT_TRUE(stdfs::exists(cache_ / "P" / "S" / "proj"));
  // The purge reads the records before its loop, so even a loose file, which no lock could
  // protect, stays when they cannot be read.
  EXPECT_TRUE(stdfs::exists(cache_ / "stray.txt"));
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "Project Cache Error");
  EXPECT_NE(boxes_.boxes()[0].text.find(kSessionFileName), std::string::npos) << boxes_.boxes()[0].text;
}

TEST_F(CacheFunctionsTest, PurgeKeepsLockedScenariosAndTheSessionFile) {
  PutFile(cache_ / "P" / "Locked" / "proj");
  PutFile(cache_ / "P" / "Free" / "proj");
  PutFile(cache_ / "Q" / "Base" / "proj");
  PutFile(cache_ / "stray.txt");
  TakeLock("P", "Locked");
  // Kept to show below that the purge leaves the record of the held lock exactly as it was.
  const std::string session = GetFile(cache_ / kSessionFileName);
  ASSERT_FALSE(session.empty());

  EXPECT_EQ(plCachePurgeProjects(), 1);
  EXPECT_TRUE(stdfs::exists(cache_ / "P" / "Locked" / "proj"));
  EXPECT_FALSE(stdfs::exists(cache_ / "P" / "Free"));
  EXPECT_FALSE(stdfs::exists(cache_ / "Q"));
  EXPECT_FALSE(stdfs::exists(cache_ / "stray.txt"));
  EXPECT_EQ(GetFile(cache_ / kSessionFileName), session);
  EXPECT_TRUE(stdfs::exists(cache_ / kSessionGuardFileName)) << "the session file's guard stays with it";

  EXPECT_EQ(UnlockScenario("P", "Locked", nullptr), 1);
  held_.clear();
  // With the lock released nothing is recorded any more. The second purge leaves the root itself
  // and nothing in it, neither the session file nor its guard.
  EXPECT_EQ(plCachePurgeProjects(), 1);
  EXPECT_TRUE(stdfs::is_directory(cache_));
  EXPECT_TRUE(stdfs::is_empty(cache_));
}

TEST_F(CacheFunctionsTest, PurgeReadsEachRecordsScenarioWhateverItsNamesHold) {
  // Records as an older build wrote them, of names that hold '|' in the
  // project or in the location.
  PutFile(cache_ / "x|P" / "S" / "proj");
  // P/S is a decoy. If the record's path were cut at its '|', "x|P/S" would read as P/S: the purge
  // would keep this copy and delete the one that is recorded.
  PutFile(cache_ / "P" / "S" / "proj");
  PutFile(cache_ / "Q" / "T" / "proj");
  PutFile(cache_ / "T" / "proj");
  std::string records;
  for (const stdfs::path& lock : {dir_ / "arch" / "x|P" / "S" / kLockFileName, dir_ / "ar|ch" / "Q" / "T" / kLockFileName}) {
    // No process holds these lock files. The purge keeps a scenario because it is recorded,
    // whether or not the lock is live, unlike a delete, which asks for a running holder.
    PutFile(lock, FormatLockRecord(0, "ann", "PC7", lock.string()));
    records += GetFile(lock) + "\n";
  }
  PutFile(cache_ / kSessionFileName, records);
  EXPECT_EQ(plCachePurgeProjects(), 1);
  EXPECT_TRUE(stdfs::exists(cache_ / "x|P" / "S" / "proj"));
  EXPECT_TRUE(stdfs::exists(cache_ / "Q" / "T" / "proj"));
  EXPECT_FALSE(stdfs::exists(cache_ / "P"));
  EXPECT_FALSE(stdfs::exists(cache_ / "T"));
}

TEST_F(CacheFunctionsTest, PurgeDoesNotWaitOnASessionFileThatIsNotAFile) {
  PutFile(cache_ / "P" / "S" / "proj");
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here. The purge
  // therefore runs in a child with a time limit, so that a hang ends as a failure instead of
  // stopping the whole test run.
  ASSERT_EQ(::mkfifo((cache_ / kSessionFileName).c_str(), 0644), 0);
  EXPECT_EQ(pl::fs::testing::RunInChildWithin(std::chrono::seconds(5), [] { return plCachePurgeProjects(); }), 0);
  EXPECT_TRUE(stdfs::exists(cache_ / "P" / "S" / "proj"));
}

TEST_F(CacheFunctionsTest, PurgeFailsWhenItCannotLeaveForTheLocalCacheOrRemakeTheRoot) {
  PutFile(dir_ / "plain");
  PutFile(cache_ / "P" / "S" / "proj");
  // The purge has to step into the local cache directory before it deletes, as the current
  // directory may lie in a tree that goes. A plain file cannot be entered, so the purge stops
  // before it touches anything.
  ASSERT_EQ(PlRegSetInstallDir("LocalCacheDir", (dir_ / "plain").c_str()), 1);
  EXPECT_EQ(plCachePurgeProjects(), 0) << "the local cache is a file";
  EXPECT_TRUE(stdfs::exists(cache_ / "P" / "S" / "proj")) << "nothing is deleted from where it could not step out";

  ASSERT_EQ(PlRegSetInstallDir("LocalCacheDir", (dir_ / "local").c_str()), 1);
  // Now the step out succeeds, but the cache root is a plain file. Listing it fails, and so does
  // making it as a directory, which gives the 0.
  ASSERT_EQ(PlRegSetInstallDir("ProjectsDir", (dir_ / "plain").c_str()), 1);
  EXPECT_EQ(plCachePurgeProjects(), 0) << "a file stands where the cache root is made again";
}

TEST_F(CacheFunctionsTest, NameListsGiveTheDirectoriesOfEachRoot) {
  PutFile(cache_ / "Beta" / "Base" / "proj");
  PutFile(cache_ / "Alpha" / "Base" / "proj");
  PutFile(cache_ / kSessionFileName);
  PutFile(archive_ / "Gamma" / "Base" / "proj");

  CStrList names;
  // The name functions replace what the list holds, so "old" has to be gone. GetScenarios of an
  // archived project, tested further down, appends instead.
  names.Append("old");
  ASSERT_EQ(plGetProjectNames(&names), 1);
  EXPECT_EQ(names.Texts(), (std::vector<std::string>{"Alpha", "Beta"}));
  ASSERT_EQ(plCacheGetProjectNames(&names), 1);
  EXPECT_EQ(names.Texts(), (std::vector<std::string>{"Alpha", "Beta"}));
  ASSERT_EQ(plArchiveGetProjectNames(&names), 1);
  EXPECT_EQ(names.Texts(), std::vector<std::string>{"Gamma"});
  EXPECT_EQ(plGetProjectNames(nullptr), 0);

  // "Alpha\nBeta" is 10 characters and needs 11 bytes with its terminator. With 10 bytes the call
  // answers 0 and gives the whole names that fit, here "Alpha". With 5 bytes not even "Alpha",
  // which needs 6, fits, and the text is empty.
  const struct {
    unsigned int size;
    int result;
    const char* text;
  } buffers[] = {{64, 1, "Alpha\nBeta"}, {11, 1, "Alpha\nBeta"}, {10, 0, "Alpha"}, {5, 0, ""}, {1, 0, ""}};
  for (const auto& b : buffers) {
    char text[64];
    // Filled with 'x', so that the comparison holds only if the call itself ends the text, in the
    // empty cases too.
    std::fill(std::begin(text), std::end(text), 'x');
    EXPECT_EQ(plGetProjectNamesText(text, b.size), b.result) << b.size;
    EXPECT_STREQ(text, b.text) << b.size;
  }
  char text[64];
  EXPECT_EQ(plArchiveGetProjectNamesText(text, sizeof text), 1);
  EXPECT_STREQ(text, "Gamma");
}

TEST_F(CacheFunctionsTest, ArchiveCopyLeavesTheLockBehindAndRespectsOthersLocks) {
  PutFile(archive_ / "P" / "S" / "proj", "data");
  PutFile(archive_ / "P" / "S" / "sub" / "x.dat", "sub");
  // The source is locked by this process. That does not stop the copy, and the lock file must not
  // travel with it, or the target would look locked as soon as it was made.
  TakeLock("P", "S");

  ASSERT_EQ(plArchiveCopyProject("P", "S", "Q", "T"), 1);
  EXPECT_EQ(GetFile(archive_ / "Q" / "T" / "proj"), "data");
  EXPECT_EQ(GetFile(archive_ / "Q" / "T" / "sub" / "x.dat"), "sub");
  EXPECT_FALSE(stdfs::exists(archive_ / "Q" / "T" / kLockFileName));
  // One entry, T itself, shows that the directory used for staging the copy is gone.
  EXPECT_EQ(std::vector<stdfs::path>(stdfs::directory_iterator(archive_ / "Q"), {}).size(), 1u)
      << "no staging directory is left";

  PutForeignLock(archive_ / "Q" / "U");
  // In order: a target locked by someone else, a missing source, and then names that are not
  // usable. "../../x" below archive/Q would land in the test directory beside the archive, which
  // the last check looks for.
  const struct {
    const char* source_project;
    const char* source_scenario;
    const char* target_project;
    const char* target_scenario;
  } refused[] = {{"P", "S", "Q", "U"}, {"P", "None", "Q", "V"}, {"P", "S", "..", "V"},
                 {"P", "S", "Q", "../../x"}, {"P", "S", "Q", ""}, {"..", "P", "Q", "V"}};
  for (const auto& r : refused) {
    EXPECT_EQ(plArchiveCopyProject(r.source_project, r.source_scenario, r.target_project, r.target_scenario), 0)
        << r.target_project << "/" << r.target_scenario;
  }
  EXPECT_FALSE(stdfs::exists(archive_ / "Q" / "U" / "proj"));
  EXPECT_FALSE(stdfs::exists(archive_ / "Q" / "V"));
  EXPECT_FALSE(stdfs::exists(dir_ / "x"));
}

TEST_F(CacheFunctionsTest, ArchivedProjectListsChecksAndDeletes) {
  PutFile(archive_ / "P" / "S1" / "proj");
  PutFile(archive_ / "P" / "S2" / "proj");
  PutFile(archive_ / "Q" / "S3" / "proj");
  CplArchivedProject project("P");
  EXPECT_EQ(project.Exists(), 1);
  EXPECT_EQ(project.ScenarioExists("S1"), 1);
  EXPECT_EQ(project.ScenarioExists("S3"), 0) << "a scenario of another project";
  EXPECT_EQ(project.ScenarioExists(".."), 0);
  CStrList scenarios;
  // An entry from before has to stay, since GetScenarios adds its names behind what the list
  // holds.
  scenarios.Append("kept");
  ASSERT_EQ(project.GetScenarios(scenarios), 1);
  EXPECT_EQ(scenarios.Texts(), (std::vector<std::string>{"kept", "S1", "S2"}));

  // One foreign lock on S2 refuses the whole delete. S1, which nobody has locked, must still be
  // there, so the locks are judged before anything goes.
  PutForeignLock(archive_ / "P" / "S2");
  EXPECT_EQ(plArchiveDeleteProject("P"), 0) << "someone else holds a scenario";
  EXPECT_TRUE(stdfs::exists(archive_ / "P" / "S1"));
  stdfs::remove(archive_ / "P" / "S2" / kLockFileName);
  TakeLock("P", "S2");
  EXPECT_EQ(plArchiveDeleteProject("P"), 1) << "a lock of this process does not stop it";
  EXPECT_FALSE(stdfs::exists(archive_ / "P"));

  // The lock file went with the tree, so TearDown has nothing left to release.
  held_.clear();
  EXPECT_FALSE(stdfs::exists(cache_ / kSessionFileName)) << "and its session record went with it";
  EXPECT_FALSE(stdfs::exists(archive_ / "P"));
  EXPECT_EQ(plArchiveDeleteProject("P"), 0);
  EXPECT_EQ(plArchiveDeleteProject(".."), 0);
  EXPECT_TRUE(stdfs::exists(archive_ / "Q"));

  // A lock this user left on this computer is taken over, as deleting the
  // scenario alone takes it over; a running session's lock is not.
  PutFile(archive_ / "R" / "S1" / "proj");
  // The same lock is tried with its process running and then ended. This user and computer match
  // the record, so a running holder is what makes the difference between refusal and takeover.
  WaitingChild other([] { return LockScenario("R", "S1", 0); });
  ASSERT_EQ(other.answer(), 1);
  EXPECT_EQ(plArchiveDeleteProject("R"), 0) << "while the session runs";
  EXPECT_TRUE(stdfs::exists(archive_ / "R" / "S1" / "proj"));
  other.End(true);
  EXPECT_EQ(plArchiveDeleteProject("R"), 1) << "once it is gone";
  EXPECT_FALSE(stdfs::exists(archive_ / "R"));

  // Without an archive location the project cannot be found, and Delete answers 0 and leaves Q in
  // the old place untouched.
  CplProjectPath::SetArchiveLocation(nullptr);
  EXPECT_EQ(CplArchivedProject("Q").Exists(), 0);
  EXPECT_EQ(CplArchivedProject("Q").Delete(), 0);
  EXPECT_TRUE(stdfs::exists(archive_ / "Q"));
}

TEST_F(CacheFunctionsTest, CacheCopyStopsWhileTheWorkFileIsHeldOpen) {
  PutFile(archive_ / "P" / "S" / "proj", "new");
  PutFile(cache_ / "P" / "S" / "proj", "old");
  const stdfs::path work_file = cache_ / "P" / "S" / "P.TQW";
  PutFile(work_file);
  // flock belongs to the open file description, not to the process. This separate open therefore
  // conflicts with an exclusive lock tried through another descriptor, even though the checkout
  // runs in the same process.
  const int held = ::open(work_file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_SH), 0) << "an open scenario's host holds it";

  EXPECT_EQ(plCacheCreateProject("P", "S", 0, 0), 0);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_NE(boxes_.boxes()[0].text.find("currently open"), std::string::npos);
  // The refused checkout must give back the lock it may have taken in the archive, and must leave
  // the old copy as it was.
  EXPECT_FALSE(stdfs::exists(archive_ / "P" / "S" / kLockFileName));
  EXPECT_EQ(GetFile(cache_ / "P" / "S" / "proj"), "old");

  ::close(held);
  EXPECT_EQ(plCacheCreateProject("P", "S", 0, 0), 1) << "a work file no one holds is left over";
  // The checkout has locked the scenario for this process. It is listed for TearDown in case a
  // check ends the test before plCloseProject releases it.
  held_.push_back((archive_ / "P" / "S" / kLockFileName).string());
  EXPECT_EQ(GetFile(cache_ / "P" / "S" / "proj"), "new");
  // The checkout replaces the cached scenario as a whole, so the leftover work file goes with the
  // old copy.
  EXPECT_FALSE(stdfs::exists(work_file));
  EXPECT_EQ(plCloseProject("P", "S"), 1);
  held_.clear();
}

TEST_F(CacheFunctionsTest, TreeSaveReplacesTheArchivedScenarioWholeAndKeepsItsLock) {
  PutFile(archive_ / "P" / "S" / "keep.dat", "old");
  PutFile(archive_ / "P" / "S" / "gone.dat", "deleted in the cache");
  PutFile(archive_ / "P" / "S" / "S.pzp", "old archive");
  const std::string lock = TakeLock("P", "S");
  PutFile(cache_ / "P" / "S" / "keep.dat", "new");
  PutFile(cache_ / "P" / "S" / "sub" / "new.dat", "added");

  // The tree save makes the archived scenario equal to the cached one. Files missing from the
  // cache, gone.dat and the old S.pzp, must disappear rather than be left beside the new ones.
  ASSERT_EQ(plCacheArchiveProject("P", "P", "S", "S", nullptr, 1, 0), 1);
  EXPECT_EQ(GetFile(archive_ / "P" / "S" / "keep.dat"), "new");
  EXPECT_EQ(GetFile(archive_ / "P" / "S" / "sub" / "new.dat"), "added");
  EXPECT_FALSE(stdfs::exists(archive_ / "P" / "S" / "gone.dat"));
  EXPECT_FALSE(stdfs::exists(archive_ / "P" / "S" / "S.pzp"));
  // The scenario's directory was replaced around the lock. The file must still be at its path and
  // still be held by this process, or another session could lock the scenario while this one has
  // it open.
  EXPECT_TRUE(HoldsLockFile(lock));
  EXPECT_TRUE(IsLockFileLive(lock));
  EXPECT_EQ(std::vector<stdfs::path>(stdfs::directory_iterator(archive_ / "P"), {}).size(), 1u)
      << "no staging directory is left";
  EXPECT_EQ(plCloseProject("P", "S"), 1);
  held_.clear();
  EXPECT_FALSE(stdfs::exists(lock));
}

// An archived scenario P/S and its cached copy, changed, ready to be saved
// either way.
class ArchiveSaveTest : public CacheFunctionsTest {
 protected:
  // The archived and cached files differ in content, and added.dat and S.szp exist in the cache
  // alone. A save that went through and one that was refused can thus be told apart by looking at
  // the archive.
  void SetUp() override {
    CacheFunctionsTest::SetUp();
    PutFile(archive_ / "P" / "S" / "proj.aee", "archived");
    PutFile(archive_ / "P" / "S" / "S.pzp", "archived pack");
    PutFile(cache_ / "P" / "S" / "proj.aee", "changed");
    PutFile(cache_ / "P" / "S" / "added.dat", "added");
    PutFile(cache_ / "P" / "S" / "S.pzp", "changed pack");
    PutFile(cache_ / "P" / "S" / "S.szp", "changed second pack");
  }
  std::string Lock() const { return (archive_ / "P" / "S" / kLockFileName).string(); }
};

TEST_F(ArchiveSaveTest, NoSaveWritesUnderAnotherHoldersLock) {
  const WaitingChild holder([] { return LockScenario("P", "S", 0); });
  ASSERT_EQ(holder.answer(), 1);
  // The snapshot includes the lock file, so it also shows that the refused save did not rewrite
  // the holder's record.
  const auto before = FilesUnder(archive_);
  for (const int tree : {1, 0}) {
    EXPECT_EQ(plCacheArchiveProject("P", "P", "S", "S", nullptr, tree, 0), 0) << tree;
    EXPECT_EQ(FilesUnder(archive_), before) << tree;
  }
  // FilesUnder does not see empty directories, so a work directory left by a refused save would
  // show up just here.
  EXPECT_EQ(EntriesOf(archive_ / "P"), std::vector<std::string>{"S"});
  EXPECT_TRUE(IsLockFileLive(Lock()));
  ASSERT_FALSE(boxes_.boxes().empty());
  EXPECT_EQ(boxes_.boxes().back().caption, "Project in use");

  // The running holder's file is replaced by one that no process holds. The save is still refused,
  // because the record names another user on another computer.
  stdfs::remove(Lock());
  PutForeignLock(archive_ / "P" / "S");
  const auto foreign = FilesUnder(archive_);
  EXPECT_EQ(plCacheArchiveProject("P", "P", "S", "S", nullptr, 1, 0), 0) << "a lock someone else left";
  EXPECT_EQ(FilesUnder(archive_), foreign);
}

TEST_F(ArchiveSaveTest, SavesUnderThisProcesssLockOrALockOfItsOwnForTheirLength) {
  struct Case {
    const char* lock;  // who holds the scenario's lock during the save
    int tree;
  };
  // The first letter of `lock` selects the round: 't' locks from this process, 'n' leaves the
  // scenario unlocked, and 'a' leaves the lock of an ended child. New texts have to keep these
  // letters apart.
  for (const Case c : {Case{"this process", 1}, Case{"this process", 0}, Case{"nobody", 1}, Case{"nobody", 0},
                       Case{"a process of mine that ended", 1}, Case{"a process of mine that ended", 0}}) {
    SCOPED_TRACE(std::string(c.lock) + (c.tree != 0 ? ", tree" : ", compressed"));
    // Both packs are laid out again each round, so that a round does not depend on what the save
    // before did with them.
    PutFile(cache_ / "P" / "S" / "S.pzp", "changed pack");
    PutFile(cache_ / "P" / "S" / "S.szp", "changed second pack");
    const std::string lock = c.lock[0] == 't' ? TakeLock("P", "S") : Lock();
    if (c.lock[0] == 'a') {
      // The child ends with this block, which leaves its lock file in place without a holder.
      WaitingChild ended([] { return LockScenario("P", "S", 0); });
      ASSERT_EQ(ended.answer(), 1);
    }
    // An empty text stands for no lock file. The leftover lock must come through the save
    // unchanged, so its record is read now and compared afterwards.
    const std::string record = stdfs::exists(lock) ? GetFile(lock) : "";

    ASSERT_EQ(plCacheArchiveProject("P", "P", "S", "S", nullptr, c.tree, 0), 1);
    EXPECT_EQ(GetFile(archive_ / "P" / "S" / (c.tree != 0 ? "proj.aee" : "S.pzp")),
              c.tree != 0 ? "changed" : "changed pack");
    switch (c.lock[0]) {
      case 't':
        EXPECT_TRUE(HoldsLockFile(lock));
        // The save did not end the session's own lock, so the unlock still finds it and answers 1.
        EXPECT_EQ(UnlockScenario("P", "S", nullptr), 1);
        held_.clear();
        break;
      case 'n':
        EXPECT_FALSE(stdfs::exists(lock)) << "the lock taken for the save is let go";
        EXPECT_FALSE(stdfs::exists(cache_ / kSessionFileName));
        break;
      default:
        EXPECT_EQ(GetFile(lock), record) << "the left-over lock stays as it was";
        EXPECT_FALSE(IsLockFileLive(lock));
        EXPECT_EQ(UnlockScenario("P", "S", nullptr), 1);
    }
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(ArchiveSaveTest, WorkOfKilledSavesIsNoScenarioAndTheNextSaveOrOpenClearsIt) {
  // Starts a child that makes a work directory beside the archived scenarios, copies the cached
  // scenario into it and then waits. While the child lives, this is a save under way; once it is
  // killed, the directory is abandoned work.
  const auto start_copy = [this] {
    return std::make_unique<WaitingChild>([this] {
      auto work = SaveWorkDirectory::Create((archive_ / "P").string(), archive_.string());
      if (!work.ok()) return 0;
      // Kept, as a save under way keeps it, until the child ends.
      const auto* kept = new SaveWorkDirectory(std::move(*work));
      return pl::fs::CopyTree((cache_ / "P" / "S").string(), kept->ScenarioPath(), archive_.string()).ok() ? 1 : 0;
    });
  };
  // Gives the entries of the archived project other than S, which in this test are the work
  // directories.
  const auto work_dirs = [this] {
    std::vector<std::string> names;
    for (const std::string& name : EntriesOf(archive_ / "P")) {
      if (name != "S") names.push_back(name);
    }
    return names;
  };
  // This child runs through both rounds. Its directory is the control: each sweep has to pass it
  // by while taking the dead one beside it.
  auto live = start_copy();
  ASSERT_EQ(live->answer(), 1);
  const std::vector<std::string> live_dir = work_dirs();
  ASSERT_EQ(live_dir.size(), 1u);
  EXPECT_TRUE(IsSaveWorkName(live_dir[0]));

  for (const bool by_save : {false, true}) {
    auto killed = start_copy();
    ASSERT_EQ(killed->answer(), 1);
    killed->End(true);
    ASSERT_EQ(work_dirs().size(), 2u);
    // Work directories have generated names, so the dead one is found as the one of the two that
    // is not the live one.
    const std::string dead = work_dirs()[0] == live_dir[0] ? work_dirs()[1] : work_dirs()[0];

    CStrList scenarios;
    ASSERT_EQ(CplArchivedProject("P").GetScenarios(scenarios), 1);
    EXPECT_EQ(scenarios.Texts(), std::vector<std::string>{"S"});
    // The reserved name has to be recognised in any case of its letters; otherwise the upper-case
    // spelling could be taken for a scenario.
    std::string as_named = dead;
    std::transform(as_named.begin(), as_named.end(), as_named.begin(), ::toupper);
    EXPECT_EQ(CplArchivedProject("P").ScenarioExists(as_named.c_str()), 0) << "no scenario takes such a name";
    EXPECT_EQ(plCacheCreateProject("P", dead.c_str(), 0, 0), 0);

    // Both operations have to clear the abandoned work, so the second round makes a new dead
    // directory and lets a save find it where the first used an open.
    if (by_save) {
      TakeLock("P", "S");
      ASSERT_EQ(plCacheArchiveProject("P", "P", "S", "S", nullptr, 1, 0), 1);
    } else {
      ASSERT_EQ(plCacheCreateProject("P", "S", 0, 0), 1);
      held_.push_back(Lock());
    }
    EXPECT_EQ(work_dirs(), live_dir) << (by_save ? "save" : "open") << ": the dead one goes, the live one stays";
    EXPECT_EQ(UnlockScenario("P", "S", nullptr), 1);
    held_.clear();
  }
}

TEST_F(ArchiveSaveTest, CompressedSaveKilledAnywhereLeavesTheOldSaveOrTheNew) {
  // Each generation's marker goes into the project archive and its case into
  // the second one, with data that does not pack, so that both copies take
  // a while.
  std::mt19937 random(7);
  std::string noise(512u << 10, '\0');
  // Writes and packs a cached scenario whose two archives carry the same generation number. If the
  // two numbers differ after a save, the archives come from different saves. The noise is renewed
  // for each generation, and the fixed seed makes runs repeatable.
  const auto pack_generation = [&](int generation) {
    for (char& c : noise) c = static_cast<char>(random());
    const stdfs::path scenario = cache_ / "P" / "S";
    PutFile(scenario / "_$project.aee", "generation " + std::to_string(generation));
    PutFile(scenario / "noise.dat", noise);
    PutFile(scenario / "sim" / "case.dat", "generation " + std::to_string(generation));
    PutFile(scenario / "sim" / "noise.dat", noise);
    ASSERT_EQ(CorePlZip(cache_.c_str(), "P", "S", 3), 1);
  };
  const auto save_in_child = [] {
    // The child leaves through _exit, so it runs neither the fixture's teardown nor the test
    // framework's exit code on the shared directories.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(plCacheArchiveProject("P", "P", "S", "S", nullptr, 0, 0) == 1 ? 0 : 1);
    return child;
  };
  // What opening the archived scenario finds, after clearing what a killed
  // save leaves of its lock.
  const auto open_generations = [this] {
    IgnoreFailure(ReleaseLockFile(Lock()), "no lock was left");
    // The killed save may have recorded its lock. The record is removed along with the lock file,
    // so that the checkout below starts from a clean session.
    stdfs::remove(cache_ / kSessionFileName);
    EXPECT_EQ(plCacheCreateProject("P", "S", 0, 0), 1);
    const stdfs::path scenario = cache_ / "P" / "S";
    // The checkout brings the packs, and the markers are then unpacked from the archive's own
    // copies. What is compared is therefore what the archive holds, not what was lying in the
    // cache.
    EXPECT_EQ(CorePlUnzip(scenario.c_str(), "S", (archive_ / "P" / "S").c_str()), 1);
    std::pair<std::string, std::string> found{GetFile(scenario / "_$project.aee"),
                                              GetFile(scenario / "sim" / "case.dat")};
    EXPECT_EQ(plCloseProject("P", "S"), 1);
    return found;
  };

  pack_generation(1);
  const auto started = std::chrono::steady_clock::now();
  const pid_t whole = save_in_child();
  int status = 0;
  ASSERT_EQ(::waitpid(whole, &status, 0), whole);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The time of one undisturbed save sets the scale for the kill moments below.
  const auto took = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(open_generations(), std::make_pair(std::string("generation 1"), std::string("generation 1")));

  constexpr int kMoments = 16;
  int last = 1;
  // Moment 0 kills at once, moment 8 after half the measured time and moment 16 after all of it.
  // The stride may leave some moments out.
  for (int moment = 0; moment <= kMoments; moment += pl::fs::testing::KillPointStride()) {
    SCOPED_TRACE(moment);
    // Generation 1 was saved above, so moment 0 writes generation 2. The number tells which save
    // an archive came from.
    const int generation = moment + 2;
    pack_generation(generation);
    const pid_t child = save_in_child();
    std::this_thread::sleep_for(took * moment / kMoments);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const auto [marker, sim_case] = open_generations();
    EXPECT_EQ(marker, sim_case) << "both archives are of one save";
    EXPECT_TRUE(marker == "generation " + std::to_string(last) || marker == "generation " + std::to_string(generation))
        << marker;
    // Moves on only when the new save got through. If generation 5 is killed too early and 4 is
    // found, the next round again accepts 4 as the old save.
    if (marker == "generation " + std::to_string(generation)) last = generation;
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(CacheFunctionsTest, AScenarioSetAsideByAKilledReplacementIsPutBackUnlessItWasDone) {
  // The three points at which a replacement can be killed: after the old scenario was moved aside,
  // after the new one was put there and locked, and after Discard gave the old one up. Before
  // Discard the old scenario counts; after it, the new one.
  enum class Done { kSetAsideOnly, kNewOneBegun, kNewOneDone };
  const struct {
    Done done;
    const char* opened;  // what the next open finds
  } cases[] = {{Done::kSetAsideOnly, "old"}, {Done::kNewOneBegun, "old"}, {Done::kNewOneDone, "new"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened);
    stdfs::remove_all(archive_ / "P");
    PutFile(archive_ / "P" / "S" / "proj.aee", "old");
    // A sibling that the replacement does not touch. It has to be there unchanged in name after
    // the sweep.
    PutFile(archive_ / "P" / "Other" / "proj.aee", "other");
    WaitingChild killed([this, &c] {
      auto aside = SetAsideScenario::Move((archive_ / "P" / "S").string(), archive_.string());
      if (!aside.ok()) return 0;
      // Kept, as a replacement under way keeps it, until the child is killed.
      auto* kept = new SetAsideScenario(std::move(*aside));
      if (c.done == Done::kSetAsideOnly) return 1;
      PutFile(archive_ / "P" / "S" / "proj.aee", "new");
      // The new scenario is locked as an open session would lock it. When the child is killed the
      // lock is dead, so it must not keep the sweep from putting the old scenario back.
      if (LockScenario("P", "S", 0) != 1) return 0;
      // Discard is what marks the replacement as done. From here on the sweep deletes the scenario
      // set aside instead of restoring it.
      if (c.done == Done::kNewOneDone) kept->Discard();
      return 1;
    });
    ASSERT_EQ(killed.answer(), 1);
    killed.End(true);
    CStrList scenarios;
    ASSERT_EQ(CplArchivedProject("P").GetScenarios(scenarios), 1);
    // Before any sweep has run, the scenario set aside lies in the project directory under a work
    // name, which the list of scenarios has to leave out.
    for (const std::string& name : scenarios.Texts()) EXPECT_FALSE(IsSaveWorkName(name)) << name;

    // The new scenario that was done keeps the stale lock of its killed
    // session until the crash check clears it, as here.
    if (c.done == Done::kNewOneDone) {
      RemoveAbandonedArchiveWork("P", nullptr);
      ASSERT_TRUE(ReleaseLockFile((archive_ / "P" / "S" / kLockFileName).string()).ok());
    }
    // This open sweeps the project before it copies, so the cached file shows which of the two
    // scenarios the sweep decided for.
    ASSERT_EQ(plCacheCreateProject("P", "S", 0, 0), 1);
    held_.push_back((archive_ / "P" / "S" / kLockFileName).string());
    EXPECT_EQ(GetFile(cache_ / "P" / "S" / "proj.aee"), c.opened);
    EXPECT_EQ(EntriesOf(archive_ / "P"), (std::vector<std::string>{"Other", "S"})) << "no work directory is left";
    EXPECT_EQ(UnlockScenario("P", "S", nullptr), 1);
    held_.clear();
  }
}

TEST_F(CacheFunctionsTest, AScenarioThatCannotBePutBackStaysAsideWholeForTheNextSweep) {
  PutFile(archive_ / "P" / "S" / "proj.aee", "old");
  {
    auto moved = SetAsideScenario::Move((archive_ / "P" / "S").string(), archive_.string());
    ASSERT_TRUE(moved.ok()) << moved.status().message();
    // Held in an optional so that reset can end the object at a chosen moment. Ending it without
    // Discard is how a replacement fails, and makes it try to put the old scenario back.
    std::optional<SetAsideScenario> aside(std::move(*moved));
    PutFile(archive_ / "P" / "S" / "proj.aee", "new");
    WaitingChild opened([] { return LockScenario("P", "S", 0); });
    ASSERT_EQ(opened.answer(), 1);
    // The replacement fails while another session has it open.
    aside.reset();
    EXPECT_EQ(GetFile(archive_ / "P" / "S" / "proj.aee"), "new") << "not put back over a running session";
    // The lock on the new scenario is dead from here on, and no longer stands in the way of the
    // sweep below.
    opened.End(true);
  }
  // The two entries are S, with the new content, and the directory that holds the old scenario.
  // Nothing was lost when the move back was refused.
  ASSERT_EQ(EntriesOf(archive_ / "P").size(), 2u) << "the old scenario waits aside";
  RemoveAbandonedArchiveWork("P", nullptr);
  // Discard was never called, so the old scenario is still the valid one, and the sweep puts it
  // back in place of the new one.
  EXPECT_EQ(GetFile(archive_ / "P" / "S" / "proj.aee"), "old");
  EXPECT_EQ(EntriesOf(archive_ / "P"), std::vector<std::string>{"S"});
}

TEST_F(CacheFunctionsTest, PurgeLeavesTheWorkOfARunningCopyAndRemovesThatOfADeadOne) {
  // The child makes its work directory inside the cached project P and stays alive. P holds
  // nothing else, so the count of its entries below is the count of work directories.
  WaitingChild running([this] {
    auto work = SaveWorkDirectory::Create((cache_ / "P").string(), cache_.string());
    // Kept, as a copy under way keeps it, until the child ends.
    return work.ok() && new SaveWorkDirectory(std::move(*work)) != nullptr ? 1 : 0;
  });
  ASSERT_EQ(running.answer(), 1);
  ASSERT_EQ(EntriesOf(cache_ / "P").size(), 1u);
  EXPECT_EQ(plCachePurgeProjects(), 1);
  EXPECT_EQ(EntriesOf(cache_ / "P").size(), 1u) << "its owner still runs";
  running.End(true);
  // With the owner gone the work directory is swept. That leaves P empty, and so P itself is
  // removed too.
  EXPECT_EQ(plCachePurgeProjects(), 1);
  EXPECT_TRUE(stdfs::is_empty(cache_));
}

// Puts a scenario of `count` files in `dir`.
void PutScenario(const stdfs::path& dir, int count) {
  // Each file holds its own number, so a missing file or one with another's content shows in a
  // comparison of trees.
  for (int i = 0; i < count; ++i) PutFile(dir / ("f" + std::to_string(i) + ".dat"), std::to_string(i));
}

// What a checkout of the archived scenario `archived` brings into the cache.
std::map<std::string, std::string> CheckedOutFiles(const stdfs::path& archived) {
  auto files = FilesUnder(archived);
  // The lock stays in the archive and is not part of the copy, so it is taken out before the
  // comparison.
  files.erase(kLockFileName);
  return files;
}

// The work directories and maker files left in a project directory.
std::vector<std::string> WorkLeftIn(const stdfs::path& project_dir) {
  std::vector<std::string> left;
  // A project directory may be gone altogether after a purge, and listing it would throw.
  if (!stdfs::exists(project_dir)) return left;
  for (const std::string& name : EntriesOf(project_dir)) {
    if (IsSaveWorkName(name)) left.push_back(name);
  }
  return left;
}

// A refused checkout that told why: the scenario is being changed.
constexpr int kRefusedWhileChanged = 2;

// Answers 1 for a checkout, kRefusedWhileChanged when a box gives the expected reason, and 0 for a
// failure of any other kind. It runs in a forked child, which has its own copy of the recorder, so
// the reason must travel back as the exit status.
int CheckOutTellingWhy(const pl::ui::ScopedBoxRecorder& boxes, const char* project, const char* scenario) {
  if (plCacheCreateProject(project, scenario, 0, 0) == 1) return 1;
  for (const auto& box : boxes.boxes()) {
    if (box.text.find("cannot be cached now") != std::string::npos &&
        box.text.find("being changed by another process") != std::string::npos) {
      return kRefusedWhileChanged;
    }
  }
  return 0;
}

// Two operations of two processes at once: the first is held just before
// each of its steps in turn while the second runs, then let go. The second
// runs to its end during the hold unless the first holds the session
// file's guard then, which the second would wait for; it then goes on once
// the first lets go. Each pair ends with one winner or a refusal that says
// why, no answered change lost, and no lock or work directory left that
// no one owns.
TEST_F(CacheFunctionsTest, RacingPairsHeldAtEveryStepLoseNothing) {
  // `first` and `second` run in forked children, and their answers come back as exit statuses, so
  // they have to be small numbers. `lay_out` and `check` run in the test process.
  struct Pair {
    const char* name;
    std::function<void()> lay_out;
    std::function<int()> first;
    std::function<int()> second;
    // Checks the two answers and what they left.
    std::function<void(int first, int second)> check;
  };
  // The text in from.txt tells where a copy came from: "archive" for the archived scenario, or the
  // given text for the cached one. A null `cached` leaves the scenario out of the cache.
  const auto lay_out_scenario = [this](const char* scenario, const char* cached) {
    PutScenario(archive_ / "P" / scenario, 6);
    PutFile(archive_ / "P" / scenario / "from.txt", "archive");
    if (cached != nullptr) PutFile(cache_ / "P" / scenario / "from.txt", cached);
  };
  // Checks a finished checkout: the cached tree equals the archived one apart from the lock file,
  // the lock is in the archive, and the session file holds one record. A second record would
  // belong to a loser that did not clean up.
  const auto checked_out = [this](const char* scenario) {
    EXPECT_EQ(FilesUnder(cache_ / "P" / scenario), CheckedOutFiles(archive_ / "P" / scenario)) << scenario;
    EXPECT_TRUE(stdfs::exists(archive_ / "P" / scenario / kLockFileName)) << scenario;
    const auto records = ReadSessionRecords();
    ASSERT_TRUE(records.ok());
    EXPECT_EQ(records->size(), 1u) << "the winner's lock is recorded";
  };
  // A load, or a writer, that changes the cached scenario P/S.
  const auto load = [] {
    // The write guard comes first and is handed to the staged copy. A checkout that meets the load
    // in progress is refused because of it.
    auto guard = pl::core::ScenarioWriteGuard::TryAcquire("P", "S");
    if (!guard.ok()) return 0;
    auto staged = StagedScenario::Begin("P", "S", *guard);
    if (!staged.ok()) return 0;
    // Asked for after Begin, so it gives the stage and not the cached directory. The write stays
    // unseen by others until PutInPlace swaps it in.
    const auto stage = pl::facade::ExistingScenarioDirectory("P", "S");
    if (!stage.ok() || !pl::fs::AtomicWriteFile(pl::fs::Join(*stage, "from.txt"), "loaded").ok()) return 0;
    return (*staged)->PutInPlace().ok() ? 1 : 0;
  };
  // Writes into the cached scenario directly, without a stage or a guard taken here, as a single
  // atomic replacement of one file.
  const auto write = [this] {
    return pl::fs::AtomicWriteFile((cache_ / "P" / "S" / "from.txt").string(), "written").ok() ? 1 : 0;
  };
  const auto release_and_check_out = [this] {
    // 3 marks a failed release. It differs from the checkout's own answers 0, 1 and 2, so a
    // failing check shows which part went wrong.
    if (UnlockScenario("P", "S", nullptr) != 1) return 3;
    return CheckOutTellingWhy(boxes_, "P", "S");
  };
  // Builds the check shared by the two pairs in which a change races a release and checkout. `by`
  // is the text that the change writes, and it has to survive in the cache.
  const auto changed_in_place = [this](const char* by) {
    return [this, by](int first, int second) {
      EXPECT_EQ(first, 1);
      EXPECT_EQ(second, kRefusedWhileChanged) << "the checkout is refused, saying why";
      EXPECT_EQ(GetFile(cache_ / "P" / "S" / "from.txt"), by) << "the change stays";
      EXPECT_FALSE(stdfs::exists(archive_ / "P" / "S" / kLockFileName)) << "released, and not taken again";
    };
  };
  const Pair pairs[] = {
      {"checkout x checkout", [&] { lay_out_scenario("S", "old"); },
       [] { return plCacheCreateProject("P", "S", 0, 0); }, [] { return plCacheCreateProject("P", "S", 0, 0); },
       [&](int first, int second) {
         EXPECT_EQ(first + second, 1) << "one winner";
         checked_out("S");
       }},
      {"checkout x purge", [&] { lay_out_scenario("S", "old"); },
       [] { return plCacheCreateProject("P", "S", 0, 0); }, [] { return plCachePurgeProjects(); },
       [&](int first, int second) {
         EXPECT_EQ(first, 1);
         EXPECT_EQ(second, 1);
         checked_out("S");
       }},
      {"archive x checkout of a sibling",
       [&] {
         // S is absent from the cache in this pair, so the files that checked_out finds can come
         // from the checkout alone.
         lay_out_scenario("S", nullptr);
         lay_out_scenario("Sib", nullptr);
         // Three cached files stand against six archived ones. A save that merely wrote over the
         // old files would leave f3 to f5 behind, and the comparison of the two trees would fail.
         PutScenario(cache_ / "P" / "Sib", 3);
         PutFile(cache_ / "P" / "Sib" / "from.txt", "saved");
       },
       [] { return plCacheArchiveProject("P", "P", "Sib", "Sib", nullptr, 1, 0); },
       [] { return plCacheCreateProject("P", "S", 0, 0); },
       [&](int first, int second) {
         EXPECT_EQ(first, 1);
         EXPECT_EQ(second, 1);
         EXPECT_EQ(FilesUnder(archive_ / "P" / "Sib"), FilesUnder(cache_ / "P" / "Sib")) << "saved whole";
         // Nobody had locked Sib, so the save took a lock for its own length and has to have let
         // it go.
         EXPECT_FALSE(stdfs::exists(archive_ / "P" / "Sib" / kLockFileName));
         checked_out("S");
       }},
      {"load x checkout of a sibling",
       [&] {
         lay_out_scenario("S", "old");
         lay_out_scenario("Sib", nullptr);
       },
       load, [] { return plCacheCreateProject("P", "Sib", 0, 0); },
       [&](int first, int second) {
         EXPECT_EQ(first, 1);
         EXPECT_EQ(second, 1);
         EXPECT_EQ(GetFile(cache_ / "P" / "S" / "from.txt"), "loaded");
         checked_out("Sib");
       }},
      {"load x release and checkout",
       [&] {
         lay_out_scenario("S", "old");
         // The checkout runs in a child that then ends, which leaves a lock without a live holder.
         // The second process of the race can then release it, which it could not do if the test
         // process held it.
         ASSERT_EQ(pl::fs::testing::RunInChildWithin(std::chrono::seconds(20),
                                                     [] { return plCacheCreateProject("P", "S", 0, 0); }),
                   1);
       },
       load, release_and_check_out, changed_in_place("loaded")},
      {"writer x release and checkout",
       [&] {
         lay_out_scenario("S", "old");
         ASSERT_EQ(pl::fs::testing::RunInChildWithin(std::chrono::seconds(20),
                                                     [] { return plCacheCreateProject("P", "S", 0, 0); }),
                   1);
       },
       write, release_and_check_out, changed_in_place("written")},
  };
  for (const Pair& pair : pairs) {
    // Each round holds the first process one step later. The loop ends when the first finishes
    // before reaching the step, so the number of steps need not be known; the limit of 40 stops a
    // run that does not come to an end.
    for (int step = 1;; ++step) {
      SCOPED_TRACE(std::string(pair.name) + ", the first held at step " + std::to_string(step));
      ASSERT_LT(step, 40);
      // Everything is laid out again, since the round before has changed both the cache and the
      // archive.
      stdfs::remove_all(cache_);
      stdfs::remove_all(archive_);
      stdfs::create_directories(cache_);
      stdfs::create_directories(archive_);
      pair.lay_out();
      const pid_t first = ::fork();
      ASSERT_GE(first, 0);
      if (first == 0) {
        // Set in the child after the fork, so the hold affects the first process and neither the
        // test process nor the second.
        pl::objstore::StopAtStep(step, pl::objstore::StepStop::kHold);
        const int answer = pair.first();
        ::_exit(pl::objstore::StepsCounted() < step ? 10 + answer : answer);
      }
      int status = 0;
      // WUNTRACED makes waitpid return when the child stops as well as when it ends. Without it
      // the test would wait forever on a held child.
      ASSERT_EQ(::waitpid(first, &status, WUNTRACED), first);
      // An exit status of 10 or more says that the first process ended with fewer steps than asked
      // for. Answer 1, for example, comes back as 11. Such a round had no hold, so there is no
      // race to check and the pair is done.
      if (!WIFSTOPPED(status)) {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) >= 10) << "the first ran to its end unheld";
        break;
      }
      // Tries the guard without waiting. If the try fails, the stopped process holds it; if it
      // succeeds, closing the descriptor lets it go at once, so the second process is not held up
      // by the test.
      const int guard = ::open((cache_ / kSessionGuardFileName).c_str(), O_RDONLY | O_CLOEXEC);
      const bool first_holds_guard = guard >= 0 && ::flock(guard, LOCK_EX | LOCK_NB) != 0;
      if (guard >= 0) ::close(guard);
      const pid_t second = ::fork();
      ASSERT_GE(second, 0);
      if (second == 0) ::_exit(pair.second());
      // Waits for a child and gives its exit status, or -1 if it was ended by a signal, which
      // matches none of the expected answers.
      const auto ended = [](pid_t child) {
        int child_status = 0;
        return ::waitpid(child, &child_status, 0) == child && WIFEXITED(child_status) ? WEXITSTATUS(child_status)
                                                                                      : -1;
      };
      // If the first holds the guard, the second blocks on it, and waiting for the second here
      // would never end. Its answer is then collected after the first has been let go; otherwise
      // it runs to its end during the hold.
      int second_answer = first_holds_guard ? -1 : ended(second);
      ASSERT_EQ(::kill(first, SIGCONT), 0);
      const int first_answer = ended(first);
      if (first_holds_guard) second_answer = ended(second);
      pair.check(first_answer, second_answer);
      EXPECT_EQ(WorkLeftIn(cache_ / "P"), std::vector<std::string>{});
      EXPECT_EQ(WorkLeftIn(archive_ / "P"), std::vector<std::string>{});
      // Both children have ended, so a lock still in the archive is one without a live holder, and
      // this process must be able to release it.
      for (const char* scenario : {"S", "Sib"}) {
        if (stdfs::exists(archive_ / "P" / scenario / kLockFileName)) {
          EXPECT_EQ(UnlockScenario("P", scenario, nullptr), 1);
        }
      }
    }
  }
}

// Another process's purge finds a checkout's record whole whatever its
// length, or finds no checkout: a location with a line end is refused.
TEST_F(CacheFunctionsTest, APurgeOfAnotherProcessKeepsACheckoutWhateverTheLengthOfItsRecord) {
  // Long names make the lock file's path, and with it the record, long, in the project's name or
  // in the location. The line end is refused because the session file keeps one record to a line,
  // and such a path would break into two.
  struct Case {
    std::string location;  // below the test directory
    std::string project;
    bool checked_out;
  };
  const Case cases[] = {
      {"archive", std::string(200, 'P'), true},
      {"archive/" + std::string(140, 'a') + "/" + std::string(140, 'b'), "P1", true},
      {"archive/a\nb", "P1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location.size());
    const stdfs::path location = dir_ / c.location;
    const stdfs::path cached = cache_ / c.project / "S";
    PutScenario(location / c.project / "S", 26);
    CplProjectPath::SetArchiveLocation(location.c_str());
    // Boxes gather over the cases, so the count before the call is where this case's first box
    // will be.
    const std::size_t shown = boxes_.boxes().size();
    ASSERT_EQ(plCacheCreateProject(c.project.c_str(), "S", 0, 0), c.checked_out ? 1 : 0);
    // For the refused checkout the expected copy is empty, so the same comparison after the purge
    // also shows that nothing was put in the cache.
    const std::map<std::string, std::string> copy =
        c.checked_out ? CheckedOutFiles(location / c.project / "S") : std::map<std::string, std::string>();
    if (c.checked_out) {
      ASSERT_EQ(copy.size(), 26u);
    } else {
      ASSERT_GT(boxes_.boxes().size(), shown);
      EXPECT_EQ(boxes_.boxes()[shown].caption, "Lock error");
      EXPECT_FALSE(stdfs::exists(location / c.project / "S" / kLockFileName));
    }
    EXPECT_EQ(pl::fs::testing::RunInChildWithin(std::chrono::seconds(20), [] { return plCachePurgeProjects(); }), 1);
    // FilesUnder throws on a missing directory, and a refused checkout leaves none.
    const std::map<std::string, std::string> left =
        stdfs::exists(cached) ? FilesUnder(cached) : std::map<std::string, std::string>();
    EXPECT_EQ(left, copy);
    if (c.checked_out) {
      EXPECT_EQ(UnlockScenario(c.project.c_str(), "S", nullptr), 1);
    }
    // Once released, the scenario is ordinary cache content. This purge also empties the cache for
    // the next case.
    EXPECT_EQ(plCachePurgeProjects(), 1);
    EXPECT_TRUE(stdfs::is_empty(cache_));
  }
}

// A session file that is not read whole, as it was written, is refused with
// its reason: a purge deletes nothing, a lock is not taken, and the file
// stays as it was.
TEST_F(CacheFunctionsTest, ASessionFileNotReadWholeIsRefusedAndNothingIsPurged) {
  // Each `damaged` makes a spoiled session file from a whole one, which here is one record and its
  // line end. The reason is a part of the message expected in the box, so each kind of damage must
  // be recognised for what it is.
  const struct {
    const char* damage;
    std::function<std::string(const std::string&)> damaged;
    const char* reason;
  } cases[] = {
      {"cut to 40 bytes", [](const std::string& whole) { return whole.substr(0, 40); }, "has no line end"},
      {"random bytes",
       [](const std::string& whole) {
         std::mt19937 random(11);
         // As long as the real file, so the size alone cannot give the damage away. The fixed seed
         // gives the same bytes in every run.
         std::string noise(whole.size(), '\0');
         for (char& c : noise) c = static_cast<char>(random());
         return noise;
       },
       "line 1"},
      {"random bytes before it", [](const std::string& whole) { return "\x93\x07q!" + whole; },
       "does not begin with a lock number"},
      {"CR LF line ends",
       [](const std::string& whole) { return whole.substr(0, whole.size() - 1) + "\r\n"; }, "carriage return"},
      {"a line longer than any record",
       [](const std::string& whole) { return whole + std::string(2 * kMaxLockRecordLength, 'x') + "\n"; },
       "line 2 is longer"},
      {"an empty line", [](const std::string& whole) { return "\n" + whole; }, "line 1"},
  };
  PutScenario(archive_ / "P" / "S", 26);
  // A real checkout writes the record to be damaged, and gives the purge a copy that it must not
  // delete.
  ASSERT_EQ(plCacheCreateProject("P", "S", 0, 0), 1);
  held_.push_back((archive_ / "P" / "S" / kLockFileName).string());
  const std::map<std::string, std::string> copy = FilesUnder(cache_ / "P" / "S");
  const std::string whole = GetFile(cache_ / kSessionFileName);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    const std::string damaged = c.damaged(whole);
    PutFile(cache_ / kSessionFileName, damaged);
    const std::size_t shown = boxes_.boxes().size();
    EXPECT_EQ(plCachePurgeProjects(), 0);
    // Exactly one box: the purge stops at the first failed read and does not complain again for
    // each project.
    ASSERT_EQ(boxes_.boxes().size(), shown + 1);
    const auto& refusal = boxes_.boxes()[shown];
    EXPECT_EQ(refusal.caption, "Project Cache Error");
    EXPECT_NE(refusal.text.find(kSessionFileName), std::string::npos) << refusal.text;
    EXPECT_NE(refusal.text.find(c.reason), std::string::npos) << refusal.text;
    EXPECT_EQ(FilesUnder(cache_ / "P" / "S"), copy);

    // A new lock has to be recorded in the session file. As the file cannot be read whole, the
    // lock is refused, and no lock file may stay behind in the archive.
    EXPECT_EQ(LockScenario("P", "Other", 0), 0);
    ASSERT_EQ(boxes_.boxes().size(), shown + 2);
    EXPECT_EQ(boxes_.boxes()[shown + 1].caption, "Lock error");
    EXPECT_NE(boxes_.boxes()[shown + 1].text.find("not whole"), std::string::npos) << boxes_.boxes()[shown + 1].text;
    EXPECT_FALSE(stdfs::exists(archive_ / "P" / "Other" / kLockFileName));
    // Neither call may mend, shorten or replace the damaged file, since the records of held locks
    // might still be recovered from it.
    EXPECT_EQ(GetFile(cache_ / kSessionFileName), damaged);
  }
  // The real record is put back so that TearDown can release the checkout's lock in the usual way.
  PutFile(cache_ / kSessionFileName, whole);
}

// A purge judges each project on the session records as they are right
// before it goes, and moves the project's scenarios out under the session
// file's guard. Held at each of its steps in turn (just before it moves A0,
// and just before it moves B1, among them), a checkout of either project
// by another process meanwhile waits for the guard where the purge holds
// it, and keeps its new copy whole.
TEST_F(CacheFunctionsTest, ACheckoutWhileAnotherProcessPurgesKeepsItsCopy) {
  PutScenario(archive_ / "A0" / "S", 26);
  PutScenario(archive_ / "B1" / "S", 26);
  for (const char* project : {"A0", "B1"}) {
    // Counts the rounds in which the purge was stopped at the critical point, with the guard taken
    // and the project not yet moved. The check after the loop fails if no round reached it, as the
    // test would then have shown nothing about it.
    int held_before_the_move = 0;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(std::string(project) + ", the purge held at step " + std::to_string(step));
      ASSERT_LT(step, 40);
      // The old copies have 5 files and the archived scenarios 26, so the number of files tells an
      // old copy from a new one.
      PutScenario(cache_ / "A0" / "S", 5);
      PutScenario(cache_ / "B1" / "S", 5);
      const pid_t purge = ::fork();
      ASSERT_GE(purge, 0);
      if (purge == 0) {
        // The child's exit status tells three ends apart: 10 for a purge that finished before the
        // step was reached, 0 for one that was held and then succeeded, and 1 for one that failed.
        pl::objstore::StopAtStep(step, pl::objstore::StepStop::kHold);
        ::_exit(plCachePurgeProjects() == 1 ? (pl::objstore::StepsCounted() < step ? 10 : 0) : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(purge, &status, WUNTRACED), purge);
      if (!WIFSTOPPED(status)) {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 10) << "the purge ran to its end unheld";
        break;
      }
      const int guard = ::open((cache_ / kSessionGuardFileName).c_str(), O_RDONLY | O_CLOEXEC);
      // A failed try means that the stopped purge holds the guard. The 5 files show that the old
      // copy has not been moved yet.
      if (guard >= 0 && ::flock(guard, LOCK_EX | LOCK_NB) != 0 && stdfs::exists(cache_ / project) &&
          FilesUnder(cache_ / project).size() == 5) {
        ++held_before_the_move;
      }
      if (guard >= 0) ::close(guard);

      int checked_out = 0;
      // The checkout may have to wait for the guard that the stopped purge holds. It runs in a
      // thread so that this one can go on to wake the purge; called directly, it could block the
      // test for good.
      std::thread checkout([&] { checked_out = plCacheCreateProject(project, "S", 0, 0); });
      ASSERT_EQ(::kill(purge, SIGCONT), 0);
      checkout.join();
      // The purge is awaited with a time limit, so that two processes waiting for each other end
      // as a failure and not as a hang.
      EXPECT_EQ(
          pl::fs::testing::AwaitChildren({purge}, std::chrono::steady_clock::now() + std::chrono::seconds(30)).front(),
          0);
      EXPECT_EQ(checked_out, 1);
      ASSERT_TRUE(stdfs::exists(cache_ / project / "S"));
      // Whatever the purge had chosen, it chose from the old copy. The new one must be complete,
      // with all 26 files.
      EXPECT_EQ(FilesUnder(cache_ / project / "S"), CheckedOutFiles(archive_ / project / "S"));
      EXPECT_EQ(UnlockScenario(project, "S", nullptr), 1);
      // Clears both projects from the cache, so that the next step starts again from the old
      // copies laid out above.
      EXPECT_EQ(plCachePurgeProjects(), 1);
    }
    EXPECT_GT(held_before_the_move, 0) << "held with the guard taken and " << project << " not moved yet";
  }
  EXPECT_TRUE(boxes_.boxes().empty());
}

// The rename observer's count of renames left before the process stops.
int& RenamesLeft() {
  // Held in a function because the rename observer below captures nothing and has to reach the
  // count. The test sets it, and the child counts down its own copy.
  static int left = 0;
  return left;
}

// A replacement killed at any of its renames (the old scenario moved aside,
// then discarded once the new one is in place) is swept by the next open:
// no work directory is left, and the scenario is the old one or the new.
TEST_F(CacheFunctionsTest, AReplacementKilledAtAnyRenameIsSweptByTheNextOpen) {
  // Each round stops the child one rename later. The loop ends when the child runs through with
  // renames to spare and answers 0, so the number of renames need not be known.
  for (int kill_at = 1;; ++kill_at) {
    SCOPED_TRACE(kill_at);
    ASSERT_LT(kill_at, 10);
    stdfs::remove_all(archive_ / "P");
    PutFile(archive_ / "P" / "S" / "proj.aee", "old");
    PutFile(archive_ / "P" / "Other" / "proj.aee", "other");
    RenamesLeft() = kill_at;
    const auto ended = pl::fs::testing::RunInChildWithin(std::chrono::seconds(10), [this] {
      pl::fs::SetRenameObserver([] {
        // _exit runs no destructors, so the object that holds the scenario set aside cannot tidy
        // up, just as after a kill. The 3 tells this end apart from a failed move, which answers
        // 1.
        if (--RenamesLeft() == 0) ::_exit(3);
      });
      auto moved = SetAsideScenario::Move((archive_ / "P" / "S").string(), archive_.string());
      if (!moved.ok()) return 1;
      std::optional<SetAsideScenario> aside(std::move(*moved));
      PutFile(archive_ / "P" / "S" / "proj.aee", "new");
      // Discard is followed by reset so that the whole life of the object runs inside the child,
      // and the renames made while the old scenario is removed are counted too.
      aside->Discard();
      aside.reset();
      return 0;
    });
    if (ended == 0) break;
    ASSERT_EQ(ended, 3);
    ASSERT_EQ(plCacheCreateProject("P", "S", 0, 0), 1);
    EXPECT_EQ(EntriesOf(archive_ / "P"), (std::vector<std::string>{"Other", "S"}));
    const std::string opened = GetFile(cache_ / "P" / "S" / "proj.aee");
    // Either is right, depending on whether the kill came before or after the replacement counted
    // as done. A missing or mixed scenario is not.
    EXPECT_TRUE(opened == "old" || opened == "new") << opened;
    EXPECT_EQ(UnlockScenario("P", "S", nullptr), 1);
  }
}

// The earlier build named its copies and the scenarios it set aside with a
// prefix and six random letters or digits, with no mark of its own, and a
// user's scenario or project may be named so as well: such directories are
// the user's, listed, checked out, and kept by every open and purge.
TEST_F(CacheFunctionsTest, WorkDirectoriesOfTheEarlierBuildAreScenariosAndAreKept) {
  // Names in the earlier pattern, which go into both the archive and the cache. The names in the
  // next list resemble them or miss the pattern by a letter or two, and go into the archive alone.
  const std::vector<std::string> earlier = {".copyingQwErTy", "cachingXyZ789", "copying0a1B2c", "replacedAbC123"};
  std::vector<std::string> scenarios = {"Replaced2026Q1", "S", "replaced", "replaced2020Q12", "replacing1234"};
  for (const std::string& scenario : scenarios) PutScenario(archive_ / "P" / scenario, 2);
  for (const std::string& work : earlier) {
    PutScenario(archive_ / "P" / work, 2);
    PutScenario(cache_ / "P" / work, 2);
  }
  scenarios.insert(scenarios.end(), earlier.begin(), earlier.end());
  std::sort(scenarios.begin(), scenarios.end());

  CStrList listed;
  ASSERT_EQ(CplArchivedProject("P").GetScenarios(listed), 1);
  // The order of the list is not what is tested, so both sides are sorted before they are
  // compared.
  std::vector<std::string> names = listed.Texts();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, scenarios);

  // Opening S sweeps the project's abandoned work. The listings that follow show that none of
  // these directories was taken for it, in the archive or in the cache.
  ASSERT_EQ(plCacheCreateProject("P", "S", 0, 0), 1);
  EXPECT_EQ(EntriesOf(archive_ / "P"), scenarios);
  std::vector<std::string> cached = earlier;
  cached.push_back("S");
  std::sort(cached.begin(), cached.end());
  EXPECT_EQ(EntriesOf(cache_ / "P"), cached);
  EXPECT_EQ(UnlockScenario("P", "S", nullptr), 1);
  for (const std::string& work : earlier) {
    // They are also full scenarios: each can be checked out by name, and the copy replaces the
    // two-file one laid out in the cache.
    ASSERT_EQ(plCacheCreateProject("P", work.c_str(), 0, 0), 1) << work;
    EXPECT_EQ(FilesUnder(cache_ / "P" / work), CheckedOutFiles(archive_ / "P" / work)) << work;
    EXPECT_EQ(UnlockScenario("P", work.c_str(), nullptr), 1);
  }

  // A project so named, checked out: listed, and its copy outlives another
  // process's purge.
  PutScenario(archive_ / "replaced2020Q1" / "BaseCase", 26);
  ASSERT_EQ(plCacheCreateProject("replaced2020Q1", "BaseCase", 0, 0), 1);
  held_.push_back((archive_ / "replaced2020Q1" / "BaseCase" / kLockFileName).string());
  CStrList projects;
  ASSERT_EQ(plGetProjectNames(&projects), 1);
  EXPECT_EQ(projects.Texts(), (std::vector<std::string>{"P", "replaced2020Q1"}));
  ASSERT_EQ(plArchiveGetProjectNames(&projects), 1);
  EXPECT_EQ(projects.Texts(), (std::vector<std::string>{"P", "replaced2020Q1"}));
  EXPECT_EQ(pl::fs::testing::RunInChildWithin(std::chrono::seconds(20), [] { return plCachePurgeProjects(); }), 1);
  EXPECT_EQ(FilesUnder(cache_ / "replaced2020Q1" / "BaseCase").size(), 26u);
  EXPECT_EQ(UnlockScenario("replaced2020Q1", "BaseCase", nullptr), 1);
  held_.clear();
  // Such names get no special protection either. With no lock left, they are purged like other
  // cached scenarios.
  EXPECT_EQ(plCachePurgeProjects(), 1);
  EXPECT_TRUE(stdfs::is_empty(cache_));
}

// A sweep removes a directory beside the scenarios (or the cached projects)
// only when the module marked it as its own: a name no project or scenario
// may take, and inside it an owner file no process holds, or nothing at all
// (its maker was killed before it wrote one). The same name without the
// owner file, or the owner file under another name, is not the module's.
TEST_F(CacheFunctionsTest, OnlyWorkDirectoriesMarkedAsTheModulesAreSwept) {
  // The rows vary the name, the owner file and the content one against another. The reserved name
  // matches in any case of its letters. With content but no owner file it is kept, and an owner
  // file under another name does not make a directory the module's.
  const struct {
    const char* name;
    bool owner_file;
    bool content;
    bool swept;
  } cases[] = {
      {".~saving.AbC123", true, true, true},
      {".~SAVING.AbC123", true, false, true},
      {".~saving.AbC123", false, false, true},
      {".~saving.AbC123", false, true, false},
      {"replacedAbC123", true, true, false},
      {"savingAbC123", true, true, false},
  };
  // The same rules have to hold in an archived project, in a cached project and in the cache root
  // itself, where the purge keeps its work.
  for (const stdfs::path& dir : {archive_ / "P", cache_ / "P", cache_}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(dir.string() + " " + c.name + (c.owner_file ? " owned" : "") + (c.content ? " full" : ""));
      const stdfs::path work = dir / c.name;
      stdfs::create_directories(work);
      if (c.content) PutScenario(work / "scenario" / "S", 3);
      const stdfs::path owner = work / "OWNER.LCK";
      // The record names this user and computer, and the file is written without being locked, so
      // it reads as the mark of an owner that has ended.
      if (c.owner_file) PutFile(owner, FormatLockRecord(1, CurrentUserName(), ComputerName(), owner.string()));
      // The question is asked before the sweep and has to agree with what the sweep then does.
      EXPECT_EQ(HasAbandonedSaveWork(dir.string()), c.swept);
      RemoveAbandonedSaveWork(dir.string(), dir.parent_path().string());
      EXPECT_EQ(stdfs::exists(work), !c.swept);
      if (!c.swept) {
        // What is kept has to be whole: 3 files of content plus the owner file where there is one.
        // The row "replacedAbC123" has both and must still count 4.
        EXPECT_EQ(FilesUnder(work).size(), (c.content ? 3u : 0u) + (c.owner_file ? 1u : 0u));
      }
      stdfs::remove_all(work);
    }
  }
}

TEST_F(CacheFunctionsTest, ProjectFunctionsRefuseWhatTheyCannotUse) {
  EXPECT_EQ(plRenumberProject("P", "S", 1, 1), 0) << "not cached";
  EXPECT_EQ(plRenumberProject("", "S", 1, 1), 0);
  EXPECT_EQ(plIsProjectNumbered("P", "S"), 0);
  EXPECT_EQ(DisconnectStreamapi(nullptr, "S1", 3005, 1, 1), 0);

  char dir[512];
  // P/S does not exist yet and is made further down, so the call forms the path without asking for
  // the directory. A name such as ".." is still refused.
  ASSERT_EQ(plGetProjectDir("P", "S", dir, 0), 1);
  // Both sides are brought to the same separators first, as the answer may use others than the
  // test's own path.
  EXPECT_EQ(pl::fs::NormalizeSeparators(dir), pl::fs::NormalizeSeparators((cache_ / "P" / "S").string()));
  EXPECT_EQ(plGetProjectDir("..", "S", dir, 0), 0);
  ASSERT_EQ(plGetProjectLocation(dir, 0), 1);
  EXPECT_EQ(std::string(dir), archive_.string());

  const stdfs::path scenario = cache_ / "P" / "S";
  stdfs::create_directories(scenario);
  // GetSimulatorType takes no project and looks in the current directory, so the test has to move
  // into the empty scenario first.
  ASSERT_TRUE(pl::fs::SetCurrentDirectory(scenario.string()).ok());
  EXPECT_EQ(GetSimulatorType(), 0) << "no projinfo";
}

TEST(FreeSpaceTest, AsksTheNearestExistingDirectory) {
  auto temp = pl::fs::TempDirectory::Create("pl_space");
  ASSERT_TRUE(temp.ok());
  // Two levels are missing, so the search has to climb more than one step before it reaches the
  // temporary directory.
  const std::string missing = (temp->path() / "not" / "yet").string();
  EXPECT_TRUE(HasFreeSpace(missing, 1));
  // All bits set is the largest 64-bit number, 2^64 - 1 bytes, more than a real disk has free. The
  // answer false shows that the space is really compared and not just taken as enough for a
  // missing path.
  EXPECT_FALSE(HasFreeSpace(missing, ~std::uint64_t{0}));
}

}  // namespace
}  // namespace pl::session
