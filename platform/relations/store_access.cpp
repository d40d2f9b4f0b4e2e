#include "platform/relations/store_access.h"

#include "platform/objstore/open_files.h"

namespace pl::relations {

using objstore::LoadError;

Result<objstore::ObjectFile*> OpenFile(std::string_view file, bool for_write) {
  if (file.empty()) return Status::InvalidArgument("no object file named");
  auto open = objstore::OpenFiles::Instance().Find(file);
  if (!open.ok()) return ToStatus(open.failure());
  if (for_write && (*open)->read_only()) {
    return Status::InvalidArgument("object file " + Quoted(file) + " cannot be written");
  }
  return *open;
}

Status ToStatus(const objstore::Failure& failure) {
  switch (failure.code) {
    case LoadError::kNone:
      return Status::Ok();
    case LoadError::kFileNotOpen:
    case LoadError::kNoObject:
    case LoadError::kNoSlot:
    case LoadError::kNoFile:
      return Status::NotFound(failure.message);
    case LoadError::kBadName:
    case LoadError::kWrongType:
    case LoadError::kFileExists:
    case LoadError::kTooLong:
      return Status::InvalidArgument(failure.message);
    case LoadError::kStorage:
      break;
  }
  return Status::IoError(failure.message);
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace pl::relations
