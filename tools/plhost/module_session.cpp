#include "tools/plhost/module_session.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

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

// "project/scenario" of each checkout this process took in its session; the
// lock is this process's until it releases it or ends.
std::set<std::string>& CheckedOutHere() {
  static std::set<std::string> scenarios;
  return scenarios;
}

std::string Key(const std::string& project, const std::string& scenario) { return project + "/" + scenario; }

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

}  // namespace

int Fail(const char* command, const std::string& why) {
  std::fprintf(stderr, "%s: error: %s\n", command, why.c_str());
  return 1;
}

int ExitForResult(const char* command, int result) {
  return result != 0 ? 0 : Fail(command, "the run failed (result 0)");
}

std::string StoreRefusalOr(const std::string& why) {
  return pl::objstore::LastError() == pl::objstore::LoadError::kStorage ? pl::objstore::LastErrorMessage() : why;
}

std::string Shown(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

std::string ScenarioDirectory(const std::string& project, const std::string& scenario, int archive) {
  char dir[kPathSize] = {};
  std::string name = scenario;
  if (CplOVRLib::GetProjectDir(project.c_str(), dir, 0, name.data(), archive) != 1) return {};
  return dir;
}

bool CheckedOutByMe(const std::string& project, const std::string& scenario) {
  // The lock must still be there as it was taken: an operation of the module
  // may have let it go (an import closes its source).
  if (!pl::session::SessionListsScenarioLock(project.c_str(), scenario.c_str())) return false;
  // Between two commands every checkout is a stale lock, which every
  // installation of this user on this computer sharing the archive would
  // take for its own; only the installation that took it lists its record.
  return CheckedOutHere().count(Key(project, scenario)) != 0 ||
         DidILockTheProjectScenario(project.c_str(), scenario.c_str(), nullptr) == 1;
}

void NoteCheckedOut(const std::string& project, const std::string& scenario) {
  CheckedOutHere().insert(Key(project, scenario));
}

void NoteReleased(const std::string& project, const std::string& scenario) {
  CheckedOutHere().erase(Key(project, scenario));
}

std::string NotCheckedOutByYou(const std::string& project, const std::string& scenario) {
  const std::string named = project + "/" + scenario + " is not checked out by you: ";
  const std::optional<ScenarioLockHolder> holder = ArchivedLockHolder(project, scenario);
  if (!holder) return named + "no one holds its lock (\"scenario checkout\" takes it)";
  const bool other_installation = DidILockTheProjectScenario(project.c_str(), scenario.c_str(), nullptr) == 1;
  return named + "it is locked by " + holder->user + " on computer " + holder->computer + " since " + holder->time +
         (other_installation ? ", a checkout of another installation" : "");
}

bool IsArchived(const std::string& project, const std::string& scenario) {
  return CplOVRLib::ProjectExists(project.c_str(), 0, scenario.c_str(), 1) == 1;
}

std::string WhyNotWritable(const std::string& project, const std::string& scenario) {
  if (!IsArchived(project, scenario) || CheckedOutByMe(project, scenario)) return {};
  return NotCheckedOutByYou(project, scenario);
}

std::string HeldElsewhere(const std::string& project, const std::string& scenario) {
  if (!ArchivedLockHolder(project, scenario) || CheckedOutByMe(project, scenario)) return {};
  return NotCheckedOutByYou(project, scenario);
}

Session::Session(const char* command) : command_(command) {
  if (g_outer != nullptr) {
    nested_ = true;
    ready_ = g_outer->ready();
    return;
  }
  g_outer = this;
  if (plInit(kProduct) != 1) {
    Fail(command_, "the module could not be initialised (is the installation laid out?)");
    return;
  }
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

Session::Session(const char* command, const std::string& project, const std::string& scenario) : Session(command) {
  if (!ready_) return;
  const auto exists = [&](const char* name) {
    return CplOVRLib::ProjectExists(project.c_str(), 0, name, 0) == 1 ||
           CplOVRLib::ProjectExists(project.c_str(), 0, name, 1) == 1;
  };
  if (exists(scenario.c_str())) return;
  ready_ = false;
  // An empty scenario names the project's own directory.
  if (exists("")) {
    Fail(command_, "the project \"" + project + "\" has no scenario \"" + scenario + "\" in the cache or the archive");
  } else {
    Fail(command_, "no project \"" + project + "\" in the cache or the archive");
  }
}

Session::~Session() {
  if (nested_) return;
  g_outer = nullptr;
  CheckedOutHere().clear();
  if (started_) plTerminate();
}

}  // namespace plhost
