// The version upgrade of a standard basis, a scenario's "STD" or a library
// basis by path. The facade's CplOVRLib::UpdateSTDToCurVer hands its
// arguments to this.
#pragma once

namespace pl::upgrade {

// Stamps the program's build into "Standard Basis File Information"; the
// result of that write, 0 when the file cannot be bound. The data of the
// basis is taken as it is.
int UpdateSTDToCurVer(unsigned long user_instance, const char* file, const char* project, const char* scenario);

}  // namespace pl::upgrade
