/*
 * Exercises scenario locks with real files and real processes: taking and refusing them, telling
 * stale from live, and keeping the session file that lists their records. A lock is one file per
 * scenario below the archive directory, while the session file lies in the cache root and holds
 * one record per line. The fixture gives each test fresh directories and records the message
 * boxes. Whether a lock is live depends on a process still holding it, so tests fork children that
 * take a lock and then end, or wait on a pipe while the parent looks. Children answer by exit
 * status or by one byte on a pipe, since their memory is not the parent's.
 */
#include "project/session/lock_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/project_path.h"
#include "platform/fs/sync.h"
#include "platform/fs/test_child.h"
#include "platform/fs/test_files.h"
#include "platform/process/identity.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/ui/box_recorder.h"
#include "project/api/pl_api.h"
#include "project/session/scenario_lock.h"

namespace pl::session {
namespace {

using namespace std::chrono_literals;
using pl::fs::testing::GetFile;
using pl::fs::testing::RunInChildWithin;
using pl::fs::testing::WaitingChild;
using pl::process::ComputerName;
using pl::process::CurrentUserName;
using pl::fs::testing::PutFile;

// The lock file a flush observer looks at; observers take no state.
std::string& WatchedLock() {
  // The path is set before the fork, so the child finds it in its own copy of the memory; a
  // captureless lambda can reach it here without a context argument.
  static std::string path;
  return path;
}

// Points the process-wide settings and project paths at directories of the test's own, with the
// session file under `cache_` and the lock files under `archive_`, so that no real project is
// touched.
class LockTest : public pl::fs::testing::TempDirTest {
 protected:
  // The order matters: the base class makes `dir_`, and the settings home must be in place before
  // the projects directory is stored in it.
  void SetUp() override {
    TempDirTest::SetUp();
    ASSERT_TRUE(pl::settings::SetHome((dir_ / "home").string()).ok());
    cache_ = dir_ / "projects";
    archive_ = dir_ / "archive";
    std::filesystem::create_directories(cache_);
    std::filesystem::create_directories(archive_);
    ASSERT_EQ(PlRegSetInstallDir("ProjectsDir", cache_.c_str()), 1);
    CplProjectPath::SetArchiveLocation(archive_.c_str());
  }
  // These paths and the home are static state that outlives the fixture; left set, they would
  // point the next test of this process at the directories of this one.
  void TearDown() override {
    CplProjectPath::SetProject(nullptr);
    CplProjectPath::SetScenario(nullptr);
    CplProjectPath::SetArchiveLocation(nullptr);
    pl::settings::ClearHome();
  }
  // Only composes the path, for example archive/P1/Base plus the lock file name; neither the
  // directories nor the file are created.
  std::string LockOf(const std::string& project, const std::string& scenario) const {
    return (archive_ / project / scenario / kLockFileName).string();
  }
  std::string Session() const { return GetFile(cache_ / kSessionFileName); }

  // Runs `body` in a child process and answers its exit status.
  template <typename Body>
  static int InChild(Body body) {
    // The child starts with a copy of the parent's memory, so what `body` changes there stays in
    // the child; files and exit status are the results that reach the parent.
    const pid_t child = ::fork();
    // Leaving by `_exit` keeps the child from running the rest of the test and the parent's exit
    // handlers. A status carries eight bits, so bodies answer with small non-negative numbers.
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status; -1 can't be mistaken for one, as those are 0
    // to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Boxes add up over a whole test, so tests that loop over cases note the count before a call and
  // look at what came after it.
  pl::ui::ScopedBoxRecorder boxes_;
  std::filesystem::path cache_;
  std::filesystem::path archive_;
};

// The number is padded with blanks to eight columns, so 255 gives six blanks and FF. A wider one
// keeps its low eight digits: 0x1ABCDEF01 loses the leading 1 and becomes ABCDEF01. An empty user
// name is written as [ERROR], so the field is not blank.
TEST(LockRecordTest, NumberIsEightColumnsOfUpperHexWithoutLineEnd) {
  struct Case {
    std::uintptr_t number;
    const char* user;
    const char* expected;
  } const cases[] = {
      {0, "ann", "       0|ann|PC7|/a/PROJECT.LCK"},
      {255, "ann", "      FF|ann|PC7|/a/PROJECT.LCK"},
      {0x1ABCDEF01, "ann", "ABCDEF01|ann|PC7|/a/PROJECT.LCK"},
      {1, "", "       1|[ERROR]|PC7|/a/PROJECT.LCK"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatLockRecord(c.number, c.user, "PC7", "/a/PROJECT.LCK"), c.expected);
  }
}

TEST(LockRecordTest, TimeTextNamesDayAndMonth) {
  std::tm local{};
  // Years count from 1900 and months from 0, so 122 and 0 mean January 2022.
  local.tm_year = 122;
  local.tm_mon = 0;
  local.tm_mday = 2;
  local.tm_hour = 9;
  local.tm_min = 5;
  // A negative value lets mktime work out daylight saving time itself, so the hour comes back as
  // 09:05 in whatever zone the test runs.
  local.tm_isdst = -1;
  EXPECT_EQ(LockTimeText(std::mktime(&local)), " at 09:05 on Sunday, Jan 02, 2022");
}

// A path passes with exactly two plain directory names between the root and the lock file name, in
// any letter case and with either separator. The root must match as a whole directory: /archive2
// begins with the characters of /arch but does not lie under it.
TEST(LockRecordTest, OnlyScenarioLockPathsUnderTheRootAreAccepted) {
  struct Case {
    const char* path;
    bool accepted;
  } const cases[] = {
      {"/arch/P1/Base/PROJECT.LCK", true},
      {"\\arch\\p1\\base\\project.lck", true},
      {"/ARCH/P1/Base/Project.lck", true},
      {"/arch/P1/PROJECT.LCK", false},
      {"/arch/P1/Base/x/PROJECT.LCK", false},
      {"/arch/../etc/Base/PROJECT.LCK", false},
      {"/arch/P1/Base/passwd", false},
      {"/archive2/P1/Base/PROJECT.LCK", false},
      {"/etc/P1/Base/PROJECT.LCK", false},
      {"/arch/P1/Base/PROJECT.LCK/x", false},
      {"/arch/P1/Base/PROJECT.LCKx", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsScenarioLockPath(c.path, "/arch"), c.accepted) << c.path;
}

TEST_F(LockTest, LockWritesTheRecordAndTheSessionLine) {
  ASSERT_EQ(LockScenario("P1", "Base", 0), 1);
  const std::string lock = LockOf("P1", "Base");
  // The record is rebuilt from its parts rather than read from the file, so the number, user,
  // computer and path are all checked.
  const std::string record = FormatLockRecord(0, CurrentUserName(), ComputerName(), lock);
  EXPECT_EQ(GetFile(lock), record);
  // The lock file holds the bare record; the line end belongs to the session file, where it
  // separates records.
  EXPECT_EQ(Session(), record + "\n");
  EXPECT_TRUE(IsLockFileLive(lock));
  // This call asks for a stale lock, one whose holder has ended; a lock that this process still
  // holds therefore answers 0.
  EXPECT_EQ(DidILockTheProjectScenario("P1", "Base", nullptr), 0);
  EXPECT_EQ(LockScenario("p1", "base", 0), 0) << "a held lock refuses a second one";

  EXPECT_EQ(UnlockScenario("P1", "Base", nullptr), 1);
  EXPECT_FALSE(std::filesystem::exists(lock));
  EXPECT_FALSE(std::filesystem::exists(cache_ / kSessionFileName));
  EXPECT_FALSE(std::filesystem::exists(cache_ / kSessionGuardFileName)) << "the guard goes with the session file";
}

TEST_F(LockTest, ALockTakenAgainOverItsLeftOverIsOneSessionRecord) {
  // A session that ended without closing leaves its lock and its record;
  // its lock is cleared, and the same scenario locked again.
  ASSERT_EQ(InChild([] { return LockScenario("P1", "Base", 0); }), 1);
  const std::string lock = LockOf("P1", "Base");
  ASSERT_TRUE(ReleaseLockFile(lock).ok());
  ASSERT_EQ(LockScenario("P1", "Base", 0), 1);
  // Number, user, computer and path are the same both times, so the two records are equal text.
  // Merely appending the second would leave two lines; one is expected.
  EXPECT_EQ(Session(), GetFile(lock) + "\n");
  EXPECT_EQ(UnlockScenario("P1", "Base", nullptr), 1);
  EXPECT_FALSE(std::filesystem::exists(cache_ / kSessionFileName));
}

TEST_F(LockTest, SecondProcessIsRefusedAndTheFileIsUnchanged) {
  // The two processes use different numbers, 7 and 9, so an overwritten record would differ from
  // `before` even though user, computer and path are the same.
  ASSERT_EQ(LockScenario("P1", "Base", 7), 1);
  const std::string before = GetFile(LockOf("P1", "Base"));
  EXPECT_EQ(InChild([] { return LockScenario("P1", "Base", 9); }), 0);
  EXPECT_EQ(InChild([] { return UnlockScenario("P1", "Base", nullptr); }), 0);
  EXPECT_EQ(GetFile(LockOf("P1", "Base")), before);
  EXPECT_EQ(UnlockScenario("P1", "Base", nullptr), 1);
}

TEST_F(LockTest, RefusedLockNamesTheHolder) {
  // The file is put there by hand, with no process behind it: a lock naming another user and
  // computer refuses the scenario even though nobody holds it open.
  PutFile(LockOf("P1", "Base"), "       0|bob|PC9|x");
  EXPECT_EQ(LockScenario("P1", "Base", 0), 0);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "Project in use");
  EXPECT_NE(boxes_.boxes()[0].text.find("by bob on computer 'PC9'"), std::string::npos);
  EXPECT_EQ(GetFile(LockOf("P1", "Base")), "       0|bob|PC9|x");
}

// A process killed as it flushes its lock record: the lock's name must not
// show yet (the record is whole only once flushed), nothing may be left under
// it, and the next lock of the scenario is taken without help.
TEST_F(LockTest, AProcessKilledWhileTakingItsLockLeavesNoLockBehind) {
  const std::string lock = LockOf("P1", "Base");
  WatchedLock() = lock;
  const int child = InChild([] {
    // The observer ends the child at its first file flush, which stands in for a kill at that
    // moment. Status 0 means the lock's name was still absent, 1 that it already existed.
    pl::fs::SetSyncObserver([](pl::fs::SyncKind kind) {
      if (kind == pl::fs::SyncKind::kFile) ::_exit(std::filesystem::exists(WatchedLock()) ? 1 : 0);
    });
    LockScenario("P1", "Base", 0);
    // Reached only if LockScenario returned without a file flush; the separate status keeps the
    // test from passing when the observer never ran.
    return 2;
  });
  EXPECT_EQ(child, 0) << (child == 1 ? "the lock's name showed before its record was flushed" : "no flush seen");
  EXPECT_FALSE(std::filesystem::exists(lock));
  EXPECT_EQ(LockScenario("P1", "Base", 0), 1);
  // No box means that the lock was taken without meeting any trace of the killed process.
  EXPECT_TRUE(boxes_.boxes().empty());
  EXPECT_EQ(UnlockScenario("P1", "Base", nullptr), 1);
}

// What a build that wrote its record after creating the file left when it
// was killed in between: a lock that names no one is no stale lock of this
// user, so it refuses the scenario and stays until someone removes it.
TEST_F(LockTest, AnEmptyLockNamesNoOneAndIsKept) {
  const std::string lock = LockOf("P1", "Base");
  PutFile(lock, "");
  EXPECT_EQ(DidILockTheProjectScenario("P1", "Base", nullptr), 0);
  EXPECT_EQ(LockScenario("P1", "Base", 0), 0);
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].caption, "Project in use");
  // Both names are empty, hence the two blanks after "by" and the empty quotes; the box still
  // appears instead of failing on a record without fields.
  EXPECT_NE(boxes_.boxes()[0].text.find(" by  on computer ''"), std::string::npos) << boxes_.boxes()[0].text;
  EXPECT_EQ(UnlockScenario("P1", "Base", nullptr), 0);
  EXPECT_FALSE(ReleaseLockFile(lock).ok());
  // Holding the lock as stale is refused too, so this way of clearing leftovers can't take the
  // file either.
  EXPECT_TRUE(StaleLockHold::Hold(lock).status().code() == StatusCode::kInvalidArgument);
  EXPECT_TRUE(std::filesystem::exists(lock));
  EXPECT_EQ(GetFile(lock), "");
}

TEST_F(LockTest, StaleLockIsMineOnlyAfterTheHolderEnds) {
  // Two pipes order the processes: `ready` brings the child's answer once it has tried to lock,
  // and `release` keeps the child alive until the parent closes its write end. The child closes
  // its own copy of that end, or its read would never see the end of file.
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    const int locked = LockScenario("P1", "Base", 0);
    // The result, 0 or 1, fits the one byte that is sent; the parent checks it, so a failed lock
    // is not taken for a live one.
    char byte = static_cast<char>(locked);
    if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
    ::read(release[0], &byte, 1);
    ::_exit(0);  // ends without unlocking, as a crash would
  }
  ::close(ready[1]);
  ::close(release[0]);
  char locked = 0;
  // Blocks until the child has answered. The parent has closed its own write end, so a child that
  // dies early gives a read of 0 bytes instead of a hang.
  ASSERT_EQ(::read(ready[0], &locked, 1), 1);
  ASSERT_EQ(locked, 1);
  // The record names this user and computer, as a stale lock of one's own would; the living holder
  // alone makes the answer 0 here and 1 after the child has ended.
  EXPECT_EQ(DidILockTheProjectScenario("P1", "Base", nullptr), 0);
  EXPECT_EQ(UnlockScenario("P1", "Base", nullptr), 0) << "a live lock of another process stays";
  ::close(release[1]);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);

  EXPECT_EQ(DidILockTheProjectScenario("P1", "Base", nullptr), 1);
  EXPECT_EQ(UnlockScenario("P1", "Base", nullptr), 1) << "my stale lock may go";
  EXPECT_FALSE(std::filesystem::exists(LockOf("P1", "Base")));
}

// Installations sharing an archive each have a cache root and a session
// file, and lock with numbers of their own: a lock is this installation's
// when its record names its number, user and computer; a checkout of its
// once its session file lists that record; busy while another process
// holds it. Every other lock, whatever the session file says, is not.
TEST_F(LockTest, StandingTellsThisInstallationsCheckoutFromEveryOtherLock) {
  // Two different numbers stand for two installations, as user and computer are the same for every
  // process this test starts.
  constexpr std::uintptr_t kMine = 0x5EC0FFEE;
  constexpr std::uintptr_t kTheirs = 0x0DDBA11;
  const std::string lock = LockOf("P1", "Base");
  const std::filesystem::path other = dir_ / "other-projects";
  std::filesystem::create_directories(other);
  // Runs `body` in a child process of the other installation (the setting
  // is the home's, which the parent reads too: it is put back).
  const auto in_other_installation = [&](const std::function<int()>& body) {
    // Statuses 2 and 3 report a setting that could not be changed or put back, apart from the 0 or
    // 1 that LockScenario answers. The setting is restored in the child, before the parent goes
    // on.
    return InChild([&] {
      if (PlRegSetInstallDir("ProjectsDir", other.c_str()) != 1) return 2;
      const int answer = body();
      return PlRegSetInstallDir("ProjectsDir", cache_.c_str()) == 1 ? answer : 3;
    });
  };
  // A child holding the lock it took until the object goes.
  std::unique_ptr<WaitingChild> held;
  // Each case leaves files, and perhaps a holder, behind; the loop below then asks for the
  // standing from this process, with `kMine` as the installation's number.
  const struct {
    const char* lock;
    std::function<void()> leave;
    ScenarioLockStanding standing;
  } cases[] = {
      {"none", [] {}, ScenarioLockStanding::kUnlocked},
      {"a checkout of an earlier session",
       [&] { ASSERT_EQ(InChild([] { return LockScenario("P1", "Base", kMine); }), 1); },
       ScenarioLockStanding::kCheckedOut},
      {"a checkout of this process", [&] { ASSERT_EQ(LockScenario("P1", "Base", kMine), 1); },
       ScenarioLockStanding::kCheckedOut},
      {"a checkout that ended before its record",
       [&] { ASSERT_EQ(InChild([] { return TakeScenarioLock("P1", "Base", kMine); }), 1); },
       ScenarioLockStanding::kUnfinished},
      {"a checkout another process of this installation holds",
       [&] {
         // The child stays alive with its lock until `held` is reset, and `answer()` gives the
         // result of its call. The record is listed in the session file here, yet a live holder in
         // another process takes precedence and the standing is busy.
         held = std::make_unique<WaitingChild>([] { return LockScenario("P1", "Base", kMine); });
         ASSERT_EQ(held->answer(), 1);
       },
       ScenarioLockStanding::kBusy},
      {"a checkout under way in another process",
       [&] {
         // TakeScenarioLock leaves the lock without a line in the session file. With its holder
         // alive that is busy; after the holder ended, the same state is the unfinished case
         // above.
         held = std::make_unique<WaitingChild>([] { return TakeScenarioLock("P1", "Base", kMine); });
         ASSERT_EQ(held->answer(), 1);
       },
       ScenarioLockStanding::kBusy},
      {"a lock this installation took with another number",
       [&] { ASSERT_EQ(InChild([] { return LockScenario("P1", "Base", 0); }), 1); }, ScenarioLockStanding::kListedHere},
      {"another installation's checkout",
       [&] { ASSERT_EQ(in_other_installation([] { return LockScenario("P1", "Base", kTheirs); }), 1); },
       ScenarioLockStanding::kElsewhere},
      {"another installation's, taken after this one's was released",
       [&] {
         // The first checkout leaves its line in this installation's session file, and the lock
         // file is then replaced by one with `kTheirs`. The old line doesn't match the record now
         // in the file, so it must not count as a checkout.
         ASSERT_EQ(InChild([] { return LockScenario("P1", "Base", kMine); }), 1);
         ASSERT_TRUE(ReleaseLockFile(lock).ok());
         ASSERT_EQ(in_other_installation([] { return LockScenario("P1", "Base", kTheirs); }), 1);
       },
       ScenarioLockStanding::kElsewhere},
      {"another user's with this installation's number",
       [&] { PutFile(lock, FormatLockRecord(kMine, "someone-else", ComputerName(), lock)); },
       ScenarioLockStanding::kElsewhere},
      {"an empty lock file", [&] { PutFile(lock, ""); }, ScenarioLockStanding::kElsewhere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lock);
    c.leave();
    EXPECT_EQ(StandingOfScenarioLock("P1", "Base", kMine), c.standing);
    EXPECT_EQ(StandingOfScenarioLock("p1", "base", kMine), c.standing) << "names are taken without regard to case";
    // P3 has no lock in any case, so the answer has to come from the scenario asked about and not
    // from whatever the session file lists.
    EXPECT_EQ(StandingOfScenarioLock("P3", "Base", kMine), ScenarioLockStanding::kUnlocked);
    // The holder is ended before its files are removed, so that it does not reach into the next
    // case.
    held.reset();
    // One case locks in this process itself; as the file is removed directly and not through
    // UnlockScenario, the process has to drop its own note of the lock too.
    ForgetLockFile(lock);
    std::filesystem::remove(lock);
    std::filesystem::remove(cache_ / kSessionFileName);
    std::filesystem::remove(other / kSessionFileName);
  }
}

// A stale lock of this user on this computer refuses the scenario whatever
// the session file says of it: work under it may not be archived yet. Its
// holder names it in "Project in use" and lets it go with a release.
TEST_F(LockTest, AnyStaleLockOfThisUserRefusesUntilItIsReleased) {
  const std::string lock = LockOf("P1", "Base");
  // The four cases differ in what the session file says, from nothing to a file in another cache
  // root; the checks in the loop are the same for all, as the lock file alone decides.
  const struct {
    const char* left_by;
    std::function<void()> leave;
  } cases[] = {
      {"a hand", [&] { PutFile(lock, FormatLockRecord(0, CurrentUserName(), ComputerName(), lock)); }},
      {"a session whose session file was deleted",
       [&] {
         ASSERT_EQ(InChild([] { return LockScenario("P1", "Base", 0); }), 1);
         // The lock file stays while the list that named it goes, so only the record in the lock
         // itself can tell whose it is.
         std::filesystem::remove(cache_ / kSessionFileName);
       }},
      {"a session of another installation",
       [&] {
         ASSERT_EQ(InChild([this] {
                     // Another cache root, so another session file.
                     if (PlRegSetInstallDir("ProjectsDir", (dir_ / "other-projects").c_str()) != 1) return 2;
                     // The lock is taken while the other cache root is set, so its line goes to
                     // that root's session file; the archive is the same for both.
                     const int locked = LockScenario("P1", "Base", 0);
                     return PlRegSetInstallDir("ProjectsDir", cache_.c_str()) == 1 ? locked : 3;
                   }),
                   1);
       }},
      {"a session whose record went with another's",
       [&] {
         // Each call answers 1 when it takes its lock, so a sum of 2 proves that both were taken.
         ASSERT_EQ(InChild([] { return LockScenario("P1", "Base", 0) + LockScenario("P2", "Base", 0); }), 2);
         ASSERT_EQ(UnlockScenario("P2", "Base", nullptr), 1);
         ASSERT_TRUE(RemoveDeadSessionRecords().ok());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left_by);
    c.leave();
    ASSERT_TRUE(std::filesystem::exists(lock));
    const std::string before = GetFile(lock);
    // The recorder still has the boxes of earlier cases, so the new one is found at this index and
    // the size must grow by exactly one.
    const std::size_t shown = boxes_.boxes().size();
    EXPECT_EQ(LockScenario("P1", "Base", 0), 0);
    ASSERT_EQ(boxes_.boxes().size(), shown + 1);
    EXPECT_EQ(boxes_.boxes()[shown].caption, "Project in use");
    EXPECT_NE(boxes_.boxes()[shown].text.find("by " + CurrentUserName()), std::string::npos)
        << boxes_.boxes()[shown].text;
    EXPECT_EQ(GetFile(lock), before);
    // Unlocking works although this process never took the lock, since it is a stale one of this
    // user on this computer. Locking and unlocking once more shows that nothing of it is left in
    // the way.
    EXPECT_EQ(UnlockScenario("P1", "Base", nullptr), 1);
    EXPECT_EQ(LockScenario("P1", "Base", 0), 1) << "once released";
    EXPECT_EQ(UnlockScenario("P1", "Base", nullptr), 1);
    // Lines of earlier cases must not decide a later one, so each case starts without a session
    // file.
    std::filesystem::remove(cache_ / kSessionFileName);
  }
}

// Each case gets one field wrong and the other right, so user and computer must both match before
// a lock counts as one's own. No process holds these files, so liveness is not what protects them.
TEST_F(LockTest, StaleLockOfAnotherUserOrComputerIsNotDeleted) {
  struct Case {
    std::string user;
    std::string computer;
  } const cases[] = {
      {"someone-else", ComputerName()},
      {CurrentUserName(), "ANOTHER-PC"},
  };
  for (const Case& c : cases) {
    const std::string lock = LockOf("P1", "Base");
    PutFile(lock, FormatLockRecord(0, c.user, c.computer, lock));
    EXPECT_EQ(DidILockTheProjectScenario("P1", "Base", nullptr), 0) << c.user << " on " << c.computer;
    EXPECT_FALSE(ReleaseLockFile(lock).ok()) << c.user << " on " << c.computer;
    EXPECT_EQ(UnlockScenario("P1", "Base", nullptr), 0) << c.user << " on " << c.computer;
    EXPECT_TRUE(std::filesystem::exists(lock)) << c.user << " on " << c.computer;
  }
}

TEST_F(LockTest, LockRetakenAfterItsFileWasRemovedStaysWithTheNewHolder) {
  ASSERT_EQ(LockScenario("P1", "Base", 0), 1);
  const std::string lock = LockOf("P1", "Base");
  // Removing the name leaves the descriptor this process holds open on the old file; the next lock
  // creates a different file under the same path.
  std::filesystem::remove(lock);
  ASSERT_EQ(LockScenario("P1", "Base", 0), 1) << "this process takes it again";
  EXPECT_TRUE(HoldsLockFile(lock));
  // Asked from another process, so the answer can't come from this one's memory of having locked.
  // The time limit turns a call that hangs into a failure.
  EXPECT_EQ(RunInChildWithin(5s, [&] { return IsLockFileLive(lock) ? 0 : 1; }), 0);

  std::filesystem::remove(lock);
  int ready[2];
  int release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    ::close(release[1]);
    // The child keeps the new lock while the parent tries to release it, and only unlocks once the
    // parent closes `release`; its exit status then tells whether its own unlock worked.
    char byte = static_cast<char>(LockScenario("P1", "Base", 0));
    if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
    ::read(release[0], &byte, 1);
    ::_exit(UnlockScenario("P1", "Base", nullptr) == 1 ? 0 : 1);
  }
  ::close(ready[1]);
  ::close(release[0]);
  char locked = 0;
  ASSERT_EQ(::read(ready[0], &locked, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(locked, 1) << "another process takes it";
  // Taken while the child holds the lock, so that the comparison below shows whether a failed
  // unlock by the former holder touched the child's line.
  const std::string records = Session();
  EXPECT_FALSE(HoldsLockFile(lock)) << "the old descriptor holds the removed file, not this one";
  EXPECT_FALSE(ReleaseLockFile(lock).ok());
  EXPECT_EQ(UnlockScenario("P1", "Base", nullptr), 0);
  EXPECT_TRUE(std::filesystem::exists(lock));
  // The file is still there and still held: closing or forgetting the old descriptor must not end
  // the lock of the process that has the path now.
  EXPECT_TRUE(IsLockFileLive(lock));
  EXPECT_EQ(Session(), records) << "the new holder's record stays";
  ::close(release[1]);
  // Status 0 requires the child's UnlockScenario to have answered 1, so the refused release and
  // unlock above took nothing from it.
  EXPECT_EQ(pl::fs::testing::AwaitChildren({child}, std::chrono::steady_clock::now() + 10s).front(), 0)
      << "the new holder releases its lock";
}

TEST_F(LockTest, FilesThatAreNotRegularAreRefusedAtOnce) {
  const std::string lock = LockOf("P1", "Base");
  std::filesystem::create_directories(archive_ / "P1" / "Base");
  // Opening a FIFO in the ordinary way waits for a process at its other end, so a call that opens
  // before checking the file type would hang here.
  ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
  // P2 has a regular lock file while the session file is a FIFO, which tests the session side
  // alone; P1 is refused for the lock file itself.
  const std::string other_lock = LockOf("P2", "Base");
  PutFile(other_lock, FormatLockRecord(0, CurrentUserName(), ComputerName(), other_lock));
  ASSERT_EQ(::mkfifo((cache_ / kSessionFileName).c_str(), 0644), 0);
  char user[64];
  char computer[64];
  char time[64];
  const struct {
    const char* call;
    std::function<bool()> refused;
  } cases[] = {
      {"lock", [] { return LockScenario("P1", "Base", 0) == 0; }},
      {"liveness", [&] { return !IsLockFileLive(lock); }},
      {"holder", [&] { return !ReadLockHolder(lock).ok(); }},
      {"holder info",
       [&] { return GetLockedProjectInfo(lock.c_str(), user, sizeof user, computer, sizeof computer, time,
                                         sizeof time) == 0; }},
      {"stale check", [] { return DidILockTheProjectScenario("P1", "Base", nullptr) == 0; }},
      {"release", [&] { return !ReleaseLockFile(lock).ok(); }},
      {"unlock", [] { return UnlockScenario("P1", "Base", nullptr) == 0; }},
      {"session add of the lock", [&] { return plCacheSessionLock(lock.c_str()) == 0; }},
      {"session remove of the lock", [&] { return plCacheSessionUnlock(lock.c_str()) == 0; }},
      {"session add", [&] { return plCacheSessionLock(other_lock.c_str()) == 0; }},
      {"session remove", [&] { return plCacheSessionUnlock(other_lock.c_str()) == 0; }},
      {"lock without a session file", [] { return LockScenario("P3", "Base", 0) == 0; }},
  };
  for (const auto& c : cases) {
    // Every call runs in a child with a limit of five seconds; a blocked open thus fails its case
    // by name instead of stopping the whole test run.
    EXPECT_EQ(RunInChildWithin(5s, [&] { return c.refused() ? 0 : 1; }), 0) << c.call;
  }
  // lstat looks at the entry without opening it; the FIFO must have been neither removed nor
  // replaced by a regular file.
  struct stat info {};
  EXPECT_TRUE(::lstat(lock.c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
  EXPECT_FALSE(std::filesystem::exists(LockOf("P3", "Base"))) << "a lock its session file cannot record is given up";
  EXPECT_TRUE(boxes_.boxes().empty());
}

// A record is stored whole at any length a path may have, or the lock is
// refused with a message; a record that cannot be read back whole from its
// line of the session file never gets there.
TEST_F(LockTest, SessionRecordsAreWholeOrTheLockIsRefused) {
  struct Case {
    std::string location;  // below the test directory
    std::string project;
    bool taken;
  };
  // The long paths are built from names of at most 250 characters, within the usual limit of 255
  // for one name. In the third case 750 letters get a slash at 250 and, after that shift, at 501,
  // which makes three directories of 250. The last two cases put a line feed and a carriage return
  // into the path, and so into the record.
  const Case cases[] = {
      {"archive", std::string(200, 'P'), true},
      {"archive/" + std::string(150, 'a') + "/" + std::string(150, 'b'), "P1", true},
      {"archive/" + std::string(3 * 250, 'c').insert(250, "/").insert(501, "/"), "P1", true},
      {"archive/a\nb", "P1", false},
      {"archive/a\rb", "P1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location.size());
    const std::filesystem::path location = dir_ / c.location;
    std::filesystem::create_directories(location);
    CplProjectPath::SetArchiveLocation(location.c_str());
    const std::string lock = (location / c.project / "Base" / kLockFileName).string();
    const std::size_t shown = boxes_.boxes().size();
    ASSERT_EQ(LockScenario(c.project.c_str(), "Base", 0), c.taken ? 1 : 0);
    if (c.taken) {
      EXPECT_GT(GetFile(lock).size(), 259u);
      // Equality with the whole file shows that the long record was neither cut nor split on its
      // way into the session file.
      EXPECT_EQ(Session(), GetFile(lock) + "\n");
      EXPECT_EQ(boxes_.boxes().size(), shown);
      EXPECT_EQ(UnlockScenario(c.project.c_str(), "Base", nullptr), 1);
    } else {
      ASSERT_EQ(boxes_.boxes().size(), shown + 1);
      EXPECT_EQ(boxes_.boxes().back().caption, "Lock error");
      EXPECT_NE(boxes_.boxes().back().text.find("line end"), std::string::npos) << boxes_.boxes().back().text;
      // The refusal must leave no lock file, or the scenario would stay locked by a record that no
      // session file can list.
      EXPECT_FALSE(std::filesystem::exists(lock));
    }
    EXPECT_FALSE(std::filesystem::exists(cache_ / kSessionFileName));
  }

  // A lock file whose record could not stand whole on one line is refused
  // by the session functions too, and leaves the session file as it was.
  const std::string lock = LockOf("P1", "Base");
  const std::string record = FormatLockRecord(0, "ann", "PC7", lock);
  PutFile(lock, record + "\n");
  ASSERT_EQ(plCacheSessionLock(lock.c_str()), 1) << "one line end at the end is no part of the record";
  EXPECT_EQ(Session(), record + "\n");
  // Three contents that can't be one record: a second line, more characters than the limit, and
  // nothing at all. Add and remove must both refuse them, and the line stored before has to
  // survive.
  for (const std::string& refused : {record + "\nsecond line", record + std::string(kMaxLockRecordLength, 'x'),
                                     std::string()}) {
    PutFile(lock, refused);
    EXPECT_EQ(plCacheSessionLock(lock.c_str()), 0) << refused.size();
    EXPECT_EQ(plCacheSessionUnlock(lock.c_str()), 0) << refused.size();
    EXPECT_EQ(Session(), record + "\n");
  }

  // A record of exactly the longest length is stored and read back whole
  // (a long computer name makes it so); one character more is refused.
  const std::string padding(kMaxLockRecordLength - record.size(), 'c');
  const std::string longest = FormatLockRecord(0, "ann", "PC7" + padding, lock);
  ASSERT_EQ(longest.size(), kMaxLockRecordLength);
  PutFile(lock, longest);
  ASSERT_EQ(plCacheSessionLock(lock.c_str()), 1);
  EXPECT_EQ(Session(), longest + "\n");
  // Reading back proves that the reader accepts the same greatest length as the writer; a smaller
  // limit there would lose the record.
  const Result<std::vector<std::string>> read = ReadSessionRecords();
  ASSERT_TRUE(read.ok()) << read.status().message();
  EXPECT_EQ(*read, std::vector<std::string>{longest});
  // The extra c after PC7 makes the record one character longer than the limit, the smallest
  // length that has to be refused.
  PutFile(lock, FormatLockRecord(0, "ann", "PC7c" + padding, lock));
  EXPECT_EQ(plCacheSessionLock(lock.c_str()), 0);
  EXPECT_EQ(Session(), longest + "\n");
}

// Processes taking and giving up locks at once: four add records while four
// others remove theirs, and every process does both, so that adds and
// removes of the session file overlap all the time.
TEST_F(LockTest, SessionFileKeepsExactlyTheRecordsOfLocksStillHeldUnderConcurrentChanges) {
  constexpr int kProcesses = 8;
  constexpr int kRounds = 24;
  std::vector<std::vector<std::string>> locks(kProcesses);
  std::vector<std::string> expected;
  for (int p = 0; p < kProcesses; ++p) {
    for (int r = 0; r < kRounds; ++r) {
      const std::string lock = LockOf("P" + std::to_string(p), "S" + std::to_string(r));
      const std::string record = FormatLockRecord(0, CurrentUserName(), ComputerName(), lock);
      // All lock files are written before the first fork and stay in place, so no record is dead
      // and only the children's own removals may take a line away.
      PutFile(lock, record);
      locks[p].push_back(lock);
      // Half the processes release every other lock right after the next
      // one, half every other lock right after taking it.
      const bool released = p % 2 == 0 ? r % 2 == 0 && r + 1 < kRounds : r % 2 == 1;
      if (!released) expected.push_back(record);
    }
  }
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    const pid_t child = ::fork();
    if (child == 0) {
      const auto& mine = locks[p];
      for (int r = 0; r < kRounds; ++r) {
        // The statuses tell the steps apart: 1 for a failed add, 2 for a failed removal of the
        // round before, 3 for a failed removal of the same round.
        if (plCacheSessionLock(mine[r].c_str()) != 1) ::_exit(1);
        const bool evens_late = p % 2 == 0;
        if (evens_late && r % 2 == 1 && plCacheSessionUnlock(mine[r - 1].c_str()) != 1) ::_exit(2);
        if (!evens_late && r % 2 == 1 && plCacheSessionUnlock(mine[r].c_str()) != 1) ::_exit(3);
      }
      ::_exit(0);
    }
    ASSERT_GT(child, 0);
    children.push_back(child);
  }
  // The deadline is for all children together and lets a deadlock between them end as a failure.
  const auto results = pl::fs::testing::AwaitChildren(children, std::chrono::steady_clock::now() + 300s);
  for (int p = 0; p < kProcesses; ++p) EXPECT_EQ(results[p], 0) << "process " << p;

  std::vector<std::string> recorded;
  std::istringstream lines(Session());
  for (std::string line; std::getline(lines, line);) recorded.push_back(line);
  // The order of the lines depends on how the processes interleave, so both lists are sorted;
  // comparing them still finds a lost, repeated or damaged line.
  std::sort(recorded.begin(), recorded.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(recorded, expected);
}


TEST_F(LockTest, SessionUnlockKeepsTheOtherRecordsInOrder) {
  const std::string lock = LockOf("P1", "Base");
  PutFile(lock, "       0|ann|PC7|" + lock);
  std::string others;
  for (int i = 1; i <= 6; ++i) {
    const std::string other = LockOf("P" + std::to_string(i + 1), "B");
    // The other locks get real files with the same records, as a line whose lock file is gone
    // would be dropped as dead.
    PutFile(other, "       0|ann|PC7|" + other);
    others += "       0|ann|PC7|" + other + "\n";
  }
  const std::string mine = "       0|ann|PC7|" + lock + "\n";
  // The six other lines, P2 to P7, have equal length, so half the text ends exactly after the
  // third line. The record to remove stands first and again in the middle, and one unlock must
  // take both copies.
  PutFile(cache_ / kSessionFileName, mine + others.substr(0, others.size() / 2) + mine +
                                         others.substr(others.size() / 2));
  EXPECT_EQ(plCacheSessionUnlock(lock.c_str()), 1);
  EXPECT_EQ(Session(), others);
  // No lock file exists at this path, so the call fails and must leave the session file as it is.
  EXPECT_EQ(plCacheSessionUnlock("/nowhere/PROJECT.LCK"), 0);
  EXPECT_EQ(Session(), others);
}

// A record whose lock file is gone, or bears another record, is dead: any
// change of the session file drops the dead records it meets and repeats
// of one record, keeping the others in order, and reads the file piece by
// piece. A lock left over by a session that ended stays for the crash check.
TEST_F(LockTest, EveryChangeOfTheSessionFileDropsDeadRecords) {
  const std::string live = LockOf("P1", "Base");
  const std::string left_over = LockOf("P2", "Base");
  const std::string retaken = LockOf("P3", "Base");
  const std::string other = LockOf("P4", "Base");
  // This lock comes from a process that has ended, so its record is stale but not dead: the file
  // still exists and bears the same record.
  ASSERT_EQ(InChild([] { return LockScenario("P2", "Base", 0); }), 1);
  // The lock file has number 9 while the session line written below has number 0, so that line is
  // dead although a file exists at its path.
  PutFile(retaken, FormatLockRecord(9, "ann", "PC7", retaken));
  PutFile(other, FormatLockRecord(0, "ann", "PC7", other));
  const std::string left_over_record = GetFile(left_over);
  std::string dead;
  // No lock file is ever made for these 5000 records, and the block is put in twice, which makes
  // the file far longer than its few living lines.
  for (int i = 0; i < 5000; ++i) dead += FormatLockRecord(0, "ann", "PC7", LockOf("D" + std::to_string(i), "S")) + "\n";

  // Reading counts as a change here too: ReadSessionRecords must leave the file without its dead
  // lines, not merely skip them in its result.
  const struct {
    const char* change;
    std::function<bool()> run;
  } cases[] = {
      {"lock", [] { return LockScenario("P1", "Base", 0) == 1; }},
      {"unlock of another", [&] { return plCacheSessionUnlock(other.c_str()) == 1; }},
      {"read", [] { return ReadSessionRecords().ok(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    // Only the first case takes this lock. In the others there may be nothing to release, so a
    // failure is no error.
    IgnoreFailure(ReleaseLockFile(live), "the lock case took it");
    PutFile(other, FormatLockRecord(0, "ann", "PC7", other));
    const std::string other_record = GetFile(other) + "\n";
    PutFile(cache_ / kSessionFileName, dead + left_over_record + "\n" + other_record +
                                           FormatLockRecord(0, "ann", "PC7", retaken) + "\n" + dead +
                                           left_over_record + "\n" + other_record);
    ASSERT_TRUE(c.run());
    // What remains is the first copy of each living record in file order. The unlock case also
    // loses the record it removes, and the lock case adds its new one at the end.
    std::string expected = left_over_record + "\n";
    if (std::string(c.change) != "unlock of another") expected += other_record;
    if (std::string(c.change) == "lock") expected += GetFile(live) + "\n";
    EXPECT_EQ(Session(), expected);
  }
}

TEST_F(LockTest, LockedProjectInfoCutsToTheBuffers) {
  const std::string lock = LockOf("P1", "Base");
  PutFile(lock, "       0|annabel|PC7|" + lock);
  // Room for three characters and the closing null, so annabel comes back as ann; the cut is no
  // error and the call still answers 1.
  char user[4];
  char computer[64];
  char time[64];
  ASSERT_EQ(GetLockedProjectInfo(lock.c_str(), user, sizeof user, computer, sizeof computer, time, sizeof time), 1);
  EXPECT_STREQ(user, "ann");
  EXPECT_STREQ(computer, "PC7");
  EXPECT_EQ(std::string(time).size(), 17u);
  // A buffer of size 0 has no room even for the closing null, so the call is refused instead of
  // cutting.
  EXPECT_EQ(GetLockedProjectInfo(lock.c_str(), user, 0, computer, sizeof computer, time, sizeof time), 0);
  EXPECT_EQ(GetLockedProjectInfo((lock + "x").c_str(), user, 4, computer, 64, time, 64), 0);
  std::string windows_form = lock;
  std::replace(windows_form.begin(), windows_form.end(), '/', '\\');
  // Both spellings of the lock file name have 11 characters, so the replacement changes letter
  // case alone.
  windows_form.replace(windows_form.size() - 11, 11, "project.lck");
  EXPECT_EQ(GetLockedProjectInfo(windows_form.c_str(), user, 4, computer, 64, time, 64), 1)
      << "separators and letter case as a Windows path gives them";
}

TEST_F(LockTest, NamesThatAreNotPlainAreRefused) {
  // Each name is tried as scenario and as project. Separators and dots could lead out of the
  // archive, and the bar is also what separates the fields of a record.
  for (const char* name : {"..", "a/b", "a\\b", "", ".", "a|b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a\tb"}) {
    EXPECT_EQ(LockScenario("P1", name, 0), 0) << name;
    EXPECT_EQ(LockScenario(name, "Base", 0), 0) << name;
  }
  // The two spellings show that the reserved beginning is recognised in either letter case.
  EXPECT_EQ(LockScenario("P1", ".~SAVING.x", 0), 0) << "the name of a work directory beside the scenarios";
  EXPECT_EQ(LockScenario(".~saving.x", "Base", 0), 0) << "and beside the cached projects";
  // An empty archive shows that the names were checked before any directory was created for them.
  EXPECT_TRUE(std::filesystem::is_empty(archive_));
}

}  // namespace
}  // namespace pl::session
