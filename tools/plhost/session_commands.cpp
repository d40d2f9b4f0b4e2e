/*
 * Runs the checkout cycle of archived scenarios from plain argument vectors, and also lists,
 * packs, unpacks and reports locks. Each command checks its arguments first and returns 2 for
 * wrong usage, 1 for a failure and 0 otherwise. Commands that need the module's login and project
 * location hold a local Session, whose destructor shuts the module down; packing and unpacking
 * work on directories without one. The state that links one command to the next lies outside the
 * process, in the lock and the cached files: CheckOut creates them, Archive requires the lock, and
 * Archive or Release gives it up.
 */
#include "tools/plhost/session_commands.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/lists/str_list.h"
#include "platform/settings/registry.h"
#include "project/api/pl_api.h"
#include "project/facade/cpl_ovr_lib.h"
#include "project/session/cpl_archived_project.h"

namespace plhost {
namespace {

constexpr const char* kProduct = "Velora Pelorin";
constexpr int kPathSize = 512;
constexpr unsigned int kNamesSize = 65536;

// Prints and returns 1, so a command can write "return Fail(...)". Session's constructor ignores
// the value and reports failure through ready().
int Fail(const char* command, const std::string& why) {
  std::fprintf(stderr, "%s: error: %s\n", command, why.c_str());
  return 1;
}

// Returns 2, which tells wrong usage apart from a command that ran and failed. Commands call it
// before they make a Session, so bad arguments do not start the module.
int Usage(const char* usage) {
  std::fprintf(stderr, "usage: plhost %s\n", usage);
  return 2;
}

// Works on its own copy: "C:\a\b" becomes "C:/a/b" and the caller's string stays as it was.
std::string Shown(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The module started and logged in, with the installation's archive as the
// project location, for the life of the object.
class Session {
 public:
  // Each step needs the one before it: initialise, log in, find the archive directory, make it the
  // project location. A failing step prints its reason, so callers just test ready() and return 1.
  explicit Session(const char* command) : command_(command) {
    if (plInit(kProduct) != 1) {
      Fail(command_, "the module could not be initialised (is the installation laid out?)");
      return;
    }
    // Set before the login, so that a refused login or a missing archive still leads to
    // plTerminate in the destructor.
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
  ~Session() {
    if (started_) plTerminate();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ready() const { return ready_; }

 private:
  // The pointer is kept, not the text, so the name must outlive the session; the commands here
  // pass string literals.
  const char* command_;
  bool started_ = false;
  bool ready_ = false;
};

// The callers pass archive as 0 for the directory in the cache and 1 for the one in the archive.
// An empty result means the directory could not be determined.
std::string ScenarioDirectory(const std::string& project, const std::string& scenario, int archive) {
  char dir[kPathSize] = {};
  // GetProjectDir is given a writable name, so it gets a copy instead of the caller's const
  // string.
  std::string name = scenario;
  if (CplOVRLib::GetProjectDir(project.c_str(), dir, 0, name.data(), archive) != 1) return {};
  return dir;
}

// The list function fills the buffer with names separated by newlines and returns 0 when they did
// not all fit, which is shown as a final "...".
void PrintNames(const char* heading, int (*list)(char*, unsigned int)) {
  std::string names(kNamesSize, '\0');
  const int whole = list(names.data(), kNamesSize);
  // Cuts the buffer at its first zero byte, so list must leave one there. If it wrote nothing, the
  // text becomes empty and "(none)" is printed.
  names.resize(names.find('\0'));
  std::printf("%s:\n", heading);
  if (names.empty()) std::printf("  (none)\n");
  for (std::size_t start = 0; start < names.size();) {
    // The last name has no newline after it; min turns the resulting npos into the end of the
    // text. For "A\nBC" the first pass prints "A" and moves start to 2, the second prints "BC" and
    // sets start to 5, past the size of 4.
    const std::size_t end = std::min(names.find('\n', start), names.size());
    std::printf("  %s\n", names.substr(start, end - start).c_str());
    start = end + 1;
  }
  if (whole == 0 && !names.empty()) std::printf("  ...\n");
}

}  // namespace

int ListProjects(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) return Usage("list [<project>]");
  Session session("list");
  if (!session.ready()) return 1;
  if (arguments.empty()) {
    PrintNames("archived projects", plArchiveGetProjectNamesText);
    PrintNames("cached projects", plGetProjectNamesText);
    return 0;
  }
  CplArchivedProject project(arguments[0].c_str());
  CStrList scenarios;
  // An unknown project and one whose scenarios cannot be listed give the same message.
  if (project.Exists() == 0 || project.GetScenarios(scenarios) == 0) {
    return Fail("list", "no archived project " + arguments[0]);
  }
  std::printf("scenarios of %s:\n", arguments[0].c_str());
  for (const std::string& scenario : scenarios.Texts()) {
    const bool locked = DidILockTheProjectScenario(arguments[0].c_str(), scenario.c_str(), nullptr) != 0;
    std::printf("  %s%s\n", scenario.c_str(), locked ? " (checked out by you)" : "");
  }
  return 0;
}

int CheckOut(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) return Usage("checkout <project> <scenario>");
  const std::string& project = arguments[0];
  const std::string& scenario = arguments[1];
  Session session("checkout");
  if (!session.ready()) return 1;
  // Takes the lock and fills the cache in one call. If it fails, nothing is unlocked here, because
  // the lock may be someone else's.
  if (plCacheCreateProject(project.c_str(), scenario.c_str(), 0, 0) != 1) {
    return Fail("checkout", project + "/" + scenario + " could not be locked and copied into the cache");
  }
  const std::string cache = ScenarioDirectory(project, scenario, 0);
  const std::string archive = ScenarioDirectory(project, scenario, 1);
  // Unpacks from the archive's directory into the cached one. Whether that worked is judged by
  // Pre_OpenCheck on the cache, not by this call.
  CorePlUnzip(cache.c_str(), scenario.c_str(), archive.c_str());
  if (Pre_OpenCheck(cache.c_str()) != 1) {
    // Without this a failed checkout would leave the scenario locked. The files already copied
    // into the cache are not removed.
    ovrlock_unlock_project(project.c_str(), scenario.c_str(), nullptr);
    return Fail("checkout", "the cached scenario " + Shown(cache) + " is not ready to open");
  }
  std::printf("checked out %s/%s into %s\n", project.c_str(), scenario.c_str(), Shown(cache).c_str());
  return 0;
}

int Archive(const std::vector<std::string>& arguments) {
  const char* usage = "archive <project> <scenario> [--tree] [--keep-lock]";
  if (arguments.size() < 2) return Usage(usage);
  bool tree = false;
  bool keep_lock = false;
  // Options may come in any order after the two names, and repeating one changes nothing. An
  // unknown word ends in the usage text.
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    if (arguments[i] == "--tree") {
      tree = true;
    } else if (arguments[i] == "--keep-lock") {
      keep_lock = true;
    } else {
      return Usage(usage);
    }
  }
  const char* project = arguments[0].c_str();
  const char* scenario = arguments[1].c_str();
  Session session("archive");
  if (!session.ready()) return 1;
  // Only a scenario this user checked out is saved over the archive.
  if (DidILockTheProjectScenario(project, scenario, nullptr) != 1) {
    return Fail("archive", arguments[0] + "/" + arguments[1] + " is not checked out by you");
  }
  // The cache root is needed here, not the scenario's directory, because CorePlZip takes the
  // project and scenario names separately.
  char cache_root[kPathSize] = {};
  if (PlRegGetInstallDir("ProjectsDir", cache_root, sizeof cache_root) != 1) {
    return Fail("archive", "the installation names no project cache");
  }
  // With --tree the archive format is not even asked for. Packing comes before the save, so a
  // packing failure returns before the archive is written.
  const bool packed = !tree && Archive_InZipFormat() != 0;
  if (packed && CorePlZip(cache_root, project, scenario, 3) != 1) {
    return Fail("archive", "the cached scenario could not be packed");
  }
  if (plCacheArchiveProject(project, project, scenario, scenario, nullptr, tree ? 1 : 0, 0) != 1) {
    return Fail("archive", "the scenario could not be saved into the archive");
  }
  std::printf("archived %s/%s %s into %s\n", project, scenario, packed ? "compressed" : "as a tree",
              Shown(ScenarioDirectory(arguments[0], arguments[1], 1)).c_str());
  // The lock goes last: a failed pack or save returns with it still held, and the command can be
  // repeated. If the unlocking fails, the exit code is 1 although the scenario has been archived.
  if (!keep_lock) {
    if (ovrlock_unlock_project(project, scenario, nullptr) != 1) return Fail("archive", "the lock was not released");
    std::printf("released %s/%s\n", project, scenario);
  }
  return 0;
}

// Gives up the lock without saving, so changes made in the cache do not reach the archive through
// this command.
int Release(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) return Usage("release <project> <scenario>");
  Session session("release");
  if (!session.ready()) return 1;
  if (ovrlock_unlock_project(arguments[0].c_str(), arguments[1].c_str(), nullptr) != 1) {
    return Fail("release", arguments[0] + "/" + arguments[1] + " is not locked by you, or not locked");
  }
  std::printf("released %s/%s\n", arguments[0].c_str(), arguments[1].c_str());
  return 0;
}

int Pack(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3) return Usage("pack <directory> <project> <scenario>");
  if (CorePlZip(arguments[0].c_str(), arguments[1].c_str(), arguments[2].c_str(), 3) != 1) {
    return Fail("pack", "the scenario could not be packed");
  }
  std::printf("packed %s/%s/%s into %s.pzp and %s.szp\n", arguments[0].c_str(), arguments[1].c_str(),
              arguments[2].c_str(), arguments[2].c_str(), arguments[2].c_str());
  return 0;
}

int Unpack(const std::vector<std::string>& arguments) {
  if (arguments.empty() || arguments.size() > 2) return Usage("unpack <directory> [<scenario>]");
  const char* directory = arguments[0].c_str();
  const char* scenario = arguments.size() == 2 ? arguments[1].c_str() : nullptr;
  // The directory is both source and destination, unlike in CheckOut. A null scenario is passed
  // when none was named, and Pre_OpenCheck again decides the outcome.
  CorePlUnzip(directory, scenario, directory);
  if (Pre_OpenCheck(directory) != 1) {
    return Fail("unpack", std::string("no scenario ready to open in ") + directory);
  }
  std::printf("unpacked into %s\n", directory);
  return 0;
}

int LockStatus(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) return Usage("lock-status <project> <scenario>");
  const std::string& project = arguments[0];
  const std::string& scenario = arguments[1];
  Session session("lock-status");
  if (!session.ready()) return 1;
  // The lock file is looked for in the archive's scenario directory, not the cached one.
  const std::string lock = Shown(ScenarioDirectory(project, scenario, 1)) + "/PROJECT.LCK";
  char user[256] = {};
  char computer[256] = {};
  char time[64] = {};
  // A result other than 1 is reported as "not locked" and counts as success, since the command
  // only asks a question.
  if (GetLockedProjectInfo(lock.c_str(), user, sizeof user, computer, sizeof computer, time, sizeof time) != 1) {
    std::printf("%s/%s is not locked\n", project.c_str(), scenario.c_str());
    return 0;
  }
  // Ownership is asked of the module rather than worked out by comparing the user and computer
  // strings read above.
  const bool mine = DidILockTheProjectScenario(project.c_str(), scenario.c_str(), nullptr) == 1;
  std::printf("%s/%s is locked by %s on computer %s since %s%s\n", project.c_str(), scenario.c_str(), user,
              computer, time, mine ? " (you; \"release\" or \"archive\" lets it go)" : "");
  return 0;
}

}  // namespace plhost
