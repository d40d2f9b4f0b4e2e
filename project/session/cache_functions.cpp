// Removing scenarios from the local cache and copying a project within it.
// Every directory is formed from checked names and deleted only inside the
// cache root; the purge keeps the scenarios this installation holds locks
// for, and the session file that lists them (with its guard), and deleting
// a cached scenario keeps one that another running session holds locked.
#include "project/session/cache_functions.h"

#include <map>
#include <set>
#include <string>

#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/tree.h"
#include "platform/objstore/loader.h"
#include "platform/ui/message_box.h"
#include "project/api/pl_api.h"
#include "project/core/project_dirs.h"
#include "project/core/scenario_dirs.h"
#include "project/core/text_tests.h"
#include "project/session/archive_paths.h"
#include "project/session/lock_files.h"
#include "project/session/tree_save.h"

namespace {

using pl::core::IsEmptyText;

// The lock files the session file lists, by "project/scenario", folded; a
// record whose path does not end in <project>/<scenario>/PROJECT.LCK is
// ignored. The names are read from the end of the path, which no '|' in
// a record can shift. Empty when there is no session file; an error when
// there is one that cannot be read.
pl::Result<std::multimap<std::string, std::string>> SessionLocks(const std::string& cache_root) {
  std::multimap<std::string, std::string> locks;
  const auto session = pl::fs::ReadRegularFile(pl::fs::Join(cache_root, pl::session::kSessionFileName));
  if (!session.ok()) {
    if (session.status().code() == pl::StatusCode::kNotFound) return locks;
    return session.status();
  }
  for (const std::string& line : pl::session::SessionRecords(*session)) {
    const std::string lock_path = pl::fs::NormalizeSeparators(pl::session::LockRecordPath(line));
    if (!pl::fs::EqualsIgnoreCase(pl::fs::FileName(lock_path), pl::session::kLockFileName)) continue;
    const std::string scenario_dir = pl::fs::ParentPath(lock_path);
    const std::string project = pl::fs::FileName(pl::fs::ParentPath(scenario_dir));
    const std::string scenario = pl::fs::FileName(scenario_dir);
    if (project.empty() || scenario.empty()) continue;
    locks.emplace(pl::fs::FoldCase(project + "/" + scenario), lock_path);
  }
  return locks;
}

std::set<std::string> ScenariosOf(const std::multimap<std::string, std::string>& locks) {
  std::set<std::string> scenarios;
  for (const auto& [scenario, lock] : locks) scenarios.insert(scenario);
  return scenarios;
}

// Whether another running process holds the lock of a cached scenario under
// `key` ("project/scenario", or "project/" for all of a project's).
bool LockedByAnotherSession(const std::multimap<std::string, std::string>& locks, const std::string& key) {
  const bool whole_project = !key.empty() && key.back() == '/';
  for (auto it = locks.lower_bound(key); it != locks.end(); ++it) {
    if (whole_project ? it->first.compare(0, key.size(), key) != 0 : it->first != key) break;
    if (pl::session::IsLockFileLive(it->second) && !pl::session::HoldsLockFile(it->second)) return true;
  }
  return false;
}

// Deletes the scenarios of a cached project that have no session record,
// and the work directories beside them whose owner is gone, and the project
// directory when nothing is left in it.
void PurgeProject(const std::string& project_dir, const std::string& project, const std::string& cache_root,
                  const std::set<std::string>& kept) {
  pl::session::RemoveAbandonedSaveWork(project_dir, cache_root);
  const auto entries = pl::fs::ListDirectory(project_dir);
  if (!entries.ok()) return;
  for (const std::string& entry : *entries) {
    if (pl::session::IsSaveWorkName(entry) || kept.count(pl::fs::FoldCase(project + "/" + entry)) != 0) continue;
    pl::IgnoreFailure(pl::fs::DeleteTree(pl::fs::Join(project_dir, entry), cache_root), "the purge goes on");
  }
  const auto left = pl::fs::ListDirectory(project_dir);
  if (left.ok() && left->empty()) {
    pl::IgnoreFailure(pl::fs::DeleteTree(project_dir, cache_root), "an empty project directory is only litter");
  }
}

}  // namespace

namespace pl::session {

int DeleteCachedScenario(const char* project, const char* scenario, bool keep_others_work) {
  if (IsEmptyText(project)) return 0;
  const auto dir = pl::facade::ExistingScenarioDirectory(project, scenario);
  const auto cache_root = CacheRoot();
  if (!dir.ok() || !cache_root.ok()) return 0;
  const std::string parent = pl::fs::ParentPath(pl::fs::NormalizeSeparators(*dir));
  const bool whole_project = pl::fs::EqualsIgnoreCase(parent, pl::fs::NormalizeSeparators(*cache_root));
  if (keep_others_work) {
    const auto locks = SessionLocks(*cache_root);
    if (!locks.ok()) return 0;
    const std::string key = whole_project ? pl::fs::FoldCase(pl::fs::FileName(*dir) + "/")
                                          : pl::fs::FoldCase(pl::fs::FileName(parent) + "/" + pl::fs::FileName(*dir));
    if (LockedByAnotherSession(*locks, key)) return 0;
  }
  // No object file keeps a transaction (and its journal) in a tree that goes.
  l_obj_commit(1);
  // The tree may hold the current directory; step out of it first.
  if (!pl::fs::SetCurrentDirectory(*cache_root).ok()) return 0;
  if (!pl::fs::DeleteTree(*dir, *cache_root).ok()) return 0;
  if (!whole_project) {
    const auto left = pl::fs::ListDirectory(parent);
    if (left.ok() && left->empty()) {
      pl::IgnoreFailure(pl::fs::DeleteTree(parent, *cache_root), "the scenario is gone; an empty project is litter");
    }
  }
  return 1;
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
  const auto locks = SessionLocks(*cache_root);
  if (!locks.ok()) {
    const std::string text = "The session file \"" + pl::fs::Join(*cache_root, pl::session::kSessionFileName) +
                             "\" cannot be read (" + locks.status().message() + "); no cached project was deleted.";
    MessageBoxA(nullptr, text.c_str(), pl::session::kProjectCacheCaption, MB_OK | MB_ICONWARNING);
    return 1;
  }
  const std::set<std::string> kept = ScenariosOf(*locks);
  if (const auto entries = pl::fs::ListDirectory(*cache_root); entries.ok()) {
    for (const std::string& entry : *entries) {
      if (pl::fs::EqualsIgnoreCase(entry, pl::session::kSessionFileName) ||
          pl::fs::EqualsIgnoreCase(entry, pl::session::kSessionGuardFileName)) {
        continue;
      }
      const std::string path = pl::fs::Join(*cache_root, entry);
      if (pl::fs::IsDirectory(path)) {
        PurgeProject(path, entry, *cache_root, kept);
      } else {
        pl::IgnoreFailure(pl::fs::DeleteTree(path, *cache_root), "the purge goes on");
      }
    }
  }
  return pl::fs::MakeDirectories(*cache_root).ok() ? 1 : 0;
}

int plCopyProject(const char* source_project, const char* target_project) {
  return pl::facade::CopyProject(source_project, target_project, 0, nullptr, nullptr, 0);
}
