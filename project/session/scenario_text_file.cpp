/*
 * Places a named text file in the scenario directory, opens it for writing, and reports a failed
 * results database connection.
 */
#include "project/session/internal/scenario_text_file.h"

#include <string_view>

#include "platform/ui/message_box.h"
#include "platform/fs/path_text.h"
#include "project/objecttree/cpl_project.h"

namespace pl::session {

// A name with either separator stays as given, as does any name when the project has no path:
// "out.txt" is joined to the project's path, "sub/out.txt" is not. A null name counts as empty.
std::string ScenarioTextPath(const CplProject& project, const char* name) {
  const std::string_view given = name != nullptr ? name : "";
  if (given.find_first_of("/\\") != std::string_view::npos || project.HasPath() == 0) return std::string(given);
  return pl::fs::Join(project.Path(), given);
}

TextFile CreateTextFile(const std::string& path) {
  // Null stands for an empty path and for a failed open alike, so one test covers both.
  if (path.empty()) return nullptr;
  auto file = pl::fs::OpenRegularStream(path, "w");
  return file.ok() ? std::move(*file) : nullptr;
}

void ShowResultsDbConnectionFailed() {
  MessageBoxA(nullptr, "Could not create a connection to Results database.  Please check preferences.",
              "Connection failed", MB_OK | MB_ICONERROR);
}

}  // namespace pl::session
