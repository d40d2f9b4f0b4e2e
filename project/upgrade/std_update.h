// The version upgrade of a standard basis: the scenario's "STD", or a basis
// of the library upgraded on its own (no project name). The facade's
// members of the same names hand over to these.
#pragma once

namespace pl::upgrade {

// Warns outside a project of a basis from a newer build; makes the schedule
// file "SCHD" beside a basis stamped 1 to 1600 (stamped as the basis was);
// runs DoSTDUpdate (in a progress window) and then the rebuilding of the
// basis's links for a basis older than the program; stamps the basis with
// the program's build, also over a higher stamp. The result of writing the
// stamp; 0 when the file cannot be bound.
int UpdateSTDToCurVer(unsigned long user_instance, const char* file, const char* project, const char* scenario);

// The data of a basis of build `build` (compared unsigned: an unstamped
// basis takes none of the build-bound changes) brought to the current
// layout, step by step into the open progress window: the specifications,
// the re-committed item sets, the construction workforce numbers, then the
// index sets (DoIndexUpdate) and contract data (DoCDCSUpdate). Always 1.
//
// A fittings file named by "GpFittingSpecFilename" is copied in from the
// installation's fittings directory as "FITSPC.DAT" only when the name is a
// plain file name; any other name is reported as not found and kept.
int DoSTDUpdate(unsigned long build, unsigned long user_instance, const char* file, const char* project,
                const char* scenario);

// Inside DoSTDUpdate: the construction workforce numbers of the wage rates
// (an empty one becomes "1") each get one general wage entry; duplicate
// general entries go, missing ones are added as the first free "Item <n>".
void NormalizeWorkforceNumbers(unsigned long user_instance, const char* file, const char* project,
                               const char* scenario);

}  // namespace pl::upgrade
