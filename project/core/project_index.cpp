/*
 * Builds the index path from the installation's archive key and reads a project's description from
 * it as a slot; the current archive location that ProjectBaseDirectory prefers is not consulted
 * here.
 */
#include "project/core/project_index.h"

#include "platform/settings/registry.h"
#include "platform/util/text_object_file.h"
#include "project/core/project_dirs.h"

namespace pl::facade {

Result<std::string> ProjectIndexPath() {
  auto archive = InstallDirectory(PlRegGetProjectArchiveDir());
  if (!archive.ok()) return archive;
  return JoinPath(*archive, "PROJECTS.OBI");
}

Result<std::string> ProjectDescriptionFromIndex(std::string_view project) {
  const auto index = ProjectIndexPath();
  if (!index.ok()) return index.status();
  return pl::util::ReadTextObjectSlot(*index, kProjectIndexObject, project);
}

}  // namespace pl::facade
