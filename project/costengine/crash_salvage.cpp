// The start-up check for a session that ended without closing its scenario:
// its record is still in the session file "SESSION.LCK" in the projects
// directory, the first whose lock no running process holds. The lock that
// record names is released, and the user may salvage the work left in the
// local cache as a new archived project ("<project>.<n>"); otherwise the
// cached work is dropped. Then the records of every session that is gone
// leave the session file; those of sessions still running stay.
//
// The record's path is outside input: it is used only when it names a
// scenario lock file ("<root>/<project>/<scenario>/PROJECT.LCK") under the
// current project location or the installation's archive directory, and the
// lock is released only when no running process holds it and it names this
// user on this computer (the lock files' own rules). Anything else counts
// as no lock: only the records of sessions that are gone go.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/resolve.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "project/api/pl_api.h"
#include "project/core/buffers.h"
#include "project/core/current_project.h"
#include "project/core/project_dirs.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/work_file_texts.h"
#include "project/session/archive_paths.h"
#include "project/session/archived_scenario_support.h"
#include "project/session/cpl_archived_scenario.h"
#include "project/session/lock_files.h"
#include "project/session/tree_save.h"

namespace {

constexpr int kHolderTextSize = 256;

std::string InstallDirectory(const char* key) {
  const auto dir = pl::facade::InstallDirectory(key);
  return dir.ok() ? *dir : std::string();
}

// The lock file of the session file's first record whose process is gone,
// as found on disk, when it is a scenario lock file under one of the
// archive roots. The records of sessions still running come first when
// several processes of the installation share the session file.
std::optional<std::string> RecordedLockFile(const std::vector<std::string>& records) {
  std::vector<std::string> roots;
  if (const auto location = pl::session::ArchiveLocation(nullptr); location.ok()) roots.push_back(*location);
  roots.push_back(InstallDirectory(PlRegGetProjectArchiveDir()));

  for (const std::string& record : records) {
    const std::optional<std::string> path = pl::costengine::RecordedLockPath(record);
    if (!path) continue;
    const auto lock = pl::fs::ResolveExisting(*path);
    if (!lock.ok() || pl::session::IsLockFileLive(lock->string())) continue;
    for (const std::string& root : roots) {
      const auto resolved_root = pl::fs::ResolveExisting(root);
      if (!root.empty() && resolved_root.ok() &&
          pl::session::IsScenarioLockPath(lock->string(), resolved_root->string())) {
        return lock->string();
      }
    }
  }
  return std::nullopt;
}

std::string Format(const char* format, const char* first, const char* second = "") {
  const int size = std::snprintf(nullptr, 0, format, first, second);
  std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  if (size > 0) std::snprintf(text.data(), text.size() + 1, format, first, second);
  return text;
}

// "<project>.<n>" for the smallest n from 1 that names no archived scenario.
std::string SalvageName(const char* project, const char* scenario) {
  for (int number = 1;; ++number) {
    const std::string name = std::string(project) + "." + std::to_string(number);
    CplArchivedScenario archived(name.c_str(), scenario);
    if (archived.Exists() == 0) return name;
  }
}

// Saves the cached scenario to the archive as a new project and tells the
// user what became of it: the new project's name once it is saved, or that
// the work stays in the cache when it could not be.
void Salvage(const char* project, const char* scenario, const char* caller_project, const char* caller_scenario) {
  if (*project == '\0' || *scenario == '\0') {
    MessageBoxA(nullptr, "No project is current: the work of the last session cannot be salvaged.", "Message",
                MB_OK);
    return;
  }
  // A change of the scenario killed midway (an upgrade) left a copy of the
  // work as it stood before: that is the work salvaged.
  const auto cache_dir = pl::session::CacheScenarioDirectory(project, scenario);
  const auto cache_root = pl::session::CacheRoot();
  if (cache_dir.ok() && cache_root.ok()) pl::session::PutBackAbandonedCopy(*cache_dir, *cache_root);

  const std::string name = SalvageName(project, scenario);
  const std::string archive = InstallDirectory(PlRegGetProjectArchiveDir());
  const std::string project_dir = pl::facade::JoinPath(archive, name);
  const std::string target = pl::facade::JoinPath(project_dir, scenario);
  const bool project_dir_existed = pl::fs::Exists(project_dir);
  const bool target_existed = pl::fs::Exists(target);

  bool packed = false;
  if (Archive_InZipFormat() != 0) {
    const std::string projects = InstallDirectory("ProjectsDir");
    packed = CorePlZip(projects.c_str(), project, scenario, 3) != 0;
  }
  const int saved = plCacheArchiveProject(project, name.c_str(), scenario, scenario, nullptr, packed ? 0 : 1, 0);
  // The save took the new project's lock over from the crashed one; the
  // salvaged project is not open, so nothing keeps it locked.
  ovrlock_unlock_project(name.c_str(), scenario, nullptr);
  if (saved == 0) {
    // The lock made the new project's directories; a save that failed left
    // them empty, and an empty project is no salvaged work.
    if (!target_existed) pl::IgnoreFailure(pl::fs::RemoveEmptyDirectory(target), "only an empty directory goes");
    if (!project_dir_existed) {
      pl::IgnoreFailure(pl::fs::RemoveEmptyDirectory(project_dir), "only an empty directory goes");
    }
    const std::string kept = "New Project '" + name + "' could not be saved: the work of '" + project + " - " +
                             scenario + "' stays in the project cache.";
    MessageBoxA(nullptr, kept.c_str(), "Message", MB_OK);
    return;
  }
  const std::string created = Format("New Project '%s' created and saved", name.c_str());
  MessageBoxA(nullptr, created.c_str(), "Message", MB_OK);
  plCacheDeleteProject(project, scenario);
  if (const auto left = pl::fs::ResolveExisting(pl::facade::JoinPath(target, "projlast.err")); left.ok()) {
    pl::IgnoreFailure(pl::fs::RemoveFile(left->string()), "only a left-over error list");
  }
  // What the user answers is not the caller's to learn: the caller opens
  // what it meant to open.
  if (std::string_view(caller_project) == project && std::string_view(caller_scenario) == scenario) {
    MessageBoxA(nullptr, "Do you want to open the salvaged project", "QUESTION", MB_YESNO);
  }
}

}  // namespace

int CplAppTasks::CheckLockFileForCrash(const char* project, const char* scenario) {
  const std::string session_file = pl::facade::JoinPath(InstallDirectory("ProjectsDir"), pl::session::kSessionFileName);
  const auto session = pl::fs::ResolveExisting(session_file);
  if (!session.ok() || !pl::fs::Exists(session->string())) return 1;

  char current_project[pl::facade::kShortTextBufferSize] = {};
  char current_scenario[pl::facade::kShortTextBufferSize] = {};
  pl::facade::GetCurrentProjectScenario(current_project, current_scenario);

  const auto records = pl::session::ReadSessionRecords();
  if (!records.ok()) {
    // Nothing can be told of the last session from a file not read whole.
    const std::string text = "The work of the last session cannot be salvaged: " + records.status().message() + ".";
    MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK);
    return 0;
  }
  // A lock some running session holds is left alone, and so is its record.
  if (const std::optional<std::string> lock = RecordedLockFile(*records)) {
    char user[kHolderTextSize] = {};
    char computer[kHolderTextSize] = {};
    char written[kHolderTextSize] = {};
    GetLockedProjectInfo(lock->c_str(), user, sizeof user, computer, sizeof computer, written, sizeof written);
    if (!pl::session::ReleaseLockFile(*lock).ok()) {
      const std::string text = Format(
          "Error attempting salvage of '%s - %s'.Project in use. Please close the project opened to continue "
          "session.",
          current_project, current_scenario);
      MessageBoxA(nullptr, text.c_str(), "ERROR", MB_OK);
      return 0;
    }
    const std::string question =
        Format("Last session for '%s' was not properly closed by '%s'Do you want to salvage it", current_project, user);
    if (MessageBoxA(nullptr, question.c_str(), "WARNING", MB_YESNO) == IDYES) {
      Salvage(current_project, current_scenario, project != nullptr ? project : "",
              scenario != nullptr ? scenario : "");
    } else {
      plCacheDeleteProject(current_project, current_scenario);
    }
  }
  return pl::session::RemoveDeadSessionRecords().ok() ? 1 : 0;
}
