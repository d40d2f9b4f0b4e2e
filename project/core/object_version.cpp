/*
 * Looks up the file among the open ones and pairs its path with the object's version; either
 * lookup failing gives an empty optional, without the reason.
 */
#include "project/core/object_version.h"

#include "platform/objstore/open_files.h"

namespace pl::core {

std::optional<ObjectAtVersion> CurrentVersionOf(const std::string& file, const std::string& object) {
  auto open = pl::objstore::OpenFiles::Instance().Find(file);
  if (!open.ok()) return std::nullopt;
  auto version = (*open)->VersionOf(object);
  if (!version.ok()) return std::nullopt;
  return ObjectAtVersion{(*open)->path().string(), *version};
}

}  // namespace pl::core
