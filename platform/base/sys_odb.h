// CplSysODB: an object file of the installation's system directory (the one
// the settings give for "SystemCacheDir"), such as the property database
// "pxprop", reached like any CplODB: opened for a user instance, and closed
// by the destructor only when this object opened it. Without that directory
// the object names no file (DB() is empty) and the file does not exist.
#pragma once

#include "platform/base/odb.h"
#include "platform/export.h"

class PL_EXPORT CplSysODB : public CplODB {
 public:
  // The file `name` of the system directory, "<dir>\<name>".
  CplSysODB(unsigned long user_instance, const char* name);
};
