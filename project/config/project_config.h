// Configuration objects of a project: CplProjectConfig (a configuration
// object of a class), CplProjectConfigItem (an item), CplProjectConfigItemSet
// (an item set) and CplProjectConfigItemSetInMemory (a flat-file set held in
// memory). Built with every text null and the flag 0, each is held in memory
// and carries the default object name of its class (ObjectName).
//
// NOTE: declaration-level stand-ins until configuration objects are built:
// only the in-memory constructors exist, and the default object name is
// known only for the classes whose object name the facade gives
// (CplOVRLib::GetConfigObjectName); other classes carry no name yet.
#pragma once

#include "platform/base/value_object.h"
#include "platform/export.h"

class PL_EXPORT CplProjectConfig : public CplValueObject {
 public:
  CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* file, const char* object,
                   const char* project, const char* scenario, int flag, const char* path);
};

class PL_EXPORT CplProjectConfigItem : public CplValueObject {
 public:
  CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* file,
                       const char* object_name, const char* slot_name, const char* project, const char* scenario,
                       int create, const char* basis_path);
};

class PL_EXPORT CplProjectConfigItemSet : public CplValueObject {
 public:
  CplProjectConfigItemSet(unsigned long user_instance, unsigned long set_class, const char* file,
                          const char* object_name, const char* slot_name, const char* project,
                          const char* scenario, int validate, const char* basis_path);
};

class PL_EXPORT CplProjectConfigItemSetInMemory : public CplValueObject {
 public:
  CplProjectConfigItemSetInMemory(unsigned long class_id, const char* file, const char* object);
};
