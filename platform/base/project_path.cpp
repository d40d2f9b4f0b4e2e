/*
 * Holds three optional texts in one function-local static, shared by the whole process; the
 * setters all go through Set and the getters through Get.
 */
#include "platform/base/project_path.h"

#include <optional>
#include <string>

#include "platform/fs/name_check.h"

namespace {

struct CurrentPath {
  std::optional<std::string> project;
  std::optional<std::string> scenario;
  std::optional<std::string> archive_location;
};

CurrentPath& Current() {
  static CurrentPath current;
  return current;
}

// Emptiness is tested before the name check, so unsetting is not refused as an invalid name. A
// refusal returns before `value` is touched.
int Set(std::optional<std::string>& value, const char* text, bool is_name) {
  if (text == nullptr || *text == '\0') {
    value.reset();
    return 1;
  }
  if (is_name && !pl::fs::IsValidName(text)) return 0;
  value = text;
  return 1;
}

// The pointer leads into the stored string, so callers must copy the text if they need it after
// the next set.
const char* Get(const std::optional<std::string>& value) { return value ? value->c_str() : nullptr; }

}  // namespace

int CplProjectPath::SetProject(const char* project) { return Set(Current().project, project, true); }
int CplProjectPath::SetScenario(const char* scenario) { return Set(Current().scenario, scenario, true); }
int CplProjectPath::SetArchiveLocation(const char* location) {
  return Set(Current().archive_location, location, false);
}
const char* CplProjectPath::GetProject() { return Get(Current().project); }
const char* CplProjectPath::GetScenario() { return Get(Current().scenario); }
const char* CplProjectPath::GetArchiveLocation() { return Get(Current().archive_location); }
