/*
 * Opens a project's object file and relation file on construction, and on destruction closes the
 * project file only if the flag says this object opened it.
 */
#include "project/objecttree/project_files_held.h"

#include "project/objecttree/cpl_project.h"

namespace pl::objecttree {

ProjectFilesHeld::ProjectFilesHeld(CplProject& project) : project_(project) {
  opened_project_file_ = project.IsOpen() == 0 && project.OpenFile(1) != 0;
  char relation_file[512] = {};
  if (project.GetRF(relation_file) != 0) {
    relations_.emplace(project.UserInstance(), relation_file);
    static_cast<void>(relations_->Open(1));  // a missing relation file is read as no relations
  }
}

ProjectFilesHeld::~ProjectFilesHeld() {
  // The relation file is let go before the project file, the reverse of the opening order.
  relations_.reset();
  if (opened_project_file_) project_.CloseFile(0, 0);
}

}  // namespace pl::objecttree
