// Concrete value objects: CplGenericObject (a named object of an object
// file) and CplGenericObjectInMemory (one held in memory only); the value
// slots (CplValueSlot, CplGenericSlot) are in value_slot.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/value_object.h"
#include "platform/base/value_slot.h"
#include "platform/export.h"

class PL_EXPORT CplGenericObject : public CplValueObject {
 public:
  // The object `object` of `file`. With `create` not 0 a missing object is
  // made (and the file when there is none), with `parents` (one name a line,
  // may be null) as its parent names. A valid object keeps its file open,
  // for writing when `write` is 1, until it is destroyed (when it opened it).
  CplGenericObject(unsigned long user_instance, const char* file, const char* object, int create = 0,
                   const char* parents = nullptr, int write = 0);

  int Create() override;

 private:
  std::string m_parents;
};

class PL_EXPORT CplGenericObjectInMemory : public CplValueObject {
 public:
  // An empty object in memory; `file` is only remembered.
  CplGenericObjectInMemory(unsigned long user_instance, const char* file);
};

