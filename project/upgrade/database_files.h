// Removing the report database files an older build left in a scenario
// directory. The facade's CplOVRLib::DeleteDatabaseFiles hands its
// arguments to this.
#pragma once

namespace pl::upgrade {

// Deletes the regular files directly in `dir` whose extension is
// `extension` (given without its dot, compared without regard to case, as
// the original platform's file search does). Symbolic links, directories
// and whatever lies below them stay; failures are ignored. Always 1.
int DeleteDatabaseFiles(const char* dir, const char* extension);

}  // namespace pl::upgrade
