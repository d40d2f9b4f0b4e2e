#include "project/session/scenario_names.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "project/core/text_tests.h"

namespace pl::session {

namespace {

// The earlier build made its work directories as one of these prefixes, in
// lower case as here, and six random letters or digits. The prefix is matched
// exactly so that a user's "Replaced2026Q1" stays a scenario.
constexpr std::string_view kEarlierWorkPrefixes[] = {"replaced", "caching", "copying", ".copying"};
constexpr std::size_t kEarlierWorkSuffixLength = 6;

bool StartsWithIgnoringCase(std::string_view name, std::string_view prefix) {
  return name.size() >= prefix.size() && pl::fs::EqualsIgnoreCase(name.substr(0, prefix.size()), prefix);
}

bool IsEarlierWorkName(std::string_view name) {
  for (const std::string_view prefix : kEarlierWorkPrefixes) {
    if (name.size() != prefix.size() + kEarlierWorkSuffixLength || name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view suffix = name.substr(prefix.size());
    return std::all_of(suffix.begin(), suffix.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
  }
  return false;
}

}  // namespace

bool IsSaveWorkName(std::string_view name) { return StartsWithIgnoringCase(name, kSaveWorkTag) || IsEarlierWorkName(name); }

Status CheckScenarioNames(const char* project, const char* scenario) {
  if (core::IsEmptyText(project) || core::IsEmptyText(scenario))
    return Status::InvalidArgument("no project or scenario name");
  if (Status checked = pl::fs::CheckPortableName(project); !checked.ok()) return checked;
  if (IsSaveWorkName(scenario)) return Status::InvalidArgument(std::string("no scenario may be named ") + scenario);
  return pl::fs::CheckPortableName(scenario);
}

}  // namespace pl::session
