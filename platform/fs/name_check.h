// The check every name from outside (project, scenario, file names given by
// a caller) passes before it is joined into a path. A valid name is one
// component: it cannot climb out of, or reach past, the directory it is
// joined to.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/status.h"

namespace pl::fs {

// Longest name accepted, in bytes; the common file-name limit of Linux file
// systems (and of the original Windows ones).
inline constexpr std::size_t kMaxNameLength = 255;

// Ok for a name that is not empty, not "." or "..", at most kMaxNameLength
// bytes, and holds no separator ('/' or '\\'), no NUL and no other control
// character (bytes below 0x20 and 0x7F). Otherwise InvalidArgument with a
// message saying why (and quoting the name where it is printable).
Status CheckName(std::string_view name);

// CheckName(name).ok().
bool IsValidName(std::string_view name);

// Ok for a valid name that holds none of the characters the original
// platform refuses in any file name: : * ? " < > | (separators and control
// characters being refused already). Project and scenario names must pass
// it: they are written into records whose fields '|' separates, and into
// archives that other platforms unpack.
Status CheckPortableName(std::string_view name);

// CheckPortableName(name).ok().
bool IsPortableName(std::string_view name);

}  // namespace pl::fs
