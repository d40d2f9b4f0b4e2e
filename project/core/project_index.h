// Inside the project layer: the archive's project index "PROJECTS.OBI", a
// text-form file of the archive directory whose object "Projects" holds
// each project's description under the project's name.
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

namespace pl::facade {

inline constexpr const char* kProjectIndexObject = "Projects";

// The index's path in the installation's archive directory.
Result<std::string> ProjectIndexPath();

// The description of `project` in the index; NotFound when it has none.
Result<std::string> ProjectDescriptionFromIndex(std::string_view project);

}  // namespace pl::facade
