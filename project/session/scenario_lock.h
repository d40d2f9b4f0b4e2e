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

// Whether this installation's session file lists the record that the
// scenario's lock file (at the current project location) holds now: the
// lock is this installation's, and not another's sharing the archive.
PL_EXPORT bool SessionListsScenarioLock(const char* project, const char* scenario);

// Locks the scenario at the current project location, creating its archive
// directory when missing; a refused lock shows who holds it when the lock
// file can be read. 1 locked, 0 refused or failed.
int LockScenario(const char* project, const char* scenario, std::uintptr_t lock_number);

// Drops the scenario's session record and releases its lock file; 1 when
// the lock file was deleted.
int UnlockScenario(const char* project, const char* scenario, const char* location);

}  // namespace pl::session
