// VcpFactory: the way into the object database. `Manager` makes the database
// manager of the in-process server; the caller owns the one reference it
// carries. Null when the server is not registered or refuses; nothing is raised.
#pragma once

#include "platform/export.h"
#include "platform/vdb/VdbComInterfaces.h"

class PL_EXPORT VcpFactory {
 public:
  static IVdbManager* Manager();
};
