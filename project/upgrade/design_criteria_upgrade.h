// The version upgrade of a scenario's design-criteria file ("DESIGN").
// The facade's members of the same names hand their arguments to these.
//
// UpdatedDesCritToCurVer: a file in the older layout (one object "Design
// Criteria") is rebuilt from the template design criteria of the project's
// unit system, its values landing in "Global"; the new file is built beside
// the old one and put in its place in one step, so a failed copy or load
// leaves the old file as it was. A file older than the program then takes
// DoDesCritUpdate, and every file is stamped with the program's build.
#pragma once

class CplODB;

namespace pl::upgrade {

// The result of writing the new stamp; 0 when the file cannot be opened.
int UpdatedDesCritToCurVer(unsigned long user_instance, const char* design_file, const char* project,
                           const char* scenario);

// The changes by the file's build `build` (compared as an unsigned 32-bit
// number: an unstamped file takes none): up to 4005 the compressor
// overdesign factor 1.1, up to 1802 the recirculation temperature difference
// in DELTA units. 1; 0 for a null or invalid file.
int DoDesCritUpdate(CplODB* file, unsigned long build);

}  // namespace pl::upgrade
