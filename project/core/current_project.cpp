// The process-wide current project, scenario and archive location.
#include "project/core/current_project.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/base/project_path.h"
#include "platform/fs/name_check.h"
#include "platform/fs/regular_file.h"
#include "project/core/buffers.h"

namespace {

// A lock list holds lock-file paths; only the first line is read, at most
// this many characters of it.
constexpr std::size_t kLockLineLength = 295;
constexpr std::string_view kLockFileName = "PROJECT.LCK";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The first line of a text file, cut at kLockLineLength characters.
// Opened without waiting and only as a regular file: anyone who can write
// to the archive can put something else under a lock file's name.
bool FirstLine(const char* path, std::string& line) {
  if (path == nullptr || *path == '\0') return false;
  auto text = pl::fs::ReadRegularFile(path, kLockLineLength);
  if (!text.ok()) return false;
  line = std::move(*text);
  line.resize(std::min({line.size(), line.find('\n'), line.find('\0')}));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

namespace pl::facade {

int SetCurrentProjectScenario(const char* project, const char* scenario) {
  if (project != nullptr && *project != '\0' && !pl::fs::IsPortableName(project)) return 0;
  if (scenario != nullptr && *scenario != '\0' && !pl::fs::IsPortableName(scenario)) return 0;
  CplProjectPath::SetProject(project);
  if (scenario != nullptr) CplProjectPath::SetScenario(scenario);
  return 1;
}

int SetCurrentProjectScenario(const char* lock_list_file) {
  std::string line;
  if (!FirstLine(lock_list_file, line)) return 0;
  std::string_view path(line);
  if (const std::size_t lock = path.find(kLockFileName); lock != std::string_view::npos) {
    path = path.substr(0, lock == 0 ? 0 : lock - 1);
  }
  std::size_t cut = path.size();
  while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
  if (cut == 0) return 0;
  const std::string scenario(path.substr(cut));
  path = path.substr(0, cut - 1);
  cut = path.size();
  while (cut > 0 && !IsSeparator(path[cut - 1])) --cut;
  if (cut == 0) return 0;
  const std::string project(path.substr(cut));
  if (!pl::fs::IsPortableName(project) || !pl::fs::IsPortableName(scenario)) return 0;
  return SetCurrentProjectScenario(project.c_str(), scenario.c_str());
}

int GetCurrentProjectScenario(char* project, char* scenario) {
  const char* current_project = CplProjectPath::GetProject();
  const char* current_scenario = CplProjectPath::GetScenario();
  if (project != nullptr && current_project != nullptr) {
    CopyOut(current_project, project, kShortTextBufferSize);
  }
  if (scenario != nullptr && current_scenario != nullptr) {
    CopyOut(current_scenario, scenario, kShortTextBufferSize);
  }
  return 1;
}

int SetCurrentProjectLocation(const char* path) {
  // Callers read the location back into buffers of kPathBufferSize bytes.
  if (path == nullptr || *path == '\0' || BoundedText(path, kPathBufferSize).size() >= kPathBufferSize) {
    return 0;
  }
  return CplProjectPath::SetArchiveLocation(path);
}

int GetCurrentProjectLocation(char* path) {
  const char* location = CplProjectPath::GetArchiveLocation();
  if (path == nullptr || location == nullptr) return 0;
  return CopyOut(location, path, kPathBufferSize) ? 1 : 0;
}

}  // namespace pl::facade
