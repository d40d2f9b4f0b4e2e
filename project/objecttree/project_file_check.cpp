#include "project/objecttree/project_file_check.h"

#include "platform/objstore/load_error.h"
#include "project/core/object_file_slots.h"

namespace pl::objecttree {

bool IsRefusedObjectFile(const std::string& file) {
  if (core::IsFileOpen(file)) return false;
  const Status opened = core::OpenFileForReading(file);
  if (opened.ok()) {
    IgnoreFailure(core::CloseFile(file), "the file opened, which is all this asks");
    return false;
  }
  return objstore::ErrorOf(opened) == objstore::LoadError::kStorage;
}

}  // namespace pl::objecttree
