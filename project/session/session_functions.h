// The flat functions of the session file and of lock holders.
#ifndef PL_PROJECT_SESSION_SESSION_FUNCTIONS_H_
#define PL_PROJECT_SESSION_SESSION_FUNCTIONS_H_

#include "platform/export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Adds the lock file's record to "SESSION.LCK" in the cache root and makes
   its scenario current; 1 when a record was added. */
PL_EXPORT int plCacheSessionLock(const char* lock_file);
/* Removes every record equal to the lock file's from "SESSION.LCK",
   deleting the file when none is left; 0 when nothing could be read. */
PL_EXPORT int plCacheSessionUnlock(const char* lock_file);
/* 1 when the scenario (under `location`, null: the current project
   location) has a stale lock of this user on this computer. */
PL_EXPORT int DidILockTheProjectScenario(const char* project, const char* scenario, const char* location);
/* Copies the lock file's user and computer and its last-write time
   ("dd/mm/yyyy  hh:mm") into the buffers; 1 when the file could be read. */
PL_EXPORT int GetLockedProjectInfo(const char* lock_file, char* user, unsigned int user_size, char* computer,
                                   unsigned int computer_size, char* time, unsigned int time_size);

#ifdef __cplusplus
}
#endif

#endif  // PL_PROJECT_SESSION_SESSION_FUNCTIONS_H_
