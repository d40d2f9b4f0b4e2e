/*
 * Makes sure that a process file has a connection file, named with "CN" appended: one that is open
 * or exists is left alone, otherwise a new one is created.
 */
#include <string>

#include "platform/objstore/open_files.h"
#include "platform/relations/connections.h"
#include "platform/relations/store_access.h"

namespace pl::relations {

Status ProcessConnectionsFile(std::string_view proc_file) {
  if (proc_file.empty()) return Status::InvalidArgument("no process file named");
  auto& files = objstore::OpenFiles::Instance();
  if (auto proc = objstore::OpenFiles::LocateExisting(proc_file); !proc.ok()) return proc.status();
  const std::string connection_file = std::string(proc_file) + "CN";
  if (files.IsOpen(connection_file) || objstore::OpenFiles::LocateExisting(connection_file).ok()) {
    return Status::Ok();
  }
  if (auto created = files.Create(connection_file); !created.ok()) return created.status();
  // Closed again, since users of connections open the file themselves.
  return files.Close(connection_file);
}

}  // namespace pl::relations
