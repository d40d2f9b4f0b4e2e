// The name under which a library's object file is opened: the store adds
// ".aee" itself, so a library named with its file's extension (in any case)
// is the same library as one named without it.
#pragma once

#include <string>
#include <string_view>

#include "platform/export.h"

namespace pl::libraries {

// `given` without a ".aee" it ends with, compared without regard to case.
PL_EXPORT std::string LibraryStoreName(std::string_view given);

}  // namespace pl::libraries
