// Saving a cached scenario into its archive directory, as a directory tree
// or as its two archive files, in one step: the copy is made in a work
// directory beside the archived scenario and exchanged with it only when
// whole, so readers and a crash see
// the old scenario or the new, and no file deleted from the scenario lingers
// in the archive. A lock file of the archived scenario stays in place, held,
// throughout.
//
// A work directory is named with kSaveWorkTag, which no project or scenario
// name may start with and which every listing skips. Before anything else
// it gets an owner file, a lock file (user, computer and the owner's
// process id) that the owner holds while it lives and that goes last, so a
// work directory left by a save that was killed is told from one in use by
// the same test as a stale lock. Until the owner file is in it, its maker
// holds a lock file of the same kind beside it, named after it, so that an
// empty work directory too is swept only once its maker is gone. The tag
// and the owner file are the mark of the module's own: a sweep removes
// nothing else.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/status.h"
#include "project/core/scenario_write_guard.h"
#include "project/session/scenario_names.h"

namespace pl::session {

// A work directory of this process in `project_dir` (inside `root`); removed
// with what it holds when the object goes.
class SaveWorkDirectory {
 public:
  static Result<SaveWorkDirectory> Create(const std::string& project_dir, const std::string& root);

  SaveWorkDirectory(SaveWorkDirectory&& other) noexcept;
  SaveWorkDirectory& operator=(SaveWorkDirectory&&) = delete;
  SaveWorkDirectory(const SaveWorkDirectory&) = delete;
  SaveWorkDirectory& operator=(const SaveWorkDirectory&) = delete;
  ~SaveWorkDirectory();

  const std::string& path() const { return path_; }
  // Where the scenario's copy is made.
  std::string ScenarioPath() const;

  // Leaves the directory, and what it holds, to the next sweep of its
  // project directory, as a kill would.
  void Abandon() &&;

 private:
  SaveWorkDirectory(std::string path, std::string root) : path_(std::move(path)), root_(std::move(root)) {}

  std::string path_;  // empty once moved from
  std::string root_;
};

// An existing scenario moved aside into a work directory beside it while
// its replacement is made: put back, in place of whatever the replacement
// left, when the object goes, unless the replacement was done (Discard).
// After a kill, the next sweep of the project directory puts it back.
class SetAsideScenario {
 public:
  static Result<SetAsideScenario> Move(const std::string& scenario_dir, const std::string& root);
  // A copy of the existing scenario set aside in the same way while the
  // scenario itself is changed in place; the copy is set aside in one step
  // once whole, so a kill while it is made leaves nothing to put back.
  static Result<SetAsideScenario> Copy(const std::string& scenario_dir, const std::string& root);

  SetAsideScenario(SetAsideScenario&&) noexcept = default;
  SetAsideScenario& operator=(SetAsideScenario&&) = delete;
  ~SetAsideScenario();

  // The replacement is done: the old scenario goes with the work directory.
  void Discard();

 private:
  SetAsideScenario(SaveWorkDirectory work, std::string project_dir, std::string root)
      : work_(std::move(work)), project_dir_(std::move(project_dir)), root_(std::move(root)) {}

  SaveWorkDirectory work_;
  std::string project_dir_;
  std::string root_;
  bool discarded_ = false;
};

// Removes the work directories of `project_dir` (inside `root`) whose owner
// is gone: its owner file is stale and names this user on this computer, or
// the directory is empty and its maker's lock file is gone or stale (made,
// and killed before its owner file was), with that lock file. A
// directory of the tag's name holding anything but no owner file is not the
// module's, and stays. A scenario such a directory set aside is put back first, in
// place of its unfinished replacement, unless that replacement is locked
// by a running process or by someone else: then the work directory stays.
// One whose owner lives, or that names someone else, is kept.
void RemoveAbandonedSaveWork(const std::string& project_dir, const std::string& root);

// Whether `project_dir` holds a work directory whose owner is gone: one
// RemoveAbandonedSaveWork removes, putting back what it set aside.
bool HasAbandonedSaveWork(const std::string& project_dir);

// Runs `replace`, which puts another directory in place of the scenario
// directory `scenario_dir`, with no object file of this process left open
// (a connection would stay on the file replaced); the current directory,
// when it was the scenario's, is the scenario's again afterwards.
void ReplaceScenarioInUse(const std::string& scenario_dir, const std::function<void()>& replace);

// RemoveAbandonedSaveWork on the project directory of the scenario
// directory `scenario_dir` (inside `root`), as ReplaceScenarioInUse does,
// when it holds work left by a process gone meanwhile: a copy that process
// set aside while it changed the scenario (SetAsideScenario::Copy) is put
// back in its place. Whether another directory now stands at
// `scenario_dir`.
bool PutBackAbandonedCopy(const std::string& scenario_dir, const std::string& root);

// RemoveAbandonedSaveWork on the directory of `project` in the archive
// location (the current one when none is given).
void RemoveAbandonedArchiveWork(const char* project, const char* location);

// Puts the whole copy `copy` in place of the directory `dir` in one step: a
// rename when `dir` does not exist, else an exchange, after which `copy`
// names the old tree. The files of `dir` named in `held` (a lock file, a
// work file) go into the new tree as second names of the same files, in
// place of the copy's own, so that they stay held and in place throughout.
Status PutCopyInPlace(const std::string& copy, const std::string& dir, const std::vector<std::string>& held);

// How a copy takes its place: alone, or under the guard of the session file,
// as a copy into the cache does, so that a purge of the cache, which
// chooses and moves what goes under that guard, never moves a copy that
// took its place after it chose.
enum class CopyPlacement { kAlone, kUnderSessionGuard };

// Replaces `archive_dir` (inside `root`) by a copy of `cache_dir`. The
// cache's own lock file, if any, is not carried along. With `guard`, which
// holds `archive_dir`, the copy is held as well before it takes its place.
Status ReplaceScenarioTree(const std::string& cache_dir, const std::string& archive_dir, const std::string& root,
                           pl::core::ScenarioWriteGuard* guard = nullptr,
                           CopyPlacement placement = CopyPlacement::kAlone);

// Replaces the archive files of `archive_dir` (inside `root`), the target
// scenario's "pzp" and "szp", by the source scenario's of `cache_dir`, both
// at once; the archived scenario's other files stay as they were.
Status ReplaceScenarioArchives(const std::string& cache_dir, const std::string& archive_dir, const std::string& root,
                               const std::string& source_scenario, const std::string& target_scenario);

}  // namespace pl::session
