// The version upgrade of a scenario's design-criteria file: the file is left
// as it is and the answer is 1.
// The facade's members of the same names hand their arguments to these.
#pragma once

namespace pl::upgrade {

int UpdatedDesCritToCurVer(unsigned long user_instance, const char* design_file, const char* project,
                           const char* scenario);

}  // namespace pl::upgrade
