// Locking an archived scenario for this process: the lock file in the
// scenario's archive directory and its record in the session file, with the
// "Project in use" message when someone else holds it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/export.h"
#include "platform/status.h"

namespace pl::session {

// location/project/scenario, resolved without regard to case; `location`
// null or empty means the current project location. Names are checked.
Result<std::string> ScenarioArchiveDirectory(const char* project, const char* scenario, const char* location);

// The scenario's "PROJECT.LCK" under `location` (as above).
Result<std::string> ScenarioLockPath(const char* project, const char* scenario, const char* location);

// What the scenario's lock (at the current project location) is to the
// installation that locks with `lock_number`. Its own is a lock whose record
// names it alone (LockRecordNamesHolder); that lock is a checkout of its
// once its session file lists the record, which a checkout writes only when
// its copy in the cache is whole.
enum class ScenarioLockStanding {
  kUnlocked,    // no lock file
  kCheckedOut,  // this installation's checkout, held by no other process
  kBusy,        // this installation's, held meanwhile by another process: a
                // command of the installation at work on it, or its checkout
                // under way
  kUnfinished,  // this installation's, not listed and held by no other
                // process: a checkout that ended before its copy was whole
  kListedHere,  // listed in this installation's session file without naming
                // it alone: a lock it took outside its checkouts
  kElsewhere,   // anyone else's, or a lock file that cannot be read
};
PL_EXPORT ScenarioLockStanding StandingOfScenarioLock(const char* project, const char* scenario,
                                                      std::uintptr_t lock_number);

// Locks the scenario at the current project location, creating its archive
// directory when missing, and records the lock in the session file; a
// refused lock shows who holds it when the lock file can be read. 1 locked,
// 0 refused or failed.
int LockScenario(const char* project, const char* scenario, std::uintptr_t lock_number);

// LockScenario's two halves, for a caller with work to finish between them:
// the lock file taken (the scenario made the current one), 1 or 0 as above;
// then its record added to the session file, the lock released again when
// that fails.
int TakeScenarioLock(const char* project, const char* scenario, std::uintptr_t lock_number);
int RecordScenarioLock(const char* project, const char* scenario);

// Drops the scenario's session record and releases its lock file; 1 when
// the lock file was deleted.
int UnlockScenario(const char* project, const char* scenario, const char* location);

// Made before an operation reads the scenario: whether this process holds
// the scenario's lock (at the current project location) now and did not
// then. That is the lock the reading took (an accessor copies a scenario
// missing from the cache out of the archive under its lock), the only one
// such an operation lets go afterwards: a lock held before, by this process,
// an earlier command or anyone else, is not the operation's to release.
class PL_EXPORT ScenarioLockNote {
 public:
  ScenarioLockNote(const char* project, const char* scenario);
  bool TakenSince() const;

 private:
  std::string path_;
  bool held_ = false;
};

}  // namespace pl::session
