// Removing scenarios from the local cache and copying a project within it.
// Every directory is formed from checked names and deleted only inside the
// cache root; the purge keeps the scenarios this installation holds locks
// for, and the session file that lists them (with its guard), and deleting
// a cached scenario keeps one that another running session holds locked.
//
// What goes is chosen on the session records read right then, under the
// session file's guard, and moved under it into a work directory that is
// deleted once the guard is let go. A checkout holds its lock from before
// it copies, puts its copy in place under the guard and records the lock
// once the copy is whole: a scenario whose lock another running process
// holds is a checkout under way, kept like a recorded one, and a copy put in
// place after the purge chose what goes lands in a new directory and loses
// nothing.
#include "project/session/cache_functions.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/rename.h"
#include "platform/fs/tree.h"
#include "platform/objstore/loader.h"
#include "platform/ui/message_box.h"
#include "project/api/pl_api.h"
#include "project/core/project_dirs.h"
#include "project/core/scenario_dirs.h"
#include "project/core/text_tests.h"
#include "project/session/archive_paths.h"
#include "project/session/lock_files.h"
#include "project/session/scenario_lock.h"
#include "project/session/tree_save.h"

namespace {

using pl::core::IsEmptyText;

// The lock files of session records, by "project/scenario", folded; a record
// whose path does not end in <project>/<scenario>/PROJECT.LCK is ignored.
// The names are read from the end of the path, which no '|' in a record
// can shift.
using RecordedLocks = std::multimap<std::string, std::string>;

RecordedLocks LocksOf(const std::vector<std::string>& records) {
  RecordedLocks locks;
  for (const std::string& record : records) {
    const std::string lock_path = pl::fs::NormalizeSeparators(pl::session::LockRecordPath(record));
    if (!pl::fs::EqualsIgnoreCase(pl::fs::FileName(lock_path), pl::session::kLockFileName)) continue;
    const std::string scenario_dir = pl::fs::ParentPath(lock_path);
    const std::string project = pl::fs::FileName(pl::fs::ParentPath(scenario_dir));
    const std::string scenario = pl::fs::FileName(scenario_dir);
    if (project.empty() || scenario.empty()) continue;
    locks.emplace(pl::fs::FoldCase(project + "/" + scenario), lock_path);
  }
  return locks;
}

std::string ScenarioKey(const std::string& project, const std::string& scenario) {
  return pl::fs::FoldCase(project + "/" + scenario);
}

// The recorded locks of all scenarios of a project.
std::pair<RecordedLocks::const_iterator, RecordedLocks::const_iterator> ProjectLocks(const RecordedLocks& locks,
                                                                                     const std::string& project) {
  const std::string prefix = pl::fs::FoldCase(project + "/");
  const auto first = locks.lower_bound(prefix);
  auto last = first;
  while (last != locks.end() && last->first.compare(0, prefix.size(), prefix) == 0) ++last;
  return {first, last};
}

// Whether another running process holds a recorded lock of the scenario of
// the project, or of any of its scenarios when none is given.
bool LockedByAnotherSession(const RecordedLocks& locks, const std::string& project, const std::string* scenario) {
  for (auto [it, end] = ProjectLocks(locks, project); it != end; ++it) {
    if (scenario != nullptr && it->first != ScenarioKey(project, *scenario)) continue;
    if (pl::session::IsLockFileLive(it->second) && !pl::session::HoldsLockFile(it->second)) return true;
  }
  return false;
}

// Whether another running process holds the lock of the scenario at the
// current project location: a checkout under way, which records its lock
// once its copy is whole.
bool CheckoutUnderWay(const std::string& project, const std::string& scenario) {
  const auto lock = pl::session::ScenarioLockPath(project.c_str(), scenario.c_str(), nullptr);
  return lock.ok() && pl::session::IsLockFileLive(*lock) && !pl::session::HoldsLockFile(*lock);
}

// The entries of a cached project directory, without work directories.
std::vector<std::string> ScenarioEntries(const std::string& project_dir) {
  std::vector<std::string> scenarios;
  if (const auto entries = pl::fs::ListDirectory(project_dir); entries.ok()) {
    for (const std::string& entry : *entries) {
      if (!pl::session::IsSaveWorkName(entry)) scenarios.push_back(entry);
    }
  }
  return scenarios;
}

// Deletes the entries of the cached project directory of `project` that
// `choose` picks from the records' locks and the directory's scenarios,
// and the project directory when nothing is left in it. Answers the number of entries deleted, or the failure to
// read the records (nothing is deleted then).
template <typename Choose>
pl::Result<int> DeleteFromCachedProject(const std::string& cache_root, const std::string& project,
                                         const Choose& choose) {
  const std::string project_dir = pl::fs::Join(cache_root, project);
  pl::session::RemoveAbandonedSaveWork(project_dir, cache_root);
  std::optional<pl::session::SaveWorkDirectory> bin;
  int moved = 0;
  {
    auto change = pl::session::SessionFileChange::Begin(false);
    if (!change.ok()) return change.status();
    const RecordedLocks locks = LocksOf(change->records());
    for (const std::string& entry : choose(locks, ScenarioEntries(project_dir))) {
      if (!bin) {
        auto made = pl::session::SaveWorkDirectory::Create(cache_root, cache_root);
        if (!made.ok()) break;
        bin.emplace(std::move(*made));
      }
      if (pl::fs::RenamePath(pl::fs::Join(project_dir, entry), pl::fs::Join(bin->ScenarioPath(), entry)).ok()) {
        ++moved;
      }
    }
    pl::IgnoreFailure(pl::fs::RemoveEmptyDirectory(project_dir), "only an empty project directory goes");
    pl::IgnoreFailure(std::move(*change).Commit(), "dead records are dropped by a later change");
  }
  return moved;
}

}  // namespace

namespace pl::session {

int DeleteCachedScenario(const char* project, const char* scenario, bool keep_others_work) {
  if (IsEmptyText(project)) return 0;
  const auto dir = pl::facade::ExistingScenarioDirectory(project, scenario);
  const auto cache_root = CacheRoot();
  if (!dir.ok() || !cache_root.ok()) return 0;
  const std::string normal_dir = pl::fs::NormalizeSeparators(*dir);
  const std::string parent = pl::fs::ParentPath(normal_dir);
  const bool whole_project = pl::fs::EqualsIgnoreCase(parent, pl::fs::NormalizeSeparators(*cache_root));
  const std::string project_name = pl::fs::FileName(whole_project ? normal_dir : parent);
  const std::optional<std::string> scenario_name =
      whole_project ? std::nullopt : std::optional<std::string>(pl::fs::FileName(normal_dir));
  // No object file keeps a transaction (and its journal) in a tree that goes.
  l_obj_commit(1);
  // The tree may hold the current directory; step out of it first.
  if (!pl::fs::SetCurrentDirectory(*cache_root).ok()) return 0;
  bool refused = false;
  std::size_t chosen = 0;
  const auto deleted = DeleteFromCachedProject(
      *cache_root, project_name, [&](const RecordedLocks& locks, std::vector<std::string> entries) {
        if (scenario_name) entries = {*scenario_name};
        refused = keep_others_work &&
                  (LockedByAnotherSession(locks, project_name, scenario_name ? &*scenario_name : nullptr) ||
                   std::any_of(entries.begin(), entries.end(),
                               [&](const std::string& entry) { return CheckoutUnderWay(project_name, entry); }));
        if (refused) entries.clear();
        chosen = entries.size();
        return entries;
      });
  return deleted.ok() && !refused && static_cast<std::size_t>(*deleted) == chosen ? 1 : 0;
}

}  // namespace pl::session

int plCacheDeleteProject(const char* project, const char* scenario) {
  // The cached copy of a scenario that another running session has locked
  // is its work, and stays.
  return pl::session::DeleteCachedScenario(project, scenario, true);
}

int plDeleteProject(const char* project) { return plCacheDeleteProject(project, nullptr); }

int plDeleteCache(const char* project) { return plCacheDeleteProject(project, nullptr); }

int plCachePurgeProjects() {
  const auto cache_root = pl::session::CacheRoot();
  if (!cache_root.ok()) return 1;
  l_obj_commit(1);  // no object file keeps a transaction in a tree that goes
  if (const auto local = pl::facade::InstallDirectory("LocalCacheDir"); local.ok()) {
    if (!pl::fs::SetCurrentDirectory(*local).ok()) return 0;
  }
  // Without the session file's word on what this installation holds locked,
  // nothing can be told apart from the work of a session.
  const auto unreadable = [&](const pl::Status& why) {
    const std::string text = "The session file \"" + pl::fs::Join(*cache_root, pl::session::kSessionFileName) +
                             "\" cannot be read (" + why.message() + "); no cached project was deleted.";
    MessageBoxA(nullptr, text.c_str(), pl::session::kProjectCacheCaption, MB_OK | MB_ICONWARNING);
    return 0;
  };
  const auto entries = pl::fs::ListDirectory(*cache_root);
  if (!entries.ok()) return pl::fs::MakeDirectories(*cache_root).ok() ? 1 : 0;
  if (const auto records = pl::session::ReadSessionRecords(); !records.ok()) return unreadable(records.status());
  pl::session::RemoveAbandonedSaveWork(*cache_root, *cache_root);
  for (const std::string& entry : *entries) {
    if (pl::fs::EqualsIgnoreCase(entry, pl::session::kSessionFileName) ||
        pl::fs::EqualsIgnoreCase(entry, pl::session::kSessionGuardFileName) || pl::session::IsSaveWorkName(entry)) {
      continue;
    }
    const std::string path = pl::fs::Join(*cache_root, entry);
    if (!pl::fs::IsDirectory(path)) {
      pl::IgnoreFailure(pl::fs::DeleteTree(path, *cache_root), "the purge goes on");
      continue;
    }
    // Each project is judged on the records as they are right before it goes.
    const auto purged = DeleteFromCachedProject(
        *cache_root, entry, [&](const RecordedLocks& locks, const std::vector<std::string>& scenarios) {
          std::vector<std::string> unrecorded;
          for (const std::string& scenario : scenarios) {
            if (locks.find(ScenarioKey(entry, scenario)) == locks.end() && !CheckoutUnderWay(entry, scenario)) {
              unrecorded.push_back(scenario);
            }
          }
          return unrecorded;
        });
    if (!purged.ok()) return unreadable(purged.status());
  }
  return pl::fs::MakeDirectories(*cache_root).ok() ? 1 : 0;
}

int plCopyProject(const char* source_project, const char* target_project) {
  return pl::facade::CopyProject(source_project, target_project, 0, nullptr, nullptr, 0);
}
