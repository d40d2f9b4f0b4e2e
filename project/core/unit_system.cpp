#include "project/core/unit_system.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"

namespace pl::facade {
namespace {

// Project-information reads go into buffers of this size.
constexpr std::size_t kInfoTextSize = 6144;

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// The text form of a slot of an object in an object file; false when unread.
bool ReadText(const std::string& file, const char* object, const char* slot, std::string& text) {
  const ObjectFileUse use(file, ObjectFileUse::Mode::kRead);
  if (!use.ok()) return false;
  text.assign(kInfoTextSize, '\0');
  if (pl::objstore::ReadSlotText(file.c_str(), object, slot, text.data(), text.size(), "") == 0) return false;
  text.resize(text.find('\0'));
  return true;
}

// 1 for "METRIC", 0 for "I-P", nothing for any other text.
std::optional<int> MetricFlag(std::string_view units) {
  if (pl::fs::EqualsIgnoreCase(units, "METRIC")) return 1;
  if (pl::fs::EqualsIgnoreCase(units, "I-P")) return 0;
  return std::nullopt;
}

}  // namespace

int GetProjFileUnits(const char* file, int& metric) {
  if (IsEmpty(file)) return 0;
  std::string units;
  if (!ReadText(file, "Project File Information", "units of measure", units)) return 0;
  const auto flag = MetricFlag(units);
  if (!flag) return 0;
  metric = *flag;
  return 1;
}

int GetProjectUnits(const char* project, const char* scenario, int& metric) {
  const auto dir = ExistingScenarioDirectory(project, scenario);
  if (!dir.ok()) return 0;
  return GetProjFileUnits(JoinPath(*dir, "proj").c_str(), metric);
}

}  // namespace pl::facade
