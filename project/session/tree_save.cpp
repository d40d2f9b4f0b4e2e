#include "project/session/tree_save.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/fs/file_stamp.h"
#include "platform/fs/files.h"
#include "platform/fs/path_text.h"
#include "platform/fs/rename.h"
#include "platform/fs/resolve.h"
#include "platform/fs/temp.h"
#include "platform/fs/tree.h"
#include "platform/objstore/open_files.h"
#include "project/session/archive_paths.h"
#include "project/session/lock_files.h"

namespace pl::session {
namespace {

constexpr const char* kOwnerFileName = "OWNER.LCK";
// Beside a work directory, named after it: the lock file its maker holds
// from before the directory exists until the owner file is in it, so that
// the directory is never empty and unowned while its maker lives.
constexpr std::string_view kMakerFileSuffix = ".LCK";
// Letters of a work directory's name after kSaveWorkTag; none is a dot, so
// no work directory's name ends in kMakerFileSuffix.
constexpr std::string_view kNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kNameLength = 6;
// Names tried before a work directory is given up: one is taken only when
// another process drew the same six letters, or a purge removed the
// project directory just made.
constexpr int kNameAttempts = 8;
constexpr const char* kScenarioCopyName = "scenario";
// Where a scenario set aside waits, under its own name, until its
// replacement is done; renamed to kDiscardedName once it is.
constexpr const char* kSetAsideName = "replaced";
constexpr const char* kDiscardedName = "discarded";

// Puts the scenario set aside in `work_dir`, if any, back in `project_dir`,
// in place of what stands under its name there: an unfinished replacement,
// which goes unless another process holds its lock or someone else left it.
Status RestoreSetAside(const std::string& work_dir, const std::string& project_dir, const std::string& root) {
  const std::string aside = pl::fs::Join(work_dir, kSetAsideName);
  if (!pl::fs::IsDirectory(aside)) return Status::Ok();
  const auto names = pl::fs::ListDirectory(aside);
  if (!names.ok()) return names.status();
  // Killed before the scenario was moved in: nothing was set aside.
  if (names->empty()) return Status::Ok();
  if (names->size() != 1 || !CheckScenarioNames("project", names->front().c_str()).ok()) {
    return Status::InvalidArgument("not one scenario set aside in " + aside);
  }
  const std::string target = pl::fs::Join(project_dir, names->front());
  if (pl::fs::Exists(target)) {
    std::optional<StaleLockHold> left_over;
    if (const auto lock = pl::fs::ResolveExisting(pl::fs::Join(target, kLockFileName)); lock.ok()) {
      if (HoldsLockFile(lock->string())) {
        if (Status released = ReleaseLockFile(lock->string()); !released.ok()) return released;
      } else {
        auto held = StaleLockHold::Hold(lock->string());
        if (!held.ok()) return held.status();
        left_over.emplace(std::move(*held));
      }
    }
    if (Status removed = pl::fs::DeleteTree(target, root); !removed.ok()) return removed;
  }
  if (!pl::fs::RenamePath(pl::fs::Join(aside, names->front()), target).ok()) {
    return Status::IoError("cannot put " + target + " back");
  }
  return Status::Ok();
}

// Deletes a work directory whose owner file this process holds (or holds
// as left over): what it holds first, the owner file last but one and the
// directory last, so that a kill on the way leaves the directory still
// marked as work for the next sweep, or empty.
Status DeleteWorkDirectory(const std::string& work_dir, const std::string& root) {
  const auto entries = pl::fs::ListDirectory(work_dir);
  if (!entries.ok()) return entries.status();
  for (const std::string& entry : *entries) {
    if (entry == kOwnerFileName) continue;
    if (Status removed = pl::fs::DeleteTree(pl::fs::Join(work_dir, entry), root); !removed.ok()) return removed;
  }
  const std::string owner = pl::fs::Join(work_dir, kOwnerFileName);
  Status owner_removed = HoldsLockFile(owner) ? ReleaseLockFile(owner) : pl::fs::RemoveFile(owner);
  if (!owner_removed.ok()) return owner_removed;
  // Empty and unowned now, it may be swept by another process first.
  if (Status removed = pl::fs::RemoveEmptyDirectory(work_dir); !removed.ok() && pl::fs::Exists(work_dir)) {
    return removed;
  }
  return Status::Ok();
}

std::string MakerFilePath(const std::string& work_dir) { return work_dir + std::string(kMakerFileSuffix); }

bool IsMakerFileName(std::string_view entry) {
  return entry.size() > kMakerFileSuffix.size() &&
         pl::fs::EqualsIgnoreCase(entry.substr(entry.size() - kMakerFileSuffix.size()), kMakerFileSuffix);
}

// Removes one work directory found in a project directory, putting back
// the scenario it set aside, unless its owner lives or is someone else.
// Only a directory the module marked as its own is touched: one that holds
// its owner file, or nothing at all while no maker holds the lock file
// beside it (its maker was killed before it wrote the owner file, or its
// owner while it removed it). A directory of that name holding anything
// else is not the module's. A maker's lock file left by a kill goes too.
void RemoveIfAbandoned(const std::string& work_dir, const std::string& project_dir, const std::string& root) {
  if (IsMakerFileName(pl::fs::FileName(work_dir))) {
    // Held while it goes, so that no other sweep meets it half done.
    if (const auto dead_maker = StaleLockHold::Hold(work_dir); dead_maker.ok()) {
      pl::IgnoreFailure(pl::fs::RemoveFile(work_dir), "a sweep of dead work; the next one tries again");
    }
    return;
  }
  const std::string owner = pl::fs::Join(work_dir, kOwnerFileName);
  if (!pl::fs::Exists(owner)) {
    pl::IgnoreFailure(pl::fs::RemoveEmptyDirectory(work_dir), "only an empty directory goes");
    return;
  }
  if (HoldsLockFile(owner)) return;
  // The owner file is held while the work is undone, so that no other sweep
  // meets it half done.
  auto dead_owner = StaleLockHold::Hold(owner);
  if (!dead_owner.ok()) return;
  if (RestoreSetAside(work_dir, project_dir, root).ok()) {
    pl::IgnoreFailure(DeleteWorkDirectory(work_dir, root), "a sweep of dead work; the next one tries again");
  }
}

// Whether an entry of a project directory is work of the module that no
// process is doing: see RemoveIfAbandoned.
bool IsAbandonedWork(const std::string& entry, const std::string& work_dir) {
  if (!IsSaveWorkName(entry)) return false;
  if (IsMakerFileName(entry)) return !pl::fs::IsDirectory(work_dir) && !IsLockFileLive(work_dir);
  if (!pl::fs::IsDirectory(work_dir)) return false;
  const std::string owner = pl::fs::Join(work_dir, kOwnerFileName);
  if (pl::fs::Exists(owner)) return !IsLockFileLive(owner);
  const auto entries = pl::fs::ListDirectory(work_dir);
  return entries.ok() && entries->empty() && !IsLockFileLive(MakerFilePath(work_dir));
}

std::string RandomNameLetters() {
  static std::mt19937 draw;
  // Seeded again in a child made by fork, which would otherwise draw the
  // names its parent draws.
  static pid_t seeded_in = 0;
  if (seeded_in != ::getpid()) {
    draw.seed(std::random_device{}());
    seeded_in = ::getpid();
  }
  std::uniform_int_distribution<std::size_t> letter(0, kNameLetters.size() - 1);
  std::string letters(kNameLength, ' ');
  for (char& c : letters) c = kNameLetters[letter(draw)];
  return letters;
}

}  // namespace

Result<SaveWorkDirectory> SaveWorkDirectory::Create(const std::string& project_dir, const std::string& root) {
  const auto owner_number = static_cast<std::uintptr_t>(::getpid());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    // A purge removes a project directory that it finds empty, perhaps
    // right after it was made here; it is made again then.
    if (Status made = pl::fs::MakeDirectories(project_dir); !made.ok()) return made;
    const std::string path = pl::fs::Join(project_dir, std::string(kSaveWorkTag) + RandomNameLetters());
    const std::string maker = MakerFilePath(path);
    // Whoever holds the maker's lock file owns the name.
    if (!TakeLockFile(maker, owner_number).ok()) continue;
    if (pl::fs::Exists(path) || !pl::fs::MakeDirectories(path).ok()) {
      IgnoreFailure(ReleaseLockFile(maker), "the name is given up");
      continue;
    }
    Status owned = TakeLockFile(pl::fs::Join(path, kOwnerFileName), owner_number);
    if (!owned.ok()) IgnoreFailure(pl::fs::RemoveEmptyDirectory(path), "an empty directory left is swept");
    IgnoreFailure(ReleaseLockFile(maker), "a maker's lock file left is swept once no one holds it");
    if (!owned.ok()) return owned;
    SaveWorkDirectory work(path, root);
    if (Status made_copy = pl::fs::MakeDirectories(work.ScenarioPath()); !made_copy.ok()) return made_copy;
    return work;
  }
  return Status::IoError("cannot make a work directory in " + project_dir);
}

SaveWorkDirectory::SaveWorkDirectory(SaveWorkDirectory&& other) noexcept
    : path_(std::exchange(other.path_, {})), root_(std::move(other.root_)) {}

SaveWorkDirectory::~SaveWorkDirectory() {
  if (path_.empty()) return;
  if (!DeleteWorkDirectory(path_, root_).ok()) {
    // Left, still marked, for a later sweep.
    ForgetLockFile(pl::fs::Join(path_, kOwnerFileName));
  }
}

std::string SaveWorkDirectory::ScenarioPath() const { return pl::fs::Join(path_, kScenarioCopyName); }

void SaveWorkDirectory::Abandon() && {
  if (path_.empty()) return;
  // The owner file stays, unheld, as a kill leaves it: the mark that lets
  // a later sweep take the directory for the module's.
  ForgetLockFile(pl::fs::Join(path_, kOwnerFileName));
  path_.clear();
}

Result<SetAsideScenario> SetAsideScenario::Move(const std::string& scenario_dir, const std::string& root) {
  const std::string project_dir = pl::fs::ParentPath(pl::fs::NormalizeSeparators(scenario_dir));
  auto work = SaveWorkDirectory::Create(project_dir, root);
  if (!work.ok()) return work.status();
  const std::string aside = pl::fs::Join(work->path(), kSetAsideName);
  if (Status made = pl::fs::MakeDirectories(aside); !made.ok()) return made;
  const auto resolved = pl::fs::ResolveExisting(scenario_dir);
  if (!resolved.ok()) return resolved.status();
  if (!pl::fs::RenamePath(*resolved, pl::fs::Join(aside, resolved->filename().string())).ok()) {
    return Status::IoError("cannot move " + scenario_dir + " aside");
  }
  return SetAsideScenario(std::move(*work), project_dir, root);
}

Result<SetAsideScenario> SetAsideScenario::Copy(const std::string& scenario_dir, const std::string& root) {
  const auto resolved = pl::fs::ResolveExisting(scenario_dir);
  if (!resolved.ok()) return resolved.status();
  const std::string project_dir = pl::fs::ParentPath(pl::fs::NormalizeSeparators(scenario_dir));
  auto work = SaveWorkDirectory::Create(project_dir, root);
  if (!work.ok()) return work.status();
  const std::string copy = pl::fs::Join(work->ScenarioPath(), resolved->filename().string());
  if (Status copied = pl::fs::CopyTree(resolved->string(), copy, root); !copied.ok()) return copied;
  if (!pl::fs::RenamePath(work->ScenarioPath(), pl::fs::Join(work->path(), kSetAsideName)).ok()) {
    return Status::IoError("cannot set a copy of " + scenario_dir + " aside");
  }
  return SetAsideScenario(std::move(*work), project_dir, root);
}

SetAsideScenario::~SetAsideScenario() {
  if (work_.path().empty() || discarded_) return;
  // Put back, or else kept aside, whole, without an owner: a later sweep
  // puts it back.
  if (!RestoreSetAside(work_.path(), project_dir_, root_).ok()) std::move(work_).Abandon();
}

void SetAsideScenario::Discard() {
  // Renamed first, in one step: a kill while it is deleted leaves no half of
  // it for a sweep to put back. Should the rename fail, the old scenario
  // still goes with the work directory: the new one is in place.
  pl::IgnoreFailure(
      pl::fs::RenamePath(pl::fs::Join(work_.path(), kSetAsideName), pl::fs::Join(work_.path(), kDiscardedName)),
      "the work directory goes whole all the same");
  discarded_ = true;
}

void RemoveAbandonedSaveWork(const std::string& project_dir, const std::string& root) {
  const auto entries = pl::fs::ListDirectory(project_dir);
  if (!entries.ok()) return;
  for (const std::string& entry : *entries) {
    const std::string path = pl::fs::Join(project_dir, entry);
    if (IsAbandonedWork(entry, path)) RemoveIfAbandoned(path, project_dir, root);
  }
}

bool HasAbandonedSaveWork(const std::string& project_dir) {
  const auto entries = pl::fs::ListDirectory(project_dir);
  if (!entries.ok()) return false;
  for (const std::string& entry : *entries) {
    if (IsAbandonedWork(entry, pl::fs::Join(project_dir, entry))) return true;
  }
  return false;
}

void ReplaceScenarioInUse(const std::string& scenario_dir, const std::function<void()>& replace) {
  const auto scenario = pl::fs::ResolveExisting(scenario_dir);
  const auto current = pl::fs::CurrentDirectory();
  std::error_code error;
  const bool inside = scenario.ok() && current.ok() && std::filesystem::equivalent(*scenario, *current, error);
  pl::IgnoreFailure(pl::objstore::OpenFiles::Instance().CloseAll(),
                    "what a file did not commit goes with the scenario replaced");
  replace();
  if (inside) {
    pl::IgnoreFailure(pl::fs::SetCurrentDirectory(scenario_dir), "the scenario's accessors set it as they are made");
  }
}

bool PutBackAbandonedCopy(const std::string& scenario_dir, const std::string& root) {
  const std::string project_dir = pl::fs::ParentPath(pl::fs::NormalizeSeparators(scenario_dir));
  if (!HasAbandonedSaveWork(project_dir)) return false;
  const auto identity = [&scenario_dir]() -> std::optional<std::pair<dev_t, ino_t>> {
    const auto resolved = pl::fs::ResolveExisting(scenario_dir);
    const auto stamp = resolved.ok() ? pl::fs::StampOf(resolved->string()) : std::nullopt;
    if (!stamp) return std::nullopt;
    return std::pair{stamp->device, stamp->inode};
  };
  const auto before = identity();
  ReplaceScenarioInUse(scenario_dir, [&] { RemoveAbandonedSaveWork(project_dir, root); });
  return identity() != before;
}

Status PutCopyInPlace(const std::string& copy, const std::string& dir, const std::vector<std::string>& held) {
  if (!pl::fs::Exists(dir)) {
    if (!pl::fs::RenamePath(copy, dir).ok()) return Status::IoError("cannot save into " + dir);
    return Status::Ok();
  }
  for (const std::string& name : held) {
    const auto kept = pl::fs::ResolveExisting(pl::fs::Join(dir, name));
    if (!kept.ok()) continue;
    const std::string linked = pl::fs::Join(copy, kept->filename().string());
    if (pl::fs::Exists(linked)) {
      if (Status removed = pl::fs::RemoveFile(linked); !removed.ok()) return removed;
    }
    if (!pl::fs::LinkFile(*kept, linked).ok()) return Status::IoError("cannot keep " + kept->string() + " in place");
  }
  const auto target = pl::fs::ResolveExisting(dir);
  if (!target.ok()) return target.status();
  if (!pl::fs::ExchangePaths(copy, *target).ok()) {
    return Status::IoError("cannot save into " + dir);
  }
  // The copy's name now holds the old tree, which goes with its work directory.
  return Status::Ok();
}

namespace {

// Copies `source` into `copy` and drops the lock file the copy brought along.
Status CopyWithoutLockFile(const std::string& source, const std::string& copy, const std::string& root) {
  if (Status copied = pl::fs::CopyTree(source, copy, root); !copied.ok()) return copied;
  const std::string copied_lock = pl::fs::Join(copy, kLockFileName);
  if (pl::fs::Exists(copied_lock)) return pl::fs::RemoveFile(copied_lock);
  return Status::Ok();
}

}  // namespace

void RemoveAbandonedArchiveWork(const char* project, const char* location) {
  const auto root = ArchiveLocation(location);
  const auto project_dir = ArchiveProjectDirectory(project, location);
  if (root.ok() && project_dir.ok()) RemoveAbandonedSaveWork(*project_dir, *root);
}

Status ReplaceScenarioTree(const std::string& cache_dir, const std::string& archive_dir, const std::string& root,
                           pl::core::ScenarioWriteGuard* guard, CopyPlacement placement) {
  const std::string parent = pl::fs::ParentPath(pl::fs::NormalizeSeparators(archive_dir));
  auto work = SaveWorkDirectory::Create(parent, root);
  if (!work.ok()) return work.status();
  const std::string copy = work->ScenarioPath();
  if (Status copied = CopyWithoutLockFile(cache_dir, copy, root); !copied.ok()) return copied;
  if (guard != nullptr) {
    if (Status held = guard->HoldReplacement(copy); !held.ok()) return held;
  }
  if (placement == CopyPlacement::kAlone) return PutCopyInPlace(copy, archive_dir, {kLockFileName});
  auto session = SessionFileChange::Begin(true);
  if (!session.ok()) return session.status();
  if (Status placed = PutCopyInPlace(copy, archive_dir, {kLockFileName}); !placed.ok()) return placed;
  pl::IgnoreFailure(std::move(*session).Commit(), "only dead records were to go, and a later change drops them");
  return Status::Ok();
}

Status ReplaceScenarioArchives(const std::string& cache_dir, const std::string& archive_dir, const std::string& root,
                               const std::string& source_scenario, const std::string& target_scenario) {
  const std::string parent = pl::fs::ParentPath(pl::fs::NormalizeSeparators(archive_dir));
  auto work = SaveWorkDirectory::Create(parent, root);
  if (!work.ok()) return work.status();
  const std::string copy = work->ScenarioPath();
  if (pl::fs::Exists(archive_dir)) {
    if (Status copied = CopyWithoutLockFile(archive_dir, copy, root); !copied.ok()) return copied;
  }
  for (const char* extension : {".pzp", ".szp"}) {
    if (Status copied = pl::fs::CopyFile(pl::fs::Join(cache_dir, source_scenario + extension),
                                         pl::fs::Join(copy, target_scenario + extension));
        !copied.ok()) {
      return copied;
    }
  }
  return PutCopyInPlace(copy, archive_dir, {kLockFileName});
}

}  // namespace pl::session
