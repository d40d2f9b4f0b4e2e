// The version upgrade of a scenario's schedule-basis file ("SCHD") and the
// making of one for a standard basis old enough to have none. The facade's
// members of the same names hand their arguments to these.
#pragma once

class CplODB;

namespace pl::upgrade {

// Warns outside a project of a file from a newer build, runs DoSCHDUpdate
// for a file older than the program and stamps it with the program's build:
// the result of writing the stamp; 0 when the file cannot be opened.
int UpdateSCHDToCurVer(unsigned long user_instance, const char* schedule_file, const char* project,
                       const char* scenario);

// No build of the schedule basis changed its layout: 1, nothing changed.
int DoSCHDUpdate(unsigned long build, unsigned long user_instance, const char* schedule_file, const char* project,
                 const char* scenario);

// A new object file accessor for `schedule_file`, made on disk when missing;
// the caller owns it. Null when it cannot be allocated.
CplODB* CreateSCHDFile(unsigned long user_instance, const char* schedule_file);

}  // namespace pl::upgrade
