// Inside the project layer: the sized forms underneath the facade's
// directory members. Names are checked before they are joined into a path;
// paths are joined as the rest of the system writes them ("%s\\%s").
#pragma once

#include <string>
#include <string_view>

#include "platform/status.h"

namespace pl::facade {

// Where a scenario lives.
enum class ProjectBase { kCache, kTemplate, kArchive };

// The installation directory of a key; NotFound when unset or empty.
Result<std::string> InstallDirectory(const char* key);

// The base directory of projects: the cache ("ProjectsDir"), the template
// projects ("TemplateProjectsDir") or the archive (the current archive
// location, else the directory of the archive key).
Result<std::string> ProjectBaseDirectory(ProjectBase base);

// The directory of a project's scenario, built as GetProjectDir builds it:
// at the template or archive base a scenario is required; in the cache a null
// scenario means the current one (or the project directory alone when none
// is set) and an empty one leaves a trailing separator. A project or
// scenario that is not a valid name is refused (InvalidArgument).
Result<std::string> ProjectDirectory(const char* project, const char* scenario, ProjectBase base);

// `dir` and `name` joined by one backslash.
std::string JoinPath(std::string_view dir, std::string_view name);

// The scenario directory of the cache when it exists.
Result<std::string> ExistingScenarioDirectory(const char* project, const char* scenario);

}  // namespace pl::facade
