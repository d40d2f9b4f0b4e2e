/*
 * Refuses the names a scenario directory cannot be formed from, reporting the first fault met,
 * project before scenario.
 */
#include "project/session/scenario_names.h"

#include <string>

#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "project/core/text_tests.h"

namespace pl::session {

bool IsSaveWorkName(std::string_view name) {
  return name.size() >= kSaveWorkTag.size() && pl::fs::EqualsIgnoreCase(name.substr(0, kSaveWorkTag.size()), kSaveWorkTag);
}

Status CheckScenarioNames(const char* project, const char* scenario) {
  // Comes before the loop, which builds a string_view from each pointer and would have undefined
  // behaviour on a null one.
  if (core::IsEmptyText(project) || core::IsEmptyText(scenario))
    return Status::InvalidArgument("no project or scenario name");
  for (const char* name : {project, scenario}) {
    if (IsSaveWorkName(name)) return Status::InvalidArgument(std::string("no project or scenario may be named ") + name);
    if (Status checked = pl::fs::CheckPortableName(name); !checked.ok()) return checked;
  }
  return Status::Ok();
}

}  // namespace pl::session
