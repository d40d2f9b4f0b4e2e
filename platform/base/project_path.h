// CplProjectPath: the process-wide current project, scenario and archive
// location. The getters answer null while a value is unset. Project and
// scenario names become directory names, so they must be valid names (see
// platform/fs/name_check.h); a refused name leaves the value unchanged.
#pragma once

#include "platform/export.h"

class PL_EXPORT CplProjectPath {
 public:
  // 1, or 0 for a refused name; null or "" unsets.
  static int SetProject(const char* project);
  static int SetScenario(const char* scenario);
  // Any path text; null or "" unsets.
  static int SetArchiveLocation(const char* location);

  static const char* GetProject();
  static const char* GetScenario();
  static const char* GetArchiveLocation();
};
