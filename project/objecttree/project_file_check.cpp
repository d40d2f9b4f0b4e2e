#include "project/objecttree/project_file_check.h"

#include "platform/objstore/loader.h"

namespace pl::objecttree {

bool IsRefusedObjectFile(const std::string& file) {
  if (_pl_ld_57(file.c_str()) != 0) return false;
  if (_pl_ld_31(file.c_str()) != 0) {
    _pl_ld_33(file.c_str());
    return false;
  }
  return objstore::LastError() == objstore::LoadError::kStorage;
}

}  // namespace pl::objecttree
