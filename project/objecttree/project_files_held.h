// Inside the object tree: the project's object file and its relation file kept
// open while a step walks the project's areas, so that each area does not
// open and close them again. Each file is closed at the end only when it
// was opened here; a file the caller holds open stays open.
#pragma once

#include <optional>

#include "platform/base/odb.h"

class CplProject;

namespace pl::objecttree {

class ProjectFilesHeld {
 public:
  // REQUIRES: `project` outlives this object.
  explicit ProjectFilesHeld(CplProject& project);
  ~ProjectFilesHeld();
  ProjectFilesHeld(const ProjectFilesHeld&) = delete;
  ProjectFilesHeld& operator=(const ProjectFilesHeld&) = delete;

 private:
  CplProject& project_;
  bool opened_project_file_ = false;
  // Closes the relation file when its Open opened it.
  std::optional<CplODB> relations_;
};

}  // namespace pl::objecttree
