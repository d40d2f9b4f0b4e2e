// CplAreaConfigItem: a configuration object of an area class (2289 "Area
// Title Info" to 2299 "Area Modules"), whose values live in the area's own
// object of the project file "proj".
#pragma once

#include "platform/export.h"
#include "project/config/config_object.h"

class CplProjectObject;

class PL_EXPORT CplAreaConfigItem : public CplProjectConfig {
 public:
  // The configuration of class `class_id` of `area`; the caller tests
  // IsValid.
  CplAreaConfigItem(CplProjectObject& area, unsigned long class_id, int validate);
  // The configuration of class `class_id` in `file` (with its path) under
  // `object` (the class's default when empty); `area` names the area the
  // object belongs to.
  CplAreaConfigItem(unsigned long user_instance, unsigned long class_id, const char* file, const char* object,
                    const char* area, const char* project, const char* scenario, int validate);
};
