/*
 * Finds an open object file by name, with a check on either side of the lookup: an empty name
 * stops before it, and a read-only file is refused after it when writing is wanted.
 */
#include "platform/relations/store_access.h"

#include "platform/objstore/open_files.h"

namespace pl::relations {

Result<objstore::ObjectFile*> OpenFile(std::string_view file, bool for_write) {
  if (file.empty()) return Status::InvalidArgument("no object file named");
  auto open = objstore::OpenFiles::Instance().Find(file);
  if (!open.ok()) return open.status();
  if (for_write && (*open)->read_only()) {
    return Status::InvalidArgument("object file " + Quoted(file) + " cannot be written");
  }
  return *open;
}

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

}  // namespace pl::relations
