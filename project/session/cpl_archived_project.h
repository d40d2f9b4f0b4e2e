// CplArchivedProject: one project directory in the archive, under the
// current project location, with one directory per scenario. It tells
// whether the project and its scenarios exist, lists the scenarios and
// deletes the project. A name that is not a plain name has no path.
#pragma once

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"

class PL_EXPORT CplArchivedProject {
 public:
  explicit CplArchivedProject(const char* project);

  const char* ProjectName() const;
  void SetProjectName(const char* project);

  // The location and the project name; 0 without a valid name or a current
  // project location (the string is then left as it is).
  int GetPath(CplString& path) const;
  int Exists() const;
  int ScenarioExists(const char* scenario) const;
  // Appends the scenario names to `scenarios` (kept as they are); 0 without
  // a path.
  int GetScenarios(CStrList& scenarios) const;
  // Deletes the project's directory tree. Refused (0) while a scenario holds
  // a lock file this process does not hold: someone may be working on it.
  int Delete();

 private:
  CplString m_projectName;
};
