// Inside the project layer: while an operation makes a scenario's new files
// beside the old ones, the scenario's cache directory is answered as the
// directory where it makes them, so that every step of the operation, by
// whatever road it finds the scenario, writes there and nowhere else
// (session/staged_scenario.h puts the new files in place whole at the end).
#pragma once

#include <optional>
#include <string>

namespace pl::facade {

// One scenario's cache directory stood in for, for as long as the object
// lives. One at a time: a second while one lives is refused (IsSet false).
class StagedDirectory {
 public:
  StagedDirectory(std::string project, std::string scenario, std::string directory);
  ~StagedDirectory();
  StagedDirectory(const StagedDirectory&) = delete;
  StagedDirectory& operator=(const StagedDirectory&) = delete;

  bool IsSet() const { return set_; }

 private:
  bool set_ = false;
};

// The directory that stands in for the cache directory of the scenario
// (names compared without regard to case), if one does.
std::optional<std::string> StagedDirectoryOf(const char* project, const char* scenario);

}  // namespace pl::facade
