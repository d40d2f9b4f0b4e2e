/*
 * Tells whether a project file records metric or I-P units, through a return code and an output
 * that is written only on success. A question about a scenario is turned into the path of its
 * "proj" file and then put to the function that answers for a file. Both functions consult the
 * memo registered for the calling thread, if there is one: first by project and scenario, then by
 * file.
 */
#include "project/core/unit_system.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/fs/path_text.h"
#include "platform/objstore/loader.h"
#include "project/core/text_tests.h"
#include "project/core/object_file_use.h"
#include "project/core/project_dirs.h"

namespace pl::facade {
namespace {

// Project-information reads go into buffers of this size.
constexpr std::size_t kInfoTextSize = 6144;

using pl::core::IsEmptyText;

// The text form of a slot of an object in an object file; false when unread.
bool ReadText(const std::string& file, const char* object, const char* slot, std::string& text) {
  const ObjectFileUse use(file, ObjectFileUse::Mode::kRead);
  if (!use.ok()) return false;
  text.assign(kInfoTextSize, '\0');
  if (pl::objstore::ReadSlotText(file.c_str(), object, slot, text.data(), text.size(), "") == 0) return false;
  // The buffer was filled with zeros, so cutting at the first one leaves just the slot's text and
  // not 6144 characters.
  text.resize(text.find('\0'));
  return true;
}

// 1 for "METRIC", 0 for "I-P", nothing for any other text.
std::optional<int> MetricFlag(std::string_view units) {
  if (pl::fs::EqualsIgnoreCase(units, "METRIC")) return 1;
  if (pl::fs::EqualsIgnoreCase(units, "I-P")) return 0;
  return std::nullopt;
}

// The outermost memo living on this thread, not owned; null when there is none.
thread_local ProjectFileUnitsMemo* t_memo = nullptr;

std::optional<int> ReadProjFileUnits(const char* file) {
  std::string units;
  if (!ReadText(file, "Project File Information", "units of measure", units)) return std::nullopt;
  return MetricFlag(units);
}

}  // namespace

ProjectFileUnitsMemo::ProjectFileUnitsMemo() {
  // An inner memo stays inactive, so its destructor leaves the pointer to the outer one alone.
  if (t_memo != nullptr) return;
  t_memo = this;
  active_ = true;
}

ProjectFileUnitsMemo::~ProjectFileUnitsMemo() {
  if (active_) t_memo = nullptr;
}

int GetProjFileUnits(const char* file, int& metric) {
  if (IsEmptyText(file)) return 0;
  std::optional<int> flag;
  if (t_memo == nullptr) {
    flag = ReadProjFileUnits(file);
  } else if (const auto known = t_memo->answers_.find(std::string_view(file)); known != t_memo->answers_.end()) {
    flag = known->second;
  } else {
    flag = ReadProjFileUnits(file);
    // A failed read is stored as well, so an unreadable file is not tried again while the memo
    // lives.
    t_memo->answers_.emplace(file, flag);
  }
  if (!flag) return 0;
  metric = *flag;
  return 1;
}

int GetProjectUnits(const char* project, const char* scenario, int& metric) {
  const auto read = [&]() -> std::optional<int> {
    const auto dir = ExistingScenarioDirectory(project, scenario);
    int found = 0;
    if (!dir.ok() || GetProjFileUnits(JoinPath(*dir, "proj").c_str(), found) == 0) return std::nullopt;
    return found;
  };
  std::optional<int> flag;
  // A null project cannot be made into a std::string key, so it goes round this map.
  if (t_memo == nullptr || project == nullptr) {
    flag = read();
  } else {
    auto key = std::make_pair(std::string(project),
                              scenario != nullptr ? std::optional<std::string>(scenario) : std::nullopt);
    if (const auto known = t_memo->scenario_answers_.find(key); known != t_memo->scenario_answers_.end()) {
      flag = known->second;
    } else {
      // Reading goes through GetProjFileUnits, so answers_ gains an entry for the joined path too.
      flag = read();
      t_memo->scenario_answers_.emplace(std::move(key), flag);
    }
  }
  if (!flag) return 0;
  metric = *flag;
  return 1;
}

}  // namespace pl::facade
