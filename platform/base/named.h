// Whether a name handed in through the C interface is given: not null and
// not empty.
#pragma once

namespace pl::base {

inline bool Named(const char* name) { return name != nullptr && *name != '\0'; }

}  // namespace pl::base
