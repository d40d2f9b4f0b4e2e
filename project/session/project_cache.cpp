// The cache and archive functions: a scenario is copied from its archive
// into the local cache under its lock, saved back, and its lock released.
//
// A failed cache copy releases the lock again and keeps the old cache copy;
// a copy records its lock in the session file only once it is whole, so one
// killed on the way leaves no checkout behind;
// a save replaces the archived scenario's tree, or its two archive files, in
// one step (tree_save.h), and a compressed save deletes its sources only
// after that succeeded. A save writes into an archived scenario only under
// its lock (see SaveLock), and both a save and a cache copy first clear the
// project's work directories that killed saves and copies left behind,
// putting back a scenario that a killed replacement had set aside.
// Paths have no length limit here, so no short form of a long archive path
// is needed.
//
// A save always names its main archive "pzp"; no save writes a template
// archive ("pzt").
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/fs/directory_holds.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/tree.h"
#include "platform/objstore/loader.h"
#include "platform/settings/registry.h"
#include "platform/ui/message_box.h"
#include "project/api/pl_api.h"
#include "project/core/scenario_write_guard.h"
#include "project/core/text_tests.h"
#include "project/session/archive_paths.h"
#include "project/session/cache_functions.h"
#include "project/session/free_space.h"
#include "project/session/lock_files.h"
#include "project/session/scenario_checkout.h"
#include "project/session/scenario_lock.h"
#include "project/session/tree_save.h"
#include "project/session/work_file.h"

namespace {

using pl::core::IsEmptyText;

void CacheError(const char* text) {
  MessageBoxA(nullptr, text, pl::session::kProjectCacheCaption, MB_OK | MB_ICONWARNING);
}

// The archive root of the installation's settings, for telling whether a
// save stays where the scenario came from.
std::string RegistryArchiveRoot() {
  char dir[260] = {};
  if (PlRegGetInstallDir(PlRegGetProjectArchiveDir(), dir, sizeof dir) == 0) return {};
  return dir;
}

bool SavesInPlace(const char* source_project, const char* target_project, const char* source_scenario,
                  const char* target_scenario, const char* location) {
  return pl::fs::EqualsIgnoreCase(source_scenario, target_scenario) &&
         pl::fs::EqualsIgnoreCase(source_project, target_project) &&
         (IsEmptyText(location) ||
          pl::fs::EqualsIgnoreCase(pl::fs::NormalizeSeparators(location),
                                   pl::fs::NormalizeSeparators(RegistryArchiveRoot())));
}

// Whether the host's open scenario holds the work file (the project name
// with ".TQW") of the cache directory. An open scenario holds it under a
// lock; a work file no one holds is left over and is deleted.
bool WorkFileInUse(const std::string& cache_dir, const char* project) {
  const std::string work_file = pl::session::WorkFilePath(cache_dir, project);
  if (!pl::fs::Exists(work_file)) return false;
  if (pl::session::IsWorkFileHeld(work_file)) return true;
  pl::IgnoreFailure(pl::fs::RemoveFile(work_file), "a work file no one holds does not stop the copy");
  return false;
}

// The target scenario's lock for the length of one save into the archive:
// the lock this process holds; else a lock this user left on this computer
// and no process holds, held as it is; else the lock taken now and released
// afterwards. While another process holds the lock, or the lock is someone
// else's, there is none, and the lock's own message says who holds it. A
// scenario directory that only the lock made goes again with it.
class SaveLock {
 public:
  SaveLock(const char* project, const char* scenario, const std::string& archive_dir, const std::string& archive_root,
           std::uintptr_t lock_number)
      : project_(project), scenario_(scenario), archive_dir_(archive_dir), archive_root_(archive_root) {
    const auto path = pl::session::ScenarioLockPath(project, scenario, nullptr);
    if (!path.ok()) return;
    if (pl::session::HoldsLockFile(*path)) {
      held_ = true;
    } else if (auto stale = pl::session::StaleLockHold::Hold(*path); stale.ok()) {
      stale_.emplace(std::move(*stale));
      held_ = true;
    } else {
      made_dir_ = !pl::fs::Exists(archive_dir);
      taken_ = ovrlock_lock_project(project, scenario, 0, lock_number) != 0;
      held_ = taken_;
    }
  }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock() {
    if (!taken_) return;
    ovrlock_unlock_project(project_.c_str(), scenario_.c_str(), nullptr);
    if (!made_dir_) return;
    const auto left = pl::fs::ListDirectory(archive_dir_);
    if (left.ok() && left->empty()) {
      pl::IgnoreFailure(pl::fs::DeleteTree(archive_dir_, archive_root_), "cleanup of a directory made for the lock");
    }
  }

  bool held() const { return held_; }

 private:
  std::string project_;
  std::string scenario_;
  std::string archive_dir_;
  std::string archive_root_;
  std::optional<pl::session::StaleLockHold> stale_;
  bool held_ = false;
  bool taken_ = false;
  bool made_dir_ = false;
};

bool SaveTree(const std::string& cache_dir, const std::string& archive_dir, const std::string& archive_root,
              const char* target_scenario) {
  if (!pl::session::ReplaceScenarioTree(cache_dir, archive_dir, archive_root).ok()) return false;
  const std::string packed = pl::fs::Join(archive_dir, target_scenario);
  const bool first_gone = !pl::fs::Exists(packed + ".pzp") || pl::fs::RemoveFile(packed + ".pzp").ok();
  const bool second_gone = first_gone && (!pl::fs::Exists(packed + ".szp") || pl::fs::RemoveFile(packed + ".szp").ok());
  if (!second_gone) {
    const std::string text =
        std::string("Couldn't delete file. File \"") + target_scenario + ".pzp(pzs)\" is read-only.";
    MessageBoxA(nullptr, text.c_str(), "Warning", MB_OK);
  }
  return true;
}

bool SavePacked(const std::string& cache_dir, const std::string& archive_dir, const std::string& archive_root,
                const char* source_scenario, const char* target_scenario) {
  if (!pl::session::ReplaceScenarioArchives(cache_dir, archive_dir, archive_root, source_scenario, target_scenario)
           .ok()) {
    return false;
  }
  const std::string source = pl::fs::Join(cache_dir, source_scenario);
  pl::IgnoreFailure(pl::fs::RemoveFile(source + ".pzp"), "the save is whole in the archive");
  pl::IgnoreFailure(pl::fs::RemoveFile(source + ".szp"), "the save is whole in the archive");
  return true;
}

}  // namespace

namespace pl::session {
namespace {

enum class CacheCopy { kWhole, kNotCopied, kNotReady };

// plCacheCreateProject's work. The lock is recorded in the session file
// last, once the copy is whole and `ready` (when given) has answered true on
// it, so that a copy killed on the way never counts as a checkout; until
// then the lock, held, keeps the copy from a purge (cache_functions.cpp).
CacheCopy CopyIntoCacheUnderLock(const char* project, const char* scenario, std::uintptr_t lock_number,
                                 const std::function<bool(const std::string& cache_dir)>& ready) {
  const auto archive_dir = ArchiveScenarioDirectory(project, scenario, nullptr);
  if (!archive_dir.ok()) return CacheCopy::kNotCopied;
  // Before the scenario is looked for: a killed replacement may have set it
  // aside.
  RemoveAbandonedArchiveWork(project, nullptr);
  if (!pl::fs::IsDirectory(*archive_dir)) return CacheCopy::kNotCopied;
  const auto cache_root = CacheRoot();
  const auto cache_dir = CacheScenarioDirectory(project, scenario);
  if (!cache_root.ok() || !cache_dir.ok()) {
    CacheError("Unable to locate project cache directory!");
    return CacheCopy::kNotCopied;
  }
  RemoveAbandonedSaveWork(pl::fs::ParentPath(pl::fs::NormalizeSeparators(*cache_dir)), *cache_root);
  if (!HasFreeSpace(*cache_dir) || !HasFreeSpace(*archive_dir)) {
    CacheError("Not enough free space to cache project!");
    return CacheCopy::kNotCopied;
  }
  // Files of the old cache copy end their transactions before it goes.
  l_obj_commit(1);
  if (TakeScenarioLock(project, scenario, lock_number) == 0) {
    CacheError("Lock error encountered in caching project!");
    return CacheCopy::kNotCopied;
  }
  const auto give_up = [&](CacheCopy outcome) {
    ovrlock_unlock_project(project, scenario, nullptr);
    return outcome;
  };
  if (WorkFileInUse(*cache_dir, project)) {
    CacheError(
        "A project\\scenario with this name is currently open, please close this instance or open a different "
        "scenario");
    return give_up(CacheCopy::kNotCopied);
  }
  {
    // A cached copy is replaced only while no other process changes it (a
    // simulator load, a writer before its commit): what they were answered
    // would go with it.
    std::optional<pl::core::ScenarioWriteGuard> guard;
    if (pl::fs::IsDirectory(*cache_dir)) {
      auto held = pl::core::ScenarioWriteGuard::Acquire(*cache_dir, std::chrono::steady_clock::now());
      // A purge of another process may have moved the old copy away since
      // it was looked for: nothing is left to guard then.
      if (!held.ok() && pl::fs::IsDirectory(*cache_dir)) {
        const std::string text = std::string("The project '") + project + " - " + scenario +
                                 "' cannot be cached now: " + held.status().message();
        CacheError(text.c_str());
        return give_up(CacheCopy::kNotCopied);
      }
      if (held.ok()) guard.emplace(std::move(*held));
    }
    // The copy replaces the cached one only when whole (tree_save.h), so a
    // failed copy leaves the old cache as it was.
    if (!ReplaceScenarioTree(*archive_dir, *cache_dir, *cache_root, guard ? &*guard : nullptr,
                             CopyPlacement::kUnderSessionGuard)
             .ok()) {
      return give_up(CacheCopy::kNotCopied);
    }
  }
  pl::IgnoreFailure(pl::fs::RemoveFile(pl::fs::Join(*cache_dir, kLockFileName)), "a copied lock file is only litter");
  if (ready && !ready(*cache_dir)) return give_up(CacheCopy::kNotReady);
  return RecordScenarioLock(project, scenario) != 0 ? CacheCopy::kWhole : CacheCopy::kNotCopied;
}

}  // namespace

Status CheckOutArchivedScenario(const char* project, const char* scenario, std::uintptr_t lock_number) {
  const auto unpacked = [&](const std::string& cache_dir) {
    const auto archive_dir = ArchiveScenarioDirectory(project, scenario, nullptr);
    return archive_dir.ok() && CorePlUnzip(cache_dir.c_str(), scenario, archive_dir->c_str()) == 1 &&
           Pre_OpenCheck(cache_dir.c_str()) == 1;
  };
  switch (CopyIntoCacheUnderLock(project, scenario, lock_number, unpacked)) {
    case CacheCopy::kWhole:
      return Status::Ok();
    case CacheCopy::kNotReady: {
      const auto cache_dir = CacheScenarioDirectory(project, scenario);
      return Status::IoError("the cached scenario " +
                             pl::fs::NormalizeSeparators(cache_dir.ok() ? *cache_dir : std::string()) +
                             " is not ready to open");
    }
    case CacheCopy::kNotCopied:
      break;
  }
  return Status::IoError(std::string(project) + "/" + scenario + " could not be locked and copied into the cache");
}

}  // namespace pl::session

int plCacheCreateProject(const char* project, const char* scenario, int /*unused*/, std::uintptr_t lock_number) {
  return pl::session::CopyIntoCacheUnderLock(project, scenario, lock_number, nullptr) == pl::session::CacheCopy::kWhole
             ? 1
             : 0;
}

int plCacheArchiveProject(const char* source_project, const char* target_project, const char* source_scenario,
                          const char* target_scenario, const char* location, int tree_copy,
                          std::uintptr_t lock_number) {
  if (IsEmptyText(source_project) || IsEmptyText(target_project) || IsEmptyText(source_scenario) || IsEmptyText(target_scenario)) {
    return 0;
  }
  const auto archive_root = pl::session::ArchiveLocation(nullptr);
  const auto archive_dir = pl::session::ArchiveScenarioDirectory(target_project, target_scenario, nullptr);
  const auto cache_dir = pl::session::CacheScenarioDirectory(source_project, source_scenario);
  if (!archive_root.ok() || !archive_dir.ok() || !cache_dir.ok()) return 0;
  if (!pl::session::HasFreeSpace(*archive_dir)) return 0;
  // The save takes the scenario as it stands: not the state another process
  // is replacing meanwhile (a simulator load), which it would archive and
  // release in the place of the new one.
  if (!pl::fs::HoldForChanges(*cache_dir).ok()) return 0;
  // Before anything is locked or written there: a killed replacement may
  // have set the scenario aside.
  pl::session::RemoveAbandonedArchiveWork(target_project, nullptr);
  // What the session wrote goes into the cache files before they are copied.
  if (l_obj_commit(1) == 0) return 0;

  if (!SavesInPlace(source_project, target_project, source_scenario, target_scenario, location)) {
    // The target is locked before the source is let go, so that neither is
    // ever free for another process in between.
    if (ovrlock_lock_project(target_project, target_scenario, 0, lock_number) == 0) return 0;
    ovrlock_unlock_project(source_project, source_scenario, location);
  }
  const SaveLock lock(target_project, target_scenario, *archive_dir, *archive_root, lock_number);
  if (!lock.held()) return 0;

  errno = 0;
  const bool saved = tree_copy != 0 || Archive_InZipFormat() == 0
                         ? SaveTree(*cache_dir, *archive_dir, *archive_root, target_scenario)
                         : SavePacked(*cache_dir, *archive_dir, *archive_root, source_scenario, target_scenario);
  if (!saved) {
    MessageBoxA(nullptr,
                errno == EACCES || errno == EPERM || errno == EROFS
                    ? "The project cannot be saved in the archive location \n"
                      "because some files are read-only or cannot be accessed.  \n"
                      "Please save the project under a different location."
                    : "The project cannot be saved in the archive location.  \n"
                      "Please save the project under a different location.",
                "Error", MB_OK);
    return 0;
  }
  return 1;
}

int plCloseProject(const char* project, const char* scenario) {
  // Closing the scenario is a commit point for its object files.
  l_obj_commit(1);
  return ovrlock_unlock_project(project, scenario, nullptr);
}
