#include "project/session/internal/scenario_text_file.h"

#include <string_view>

#include "platform/ui/message_box.h"
#include "platform/fs/path_text.h"
#include "platform/fs/resolve.h"
#include "project/objecttree/cpl_project.h"

namespace pl::session {

std::string ScenarioTextPath(const CplProject& project, const char* name) {
  const std::string_view given = name != nullptr ? name : "";
  if (given.find_first_of("/\\") != std::string_view::npos || project.HasPath() == 0) return std::string(given);
  return pl::fs::Join(project.Path(), given);
}

TextFile CreateTextFile(const std::string& path) {
  if (path.empty()) return nullptr;
  const auto target = pl::fs::ResolveForWrite(path);
  if (!target.ok()) return nullptr;
  return TextFile(std::fopen(target->c_str(), "w"));
}

void ShowResultsDbConnectionFailed() {
  MessageBoxA(nullptr, "Could not create a connection to Results database.  Please check preferences.",
              "Connection failed", MB_OK | MB_ICONERROR);
}

}  // namespace pl::session
