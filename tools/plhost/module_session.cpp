/*
 * Starts and ends the module for a command, and puts into words why a scenario can't be written,
 * taken over or read. The outermost Session initialises the module, logs in and sets the project
 * archive; a Session made while it lives borrows its readiness through g_outer and leaves shutdown
 * to it. The explaining functions return an empty string for "no objection" and otherwise a
 * sentence. Their verdicts rest on the standing of the scenario's lock, judged against a number
 * derived from this installation's cache root, while the user, computer and time come from the
 * lock file.
 */
#include "tools/plhost/module_session.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/objstore/loader.h"
#include "platform/settings/registry.h"
#include "project/api/pl_api.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/session/scenario_lock.h"

namespace plhost {
namespace {

constexpr const char* kProduct = "Velora Pelorin";

// The session that started the module, while it lives.
const Session* g_outer = nullptr;

struct ScenarioLockHolder {
  std::string user;
  std::string computer;
  std::string time;
};

// Who holds the archived scenario's lock, and since when; none when there
// is no lock file (or it cannot be read).
std::optional<ScenarioLockHolder> ArchivedLockHolder(const std::string& project, const std::string& scenario) {
  char dir[kPathSize] = {};
  std::string name = scenario;
  // The call takes a writable name, hence the copy in `name`; the final 1 selects the archive
  // rather than the cache.
  if (CplOVRLib::GetProjectDir(project.c_str(), dir, 0, name.data(), 1) != 1) return std::nullopt;
  const std::string lock = Shown(dir) + "/PROJECT.LCK";
  char user[256] = {};
  char computer[256] = {};
  char time[64] = {};
  if (GetLockedProjectInfo(lock.c_str(), user, sizeof user, computer, sizeof computer, time, sizeof time) != 1) {
    return std::nullopt;
  }
  return ScenarioLockHolder{user, computer, time};
}

pl::session::ScenarioLockStanding StandingOf(const std::string& project, const std::string& scenario) {
  return pl::session::StandingOfScenarioLock(project.c_str(), scenario.c_str(), InstallationLockNumber());
}

}  // namespace

// Returns 1 so that a caller can print the error and give its exit code in one statement.
int Fail(const char* command, const std::string& why) {
  std::fprintf(stderr, "%s: error: %s\n", command, why.c_str());
  return 1;
}

// Turns the module's convention round: a result of 1 becomes exit code 0, and a result of 0 is
// reported and becomes exit code 1.
int ExitForResult(const char* command, int result) {
  return result != 0 ? 0 : Fail(command, "the run failed (result 0)");
}

// Prefers the object store's own message when its last error was a storage one; with any other
// last error `why` comes back unchanged.
std::string StoreRefusalOr(const std::string& why) {
  return pl::objstore::LastError() == pl::objstore::LoadError::kStorage ? pl::objstore::LastErrorMessage() : why;
}

std::string Shown(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// Gives the directory as the module wrote it, backslashes included, or an empty string when the
// module names none, so test for empty before appending to it.
std::string ScenarioDirectory(const std::string& project, const std::string& scenario, int archive) {
  char dir[kPathSize] = {};
  std::string name = scenario;
  if (CplOVRLib::GetProjectDir(project.c_str(), dir, 0, name.data(), archive) != 1) return {};
  return dir;
}

std::uintptr_t InstallationLockNumber() {
  // The 32 bits a lock record keeps of a number, from the canonical path of
  // the cache root, whose session file lists the installation's locks: a
  // home reached by another path, or copied, is another installation. 0
  // stays the module's own number.
  char root[kPathSize] = {};
  if (PlRegGetInstallDir("ProjectsDir", root, sizeof root) != 1) root[0] = '\0';
  std::error_code error;
  std::string path = std::filesystem::weakly_canonical(std::filesystem::path(root), error).string();
  // If the path can't be made canonical, the hash is taken from the setting as written.
  if (error) path = root;
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const unsigned char c : path) {
    hash ^= c;
    hash *= 16777619u;
  }
  // A hash of 0 becomes 1, since 0 is taken by the module itself.
  return hash != 0 ? hash : 1;
}

bool CheckedOutByMe(const std::string& project, const std::string& scenario) {
  return StandingOf(project, scenario) == pl::session::ScenarioLockStanding::kCheckedOut;
}

std::string NotCheckedOutByYou(const std::string& project, const std::string& scenario) {
  using pl::session::ScenarioLockStanding;
  const ScenarioLockStanding standing = StandingOf(project, scenario);
  const std::optional<ScenarioLockHolder> holder = ArchivedLockHolder(project, scenario);
  // Busy is answered first because there the lock is this user's own, so "not checked out by you"
  // would be false. The lock file is read separately from the standing, so the time is left out
  // when no holder was found.
  if (standing == ScenarioLockStanding::kBusy) {
    return project + "/" + scenario + " is checked out by you and busy with another command of this installation" +
           (holder ? " (locked since " + holder->time + ")" : std::string()) + "; run this one when that one has ended";
  }
  const std::string named = project + "/" + scenario + " is not checked out by you: ";
  if (!holder) return named + "no one holds its lock (\"scenario checkout\" takes it)";
  const std::string locked =
      named + "it is locked by " + holder->user + " on computer " + holder->computer + " since " + holder->time;
  switch (standing) {
    case ScenarioLockStanding::kUnfinished:
      return locked +
             ", a checkout of this installation that ended before its copy was whole (\"scenario checkout\" "
             "completes it)";
    case ScenarioLockStanding::kListedHere:
      return locked + ", a lock this installation took outside its checkouts (\"scenario release\" lets it go)";
    default:
      break;
  }
  // Reached only for standings without a sentence above. This asks again without an installation
  // number, and a 1 here is reported as a checkout of another installation.
  const bool other_installation = DidILockTheProjectScenario(project.c_str(), scenario.c_str(), nullptr) == 1;
  return locked + (other_installation ? ", a checkout of another installation" : "");
}

bool IsArchived(const std::string& project, const std::string& scenario) {
  return CplOVRLib::ProjectExists(project.c_str(), 0, scenario.c_str(), 1) == 1;
}

// A scenario that isn't in the archive passes without a checkout. An archived one that nobody has
// locked is still refused, unlike in HeldElsewhere.
std::string WhyNotWritable(const std::string& project, const std::string& scenario) {
  if (!IsArchived(project, scenario) || CheckedOutByMe(project, scenario)) return {};
  return NotCheckedOutByYou(project, scenario);
}

// Unlocked and checked out here both pass; every other standing is refused, including a busy,
// unfinished or listed lock of this installation.
std::string HeldElsewhere(const std::string& project, const std::string& scenario) {
  const pl::session::ScenarioLockStanding standing = StandingOf(project, scenario);
  if (standing == pl::session::ScenarioLockStanding::kUnlocked ||
      standing == pl::session::ScenarioLockStanding::kCheckedOut) {
    return {};
  }
  return NotCheckedOutByYou(project, scenario);
}

std::string WhyMissing(const std::string& project, const std::string& scenario) {
  const auto exists = [&](const char* name) {
    return CplOVRLib::ProjectExists(project.c_str(), 0, name, 0) == 1 ||
           CplOVRLib::ProjectExists(project.c_str(), 0, name, 1) == 1;
  };
  if (exists(scenario.c_str())) return {};
  // An empty scenario names the project's own directory.
  if (exists(""))
    return "the project \"" + project + "\" has no scenario \"" + scenario + "\" in the cache or the archive";
  return "no project \"" + project + "\" in the cache or the archive";
}

std::string WhySourceUnreadable(const std::string& project, const std::string& scenario) {
  if (const std::string missing = WhyMissing(project, scenario); !missing.empty()) {
    return project + "/" + scenario + " does not exist: " + missing;
  }
  // A cached copy is enough, whoever holds the lock; the lock matters only when the copy would
  // have to come from the archive.
  if (CplOVRLib::ProjectExists(project.c_str(), 0, scenario.c_str(), 0) == 1) return {};
  const std::optional<ScenarioLockHolder> holder = ArchivedLockHolder(project, scenario);
  if (!holder) return {};
  return project + "/" + scenario + " is not in this installation's cache, and it is locked by " + holder->user +
         " on computer " + holder->computer + " since " + holder->time +
         ": no copy of it is taken from the archive while its lock is held";
}

Session::Session(const char* command) : command_(command) {
  if (g_outer != nullptr) {
    nested_ = true;
    ready_ = g_outer->ready();
    return;
  }
  // Set before plInit, so a Session made inside one that failed to start counts as nested, isn't
  // ready and doesn't try again.
  g_outer = this;
  if (plInit(kProduct) != 1) {
    Fail(command_, "the module could not be initialised (is the installation laid out?)");
    return;
  }
  // Recorded before the login, so the destructor terminates the module even when the login or the
  // archive setting fails.
  started_ = true;
  char archive[kPathSize] = {};
  if (plLogin(nullptr, nullptr) != 1) {
    Fail(command_, "the login was refused");
  } else if (PlRegGetInstallDir(PlRegGetProjectArchiveDir(), archive, sizeof archive) != 1 ||
             CplOVRLib::SetCurrentProjectLocation(archive) != 1) {
    Fail(command_, "the installation names no project archive");
  } else {
    ready_ = true;
  }
}

// The scenario is looked up only once the module is ready. In a nested Session a missing scenario
// clears this object's readiness alone, not the outer one's.
Session::Session(const char* command, const std::string& project, const std::string& scenario) : Session(command) {
  if (!ready_) return;
  if (const std::string why = WhyMissing(project, scenario); !why.empty()) {
    ready_ = false;
    Fail(command_, why);
  }
}

// Only the outermost Session clears g_outer, after which a new Session can start the module again;
// it must therefore outlive the nested ones.
Session::~Session() {
  if (nested_) return;
  g_outer = nullptr;
  if (started_) plTerminate();
}

}  // namespace plhost
