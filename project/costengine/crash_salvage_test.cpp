/*
 * Runs the start-up crash check on an installed home and compares its return value, the boxes it
 * raised and the files it left. The fixture makes P1/BaseCase current and cached. A test then
 * plants a lock file and a session file, queues the answer to the salvage question, and calls the
 * check. A crashed session is just files that no process holds, while a running one is a real
 * child process holding its lock, because the check goes by the holder and not by the record's
 * text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/test_child.h"
#include "platform/fs/test_files.h"
#include "platform/process/identity.h"
#include "platform/base/project_path.h"
#include "platform/ui/box_recorder.h"
#include "project/api/pl_api.h"
#include "project/core/current_project.h"
#include "project/costengine/app_tasks.h"
#include "project/session/lock_files.h"
#include "project/session/scenario_lock.h"
#include "project/session/session_test_support.h"
#include "project/testing/home_test.h"

namespace pl::costengine {
namespace {

namespace stdfs = std::filesystem;
using namespace std::chrono_literals;
using fs::testing::GetFile;
using fs::testing::PutFile;

// The installation's sample project P1, cached and current, after a session
// that may have crashed while it had the scenario checked out.
class CrashSalvageTest : public project::testing::InstalledHomeTest {
 protected:
  void SetUp() override {
    InstalledHomeTest::SetUp();
    ASSERT_EQ(plInit("Velora Pelorin"), 1);
    ASSERT_EQ(plLogin(nullptr, nullptr), 1);
    // The check takes the project to salvage or drop from this setting, not from its own
    // arguments.
    ASSERT_EQ(facade::SetCurrentProjectScenario("P1", "BaseCase"), 1);
    // Without a cached copy here, the tests that expect it to be gone afterwards would pass for
    // nothing.
    ASSERT_TRUE(stdfs::exists(cache_ / "P1" / "BaseCase" / "proj.aee"));
  }
  void TearDown() override {
    plTerminate();
    InstalledHomeTest::TearDown();
  }

  // Has the root/project/scenario/PROJECT.LCK shape that the check accepts as a scenario lock.
  stdfs::path Lock(const std::string& project) const { return archive_ / project / "BaseCase" / "PROJECT.LCK"; }
  stdfs::path SessionFile() const { return cache_ / "SESSION.LCK"; }

  // The lock file at `lock` as a crashed session of `user` left it, and the
  // session file with its record.
  void LeaveCrashedSession(const stdfs::path& lock, const std::string& user = process::CurrentUserName()) {
    // Both files get the same record. By default it names this user on this computer, which the
    // release of the lock demands; another `user` makes the release fail.
    const std::string record = session::FormatLockRecord(0x2A, user, process::ComputerName(), lock.string());
    PutFile(lock, record);
    PutFile(SessionFile(), record + "\n");
  }

  // Runs the check as the host does at start-up, before opening P1/BaseCase.
  int Check() { return CplAppTasks::CheckLockFileForCrash("P1", "BaseCase"); }

  // The captions in the order the boxes came up, so one comparison covers which boxes appeared,
  // how many and in what sequence.
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const auto& box : boxes_.boxes()) captions.push_back(box.caption);
    return captions;
  }

  ui::ScopedBoxRecorder boxes_;
};

// The check returns 1 as soon as it finds no session file, before it reads any record.
TEST_F(CrashSalvageTest, WithoutASessionFileNothingHappens) {
  EXPECT_EQ(Check(), 1);
  EXPECT_TRUE(boxes_.boxes().empty());
  EXPECT_TRUE(stdfs::exists(cache_ / "P1" / "BaseCase"));
}

// The recorded lock does not resolve to a file on disk, so no salvage is offered. The holder "ann"
// on "PC7" plays no part, since ownership matters only when a lock is released.
TEST_F(CrashSalvageTest, ASessionFileWhoseLockIsGoneIsDeletedSilently) {
  PutFile(SessionFile(), session::FormatLockRecord(1, "ann", "PC7", Lock("P1").string()) + "\n");
  EXPECT_EQ(Check(), 1);
  EXPECT_FALSE(stdfs::exists(SessionFile()));
  EXPECT_TRUE(boxes_.boxes().empty());
  EXPECT_TRUE(stdfs::exists(cache_ / "P1" / "BaseCase"));
}

TEST_F(CrashSalvageTest, SalvageSavesTheCachedWorkUnderTheNextFreeNumber) {
  // The name search tries P1.1, then P1.2, finds a scenario directory under both and settles on
  // P1.3.
  for (const char* taken : {"P1.1", "P1.2"}) stdfs::create_directories(archive_ / taken / "BaseCase");
  // A marker found only in the cache: seeing it in P1.3 proves that the cached work was saved, not
  // a copy of the archived P1.
  PutFile(cache_ / "P1" / "BaseCase" / "notes.dat", "work of the crashed session");
  PutFile(cache_ / "P1" / "BaseCase" / "projlast.err", "left over");
  LeaveCrashedSession(Lock("P1"));
  boxes_.AnswerNext(IDYES);

  EXPECT_EQ(Check(), 1);

  // "QUESTION" comes up only because Check passes the same project and scenario as the current
  // ones.
  ASSERT_EQ(Captions(), (std::vector<std::string>{"WARNING", "Message", "QUESTION"}));
  EXPECT_EQ(boxes_.boxes()[0].text, "Last session for 'P1' was not properly closed by '" + process::CurrentUserName() +
                                        "'Do you want to salvage it");
  EXPECT_EQ(boxes_.boxes()[1].text, "New Project 'P1.3' created and saved");
  EXPECT_EQ(boxes_.boxes()[2].text, "Do you want to open the salvaged project");
  const stdfs::path saved = archive_ / "P1.3" / "BaseCase";
  EXPECT_EQ(GetFile(saved / "notes.dat"), "work of the crashed session");
  EXPECT_TRUE(stdfs::exists(saved / "proj.aee"));
  EXPECT_FALSE(stdfs::exists(saved / "projlast.err"));
  // Nothing keeps either project locked; the cached work is in the archive now.
  EXPECT_FALSE(stdfs::exists(saved / "PROJECT.LCK"));
  EXPECT_FALSE(stdfs::exists(Lock("P1")));
  EXPECT_FALSE(stdfs::exists(cache_ / "P1" / "BaseCase"));
  EXPECT_FALSE(stdfs::exists(SessionFile()));
  EXPECT_TRUE(stdfs::exists(archive_ / "P1" / "BaseCase" / "proj.aee"));
}

// A salvage that saves nothing says so, offers nothing to open and locks
// nothing.
TEST_F(CrashSalvageTest, ASalvageThatSavesNothingSaysWhatHappened) {
  const struct {
    const char* label;
    const char* current_project;
    const char* message;
  } cases[] = {
      {"no cached scenario to save", "P1",
       "New Project 'P1.1' could not be saved: the work of 'P1 - BaseCase' stays in the project cache."},
      {"no current project", "", "No project is current: the work of the last session cannot be salvaged."},
  };
  // Leaves the save nothing to work on in the first case. The second case stops earlier, at the
  // empty project name.
  ASSERT_TRUE(stdfs::remove_all(cache_ / "P1" / "BaseCase") > 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A recorder for each case, so that front and back below are boxes of this case alone.
    ui::ScopedBoxRecorder boxes;
    ASSERT_EQ(facade::SetCurrentProjectScenario(c.current_project, "BaseCase"), 1);
    // Planted anew on each pass, because the check before it removed both the lock and the session
    // file.
    LeaveCrashedSession(Lock("P1"));
    boxes.AnswerNext(IDYES);

    EXPECT_EQ(Check(), 1);

    // The save's own error, if any, comes between; nothing offers to open.
    ASSERT_GE(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes().front().caption, "WARNING");
    EXPECT_EQ(boxes.boxes().back().caption, "Message");
    EXPECT_EQ(boxes.boxes().back().text, c.message);
    for (const auto& box : boxes.boxes()) EXPECT_NE(box.caption, "QUESTION");
    // No lock is left on the project that was not saved.
    EXPECT_FALSE(stdfs::exists(Lock("P1.1")));
    EXPECT_FALSE(stdfs::exists(archive_ / "P1.1")) << "nor the directories the lock made";
    // An empty project name would give "" + "." + "1", so this directory would show that the
    // salvage went on without a project.
    EXPECT_FALSE(stdfs::exists(archive_ / ".1"));
    EXPECT_FALSE(stdfs::exists(SessionFile()));
  }
}

TEST_F(CrashSalvageTest, DecliningDropsOnlyTheCurrentScenariosCachedCopy) {
  PutFile(cache_ / "P1" / "Case2" / "proj.aee", "another scenario");
  LeaveCrashedSession(Lock("P1"));
  boxes_.AnswerNext(IDNO);

  // The caller means to open another project, yet the cached copy dropped is that of the current
  // P1/BaseCase.
  EXPECT_EQ(CplAppTasks::CheckLockFileForCrash("Other", "BaseCase"), 1);

  EXPECT_EQ(Captions(), std::vector<std::string>{"WARNING"});
  EXPECT_FALSE(stdfs::exists(cache_ / "P1" / "BaseCase"));
  EXPECT_TRUE(stdfs::exists(cache_ / "P1" / "Case2" / "proj.aee"));
  EXPECT_FALSE(stdfs::exists(Lock("P1")));
  EXPECT_FALSE(stdfs::exists(SessionFile()));
  EXPECT_FALSE(stdfs::exists(archive_ / "P1.1"));
}

TEST_F(CrashSalvageTest, ALockHeldByARunningProcessStays) {
  // `ready` carries the child's result to the parent; `release` keeps the child waiting until the
  // parent closes its end.
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const std::string lock = Lock("P1").string();
  const pid_t child = ::fork();
  // The child must close its own copy of the write end of `release`, or its read would never see
  // the end of the pipe.
  if (child == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    char byte = session::TakeLockFile(lock, 7).ok() ? 1 : 0;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
    ::read(release[0], &byte, 1);  // holds the lock until the parent is done
    ::_exit(0);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char taken = 0;
  // Blocks until the child has tried for the lock, so the check cannot run too early. A child that
  // died first gives 0 bytes and fails here.
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(taken, 1);
  PutFile(SessionFile(), GetFile(lock) + "\n");

  EXPECT_EQ(Check(), 1);
  EXPECT_EQ(GetFile(SessionFile()), GetFile(lock) + "\n") << "the running session's record stays";

  ::close(release[1]);
  EXPECT_EQ(fs::testing::AwaitChildren({child}, std::chrono::steady_clock::now() + 10s).front(), 0);
  EXPECT_TRUE(stdfs::exists(lock));
  EXPECT_TRUE(boxes_.boxes().empty());
  EXPECT_TRUE(stdfs::exists(cache_ / "P1" / "BaseCase"));
}

// The record of a running session is read whole at any length, so the
// check of another process never takes it for the record of a crash.
TEST_F(CrashSalvageTest, ALongRecordOfARunningSessionStays) {
  const struct {
    stdfs::path location;
    std::string project;
  } cases[] = {
      {archive_, std::string(200, 'P')},
      {archive_ / std::string(140, 'a') / std::string(140, 'b'), "P2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.project.size());
    ASSERT_EQ(CplProjectPath::SetArchiveLocation(c.location.c_str()), 1);
    session::testing::WaitingChild running([&] { return session::LockScenario(c.project.c_str(), "BaseCase", 0); });
    ASSERT_EQ(running.answer(), 1);
    const stdfs::path lock = c.location / c.project / "BaseCase" / "PROJECT.LCK";
    // Makes sure the case really is a long one; in the second, the two added directories alone
    // take 140 + 1 + 140 = 281 characters.
    ASSERT_GT(GetFile(lock).size(), 259u);
    // Locking the scenario wrote the session file too, so this test plants no record itself.
    ASSERT_EQ(GetFile(SessionFile()), GetFile(lock) + "\n");
    ASSERT_EQ(CplProjectPath::SetArchiveLocation(archive_.c_str()), 1);

    EXPECT_EQ(Check(), 1);
    EXPECT_EQ(GetFile(SessionFile()), GetFile(lock) + "\n") << "the running session's record stays";
    EXPECT_TRUE(boxes_.boxes().empty());
    running.End(false);
    // The next pass expects the session file to hold its own record alone.
    stdfs::remove(SessionFile());
  }
}

TEST_F(CrashSalvageTest, TheCrashedSessionBehindARunningOneIsFoundAndOnlyItsRecordGoes) {
  stdfs::create_directories(archive_ / "P2" / "BaseCase");
  const std::string running_lock = Lock("P2").string();
  session::testing::WaitingChild running([&] { return session::TakeLockFile(running_lock, 7).ok() ? 1 : 0; });
  ASSERT_EQ(running.answer(), 1);
  LeaveCrashedSession(Lock("P1"));
  const std::string running_record = GetFile(running_lock) + "\n";
  // LeaveCrashedSession overwrote the session file, so the running record is put in front
  // afterwards. The check must pass over the live first line to reach the crashed second one.
  PutFile(SessionFile(), running_record + GetFile(SessionFile()));
  boxes_.AnswerNext(IDNO);

  EXPECT_EQ(Check(), 1);

  EXPECT_EQ(Captions(), std::vector<std::string>{"WARNING"});
  EXPECT_FALSE(stdfs::exists(Lock("P1")));
  EXPECT_FALSE(stdfs::exists(cache_ / "P1" / "BaseCase"));
  EXPECT_EQ(GetFile(SessionFile()), running_record);
  EXPECT_TRUE(stdfs::exists(running_lock));
}

TEST_F(CrashSalvageTest, ARecordNamingNoScenarioLockOfTheArchiveCountsAsNoLock) {
  // `outside` has the right shape but lies under no archive root; `deeper` lies under one but has
  // a directory too many.
  const stdfs::path outside = dir_ / "elsewhere" / "P1" / "BaseCase" / "PROJECT.LCK";
  const stdfs::path deeper = archive_ / "P1" / "BaseCase" / "x" / "PROJECT.LCK";
  for (const stdfs::path& lock : {outside, deeper}) {
    SCOPED_TRACE(lock.string());
    LeaveCrashedSession(lock);
    EXPECT_EQ(Check(), 1);
    // The lock file stays because it was never accepted for release, while its record still goes
    // as that of a dead session.
    EXPECT_TRUE(stdfs::exists(lock));
    EXPECT_FALSE(stdfs::exists(SessionFile()));
  }
  EXPECT_TRUE(boxes_.boxes().empty());
  // A line that is no record at all: the file is not read whole, and is
  // refused as it stands.
  PutFile(SessionFile(), "garbage\n");
  EXPECT_EQ(Check(), 0);
  EXPECT_EQ(GetFile(SessionFile()), "garbage\n");
  ASSERT_EQ(Captions(), std::vector<std::string>{"ERROR"});
  EXPECT_NE(boxes_.boxes()[0].text.find("SESSION.LCK is not whole"), std::string::npos) << boxes_.boxes()[0].text;
  EXPECT_TRUE(stdfs::exists(cache_ / "P1" / "BaseCase"));
}

TEST_F(CrashSalvageTest, AStaleLockOfSomeoneElseIsRefusedAndTheSessionFileStays) {
  // No process holds this lock, so it is picked for salvage, but its user differs and the release
  // is refused. The check returns 0 before the salvage question and before any record is removed.
  LeaveCrashedSession(Lock("P1"), "someone-else");
  EXPECT_EQ(Check(), 0);
  ASSERT_EQ(Captions(), std::vector<std::string>{"ERROR"});
  EXPECT_EQ(boxes_.boxes()[0].text,
            "Error attempting salvage of 'P1 - BaseCase'.Project in use. Please close the project opened to continue "
            "session.");
  EXPECT_TRUE(stdfs::exists(Lock("P1")));
  EXPECT_TRUE(stdfs::exists(SessionFile()));
  EXPECT_TRUE(stdfs::exists(cache_ / "P1" / "BaseCase"));
}

}  // namespace
}  // namespace pl::costengine
