// Inside the project layer: the unit system ("METRIC" or "I-P") a project
// file records, in the forms the facade's members of the same names give.
// The members hand over to these.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/export.h"

namespace pl::facade {

// The "units of measure" of the object "Project File Information" in the
// object file `file`: `metric` becomes 1 for "METRIC" and 0 for "I-P"
// (compared without regard to case); 0, with `metric` unchanged, for any
// other text or when the file or slot cannot be read.
int GetProjFileUnits(const char* file, int& metric);
// The same for the file "proj" of a scenario of the cache.
int GetProjectUnits(const char* project, const char* scenario, int& metric);

// While one lives on a thread, GetProjFileUnits on that thread reads each
// file once and answers its later calls from memory, and GetProjectUnits
// looks for each scenario's directory once. For bulk work over the entries
// of one file (each entry's card template is chosen by the unit system),
// during which no project file is written and no scenario is made, moved or
// removed. An inner one made while another lives leaves the outer one in
// charge.
class PL_EXPORT ProjectFileUnitsMemo {
 public:
  ProjectFileUnitsMemo();
  ProjectFileUnitsMemo(const ProjectFileUnitsMemo&) = delete;
  ProjectFileUnitsMemo& operator=(const ProjectFileUnitsMemo&) = delete;
  ~ProjectFileUnitsMemo();

 private:
  friend int GetProjFileUnits(const char* file, int& metric);
  friend int GetProjectUnits(const char* project, const char* scenario, int& metric);
  // By file as given: the answer (nothing when the read failed).
  std::map<std::string, std::optional<int>, std::less<>> answers_;
  // By project and scenario as given (no scenario: the current one).
  std::map<std::pair<std::string, std::optional<std::string>>, std::optional<int>> scenario_answers_;
  bool active_ = false;
};

}  // namespace pl::facade
