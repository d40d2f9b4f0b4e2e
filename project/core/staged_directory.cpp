#include "project/core/staged_directory.h"

#include <utility>

#include "platform/fs/path_text.h"

namespace pl::facade {
namespace {

struct StandIn {
  std::string project;
  std::string scenario;
  std::string directory;
};

std::optional<StandIn>& Current() {
  static std::optional<StandIn> current;
  return current;
}

}  // namespace

StagedDirectory::StagedDirectory(std::string project, std::string scenario, std::string directory) {
  if (Current()) return;
  Current() = StandIn{std::move(project), std::move(scenario), std::move(directory)};
  set_ = true;
}

StagedDirectory::~StagedDirectory() {
  if (set_) Current().reset();
}

std::optional<std::string> StagedDirectoryOf(const char* project, const char* scenario) {
  const std::optional<StandIn>& current = Current();
  if (!current || project == nullptr || scenario == nullptr) return std::nullopt;
  if (!pl::fs::EqualsIgnoreCase(current->project, project) || !pl::fs::EqualsIgnoreCase(current->scenario, scenario)) {
    return std::nullopt;
  }
  return current->directory;
}

}  // namespace pl::facade
