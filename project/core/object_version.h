// The version an open object file gives one of its objects now (see
// ObjectFile::VersionOf), for what is read from the object and kept until
// the object changes.
#pragma once

#include <optional>
#include <string>

#include "platform/objstore/object_file.h"

namespace pl::core {

struct ObjectAtVersion {
  std::string path;  // the file, as the open file names it
  pl::objstore::ObjectFile::ObjectVersion version;
};

// The version of `object` in `file`; none when the file is not open or the
// version cannot be read.
std::optional<ObjectAtVersion> CurrentVersionOf(const std::string& file, const std::string& object);

}  // namespace pl::core
