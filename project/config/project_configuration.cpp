/*
 * Builds the configuration object of a class for a project: the class's file name is settled
 * first, then the class decides which of the two types is made.
 */
#include "project/config/project_configuration.h"

#include "project/config/project_config.h"
#include "project/config/streams_config.h"
#include "project/core/buffers.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/objecttree/cpl_project.h"

namespace pl::facade {

std::unique_ptr<CplProjectConfig> ProjectConfiguration(CplProject& project, unsigned long class_id) {
  char file[kShortTextBufferSize] = {};
  char title[kShortTextBufferSize] = {};
  // A class without attributes and a class with an empty file name both fall back to "STD".
  if (pl::config::GetConfigAttribs(class_id, file, title) == 0 || file[0] == '\0') CopyOut("STD", file, sizeof file);
  const char* path = project.Path();
  if (pl::classes::IsProjectStreamConfigClass(class_id) != 0) {
    return std::make_unique<CplProjectStreamsConfig>(project, class_id, 0);
  }
  // An empty project path goes on as null, not as an empty string.
  return std::make_unique<CplProjectConfig>(project.UserInstance(), class_id, file, nullptr, project.ProjectName(),
                                            project.ScenarioName(), 0, *path != '\0' ? path : nullptr);
}

}  // namespace pl::facade
