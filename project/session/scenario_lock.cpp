/*
 * Locks an archived scenario with a lock file in its archive directory and a matching record in
 * the session file. Taking a lock goes file first, record second, and a record that cannot be
 * added gives the file up again; unlocking removes the record first and then the file. Every step
 * derives the lock path anew from project, scenario and location, so the same names must be passed
 * each time. Refusals are shown in message boxes, while callers get only 0 or 1.
 */
#include "project/session/scenario_lock.h"

#include <string>

#include "platform/base/project_path.h"
#include "platform/fs/files.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "platform/ui/message_box.h"
#include "project/api/pl_api.h"
#include "project/core/current_project.h"
#include "project/core/text_tests.h"
#include "project/session/lock_files.h"
#include "project/session/scenario_names.h"

namespace pl::session {
namespace {

// Says nothing when the holder cannot be read; the caller answers 0 in any case. A lock without a
// known time is shown with that part left blank.
void ShowLockHolder(const char* project, const char* scenario, const std::string& lock_path) {
  const auto holder = ReadLockHolder(lock_path);
  if (!holder.ok()) return;
  const std::string when = holder->written ? LockTimeText(*holder->written) : std::string();
  const std::string text = std::string("The project '") + project + " - " + scenario + "' is locked " + when +
                           " by " + holder->user + " on computer '" + holder->computer +
                           "'.  This project may be in use by a user.  If you had originally opened this project, "
                           "you can unlock this project by selecting \"Unlock\" from the right-click menu in the "
                           "\"Projects\" tab on the Palette.";
  MessageBoxA(nullptr, text.c_str(), "Project in use", MB_OK | MB_ICONINFORMATION);
}

void ShowLockError(const char* project, const char* scenario, const Status& why) {
  const std::string text =
      std::string("The project '") + project + " - " + scenario + "' cannot be locked: " + why.message() + ".";
  MessageBoxA(nullptr, text.c_str(), "Lock error", MB_OK | MB_ICONWARNING);
}

}  // namespace

// The names are checked before they become parts of a path. A null or empty location means the
// configured archive location, and having neither is an error.
Result<std::string> ScenarioArchiveDirectory(const char* project, const char* scenario, const char* location) {
  if (Status checked = CheckScenarioNames(project, scenario); !checked.ok()) return checked;
  const char* base = core::IsEmptyText(location) ? CplProjectPath::GetArchiveLocation() : location;
  if (core::IsEmptyText(base)) return Status::InvalidArgument("no project location");
  auto resolved = pl::fs::ResolveForWrite(pl::fs::Join(pl::fs::Join(base, project), scenario));
  if (!resolved.ok()) return resolved.status();
  return resolved->string();
}

Result<std::string> ScenarioLockPath(const char* project, const char* scenario, const char* location) {
  auto dir = ScenarioArchiveDirectory(project, scenario, location);
  if (!dir.ok()) return dir.status();
  auto resolved = pl::fs::ResolveForWrite(pl::fs::Join(*dir, kLockFileName));
  if (!resolved.ok()) return resolved.status();
  return resolved->string();
}

// Tells apart who has the lock from three facts: whether the record names this holder, whether the
// session file lists it, and whether the lock file is live in another hand.
ScenarioLockStanding StandingOfScenarioLock(const char* project, const char* scenario, std::uintptr_t lock_number) {
  const auto path = ScenarioLockPath(project, scenario, nullptr);
  if (!path.ok()) return ScenarioLockStanding::kElsewhere;
  const auto record = ReadLockRecord(*path);
  if (!record.ok()) {
    // Unlocked needs both a not-found answer and no file at the path. Any other read failure
    // counts as held elsewhere, so an unreadable lock is not taken for a free one.
    return record.status().code() == StatusCode::kNotFound && !pl::fs::Exists(*path) ? ScenarioLockStanding::kUnlocked
                                                                                     : ScenarioLockStanding::kElsewhere;
  }
  const bool listed = SessionListsRecord(*record);
  if (!LockRecordNamesHolder(*record, lock_number)) {
    return listed ? ScenarioLockStanding::kListedHere : ScenarioLockStanding::kElsewhere;
  }
  // The record names this holder, but the file is live and not held by this process, so the work
  // under it is still going on.
  if (!HoldsLockFile(*path) && IsLockFileLive(*path)) return ScenarioLockStanding::kBusy;
  return listed ? ScenarioLockStanding::kCheckedOut : ScenarioLockStanding::kUnfinished;
}

int LockScenario(const char* project, const char* scenario, std::uintptr_t lock_number) {
  // The two halves are also separate functions, so that a caller can do work between taking the
  // lock and recording it. The record is tried only after the lock was taken.
  return TakeScenarioLock(project, scenario, lock_number) != 0 ? RecordScenarioLock(project, scenario) : 0;
}

int TakeScenarioLock(const char* project, const char* scenario, std::uintptr_t lock_number) {
  const auto dir = ScenarioArchiveDirectory(project, scenario, nullptr);
  // The lock file lies inside the scenario's directory, so the directory is made first if it is
  // not there.
  if (!dir.ok() || !pl::fs::MakeDirectories(*dir).ok()) return 0;
  const auto lock_path = ScenarioLockPath(project, scenario, nullptr);
  if (!lock_path.ok()) return 0;
  // Any lock file there refuses, a stale one of this user included: only its
  // holder knows whether work under it is still unarchived, and the message
  // tells how to let it go.
  if (const Status taken = TakeLockFile(*lock_path, lock_number); !taken.ok()) {
    if (taken.code() == StatusCode::kInvalidArgument) {
      // A lock whose record the session file could not hold whole.
      ShowLockError(project, scenario, taken);
    } else {
      ShowLockHolder(project, scenario, *lock_path);
    }
    return 0;
  }
  // The scenario locked last is the current one, whose cache copy a
  // delete of its project without a scenario then means.
  pl::facade::SetCurrentProjectScenario(lock_path->c_str());
  return 1;
}

// Expects the lock to have been taken already. On failure it releases that lock too, so after a 0
// the caller holds nothing and must not go on working under it.
int RecordScenarioLock(const char* project, const char* scenario) {
  const auto lock_path = ScenarioLockPath(project, scenario, nullptr);
  if (!lock_path.ok()) return 0;
  if (const Status recorded = AddSessionRecord(*lock_path); !recorded.ok()) {
    // A lock the session file does not know of would survive a crash
    // unnoticed; give it up at once.
    IgnoreFailure(ReleaseLockFile(*lock_path), "cleanup; the call answers 0");
    // The session file is not whole; whoever repairs it needs to know why.
    if (recorded.code() == StatusCode::kInvalidArgument) ShowLockError(project, scenario, recorded);
    return 0;
  }
  return 1;
}

// Refuses a live lock of another process, but lets go one that is no longer live. The answer is 1
// only when the lock file itself was released, whatever became of the session record.
int UnlockScenario(const char* project, const char* scenario, const char* location) {
  const auto lock_path = ScenarioLockPath(project, scenario, location);
  if (!lock_path.ok()) return 0;
  // Only a lock this process may release takes its session record along.
  if (!HoldsLockFile(*lock_path) && IsLockFileLive(*lock_path)) return 0;
  IgnoreFailure(RemoveSessionRecord(*lock_path), "the answer is the release's");
  return ReleaseLockFile(*lock_path).ok() ? 1 : 0;
}

// Notes whether this process holds the lock at this moment, to compare with later. Names that give
// no path leave path_ empty, and TakenSince then answers false.
ScenarioLockNote::ScenarioLockNote(const char* project, const char* scenario) {
  if (const auto path = ScenarioLockPath(project, scenario, nullptr); path.ok()) {
    path_ = *path;
    held_ = HoldsLockFile(path_);
  }
}

// True only for a lock that was not held when the note was made and is held now, so a caller can
// tell its own new lock from one held before.
bool ScenarioLockNote::TakenSince() const { return !path_.empty() && !held_ && HoldsLockFile(path_); }

}  // namespace pl::session

// The third argument has no effect; the lock is always taken in the configured archive location.
int ovrlock_lock_project(const char* project, const char* scenario, int /*unused*/, std::uintptr_t lock_number) {
  return pl::session::LockScenario(project, scenario, lock_number);
}

int ovrlock_unlock_project(const char* project, const char* scenario, const char* location) {
  return pl::session::UnlockScenario(project, scenario, location);
}
