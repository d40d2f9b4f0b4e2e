// Configuration objects of a project: CplProjectConfig (a configuration
// object of a class), CplProjectConfigItem (an item: an entry held in a slot
// of a configuration object), CplProjectConfigItemSet (an item set) and
// CplProjectConfigItemSetInMemory (a flat-file set held in memory). Built
// with every text null and the flag 0, each is held in memory and carries
// the default object name of its class (ObjectName).
//
// NOTE: declaration-level stand-ins until configuration objects are built.
// Besides the in-memory forms: a configuration object or item names its
// file, object and slot (a missing file of a standard-basis class is the
// scenario's "STD", a missing object name the class's default) and is valid
// when they exist; nothing is created. Items keep their links in their own
// file, as standard-basis items do, and record links through CplObject
// (which writes none): the reference slots of an area are not written from
// the item's side yet. The default object name is known only for the
// classes whose object name the facade gives (CplOVRLib::GetConfigObjectName).
#pragma once

#include "platform/base/value_object.h"
#include "platform/export.h"
#include "project/objecttree/cpl_object.h"
#include "project/objecttree/owned_text.h"

class PL_EXPORT CplProjectConfig : public CplObject {
 public:
  CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* file, const char* object,
                   const char* project, const char* scenario, int flag, const char* path);

  int Create() override { return 0; }
  int Exists() override;
  int Delete() override { return 0; }

  virtual const char* ProjectName() const { return m_projectName.Get(); }
  virtual const char* ScenarioName() const { return m_scenarioName.Get(); }

 protected:
  int GetRF(char* file) override;
  // Configuration objects keep their links in their own file.
  int GetLF(char* file) override;

 private:
  pl::objecttree::OwnedText m_projectName;
  pl::objecttree::OwnedText m_scenarioName;
};

class CplProjectConfigItemSet;

class PL_EXPORT CplProjectConfigItem : public CplObject {
 public:
  CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* file,
                       const char* object_name, const char* slot_name, const char* project, const char* scenario,
                       int create, const char* basis_path);
  // The item of a class under a configuration object.
  CplProjectConfigItem(unsigned long class_id, CplProjectConfig* config, const char* slot_name, int validate);
  // The entry of that name of an item set.
  CplProjectConfigItem(CplProjectConfigItemSet* set, const char* entry, int validate);

  int Create() override { return 0; }
  int Exists() override;
  int Delete() override { return 0; }

  // The slot that holds the item, which names its entry.
  virtual const char* SlotName() const { return m_slotName.Get(); }
  virtual const char* ProjectName() const { return m_projectName.Get(); }
  virtual const char* ScenarioName() const { return m_scenarioName.Get(); }

 protected:
  int GetRF(char* file) override;
  int GetLF(char* file) override;

 private:
  pl::objecttree::OwnedText m_slotName;
  pl::objecttree::OwnedText m_projectName;
  pl::objecttree::OwnedText m_scenarioName;
};

class PL_EXPORT CplProjectConfigItemSet : public CplValueObject {
 public:
  CplProjectConfigItemSet(unsigned long user_instance, unsigned long set_class, const char* file,
                          const char* object_name, const char* slot_name, const char* project,
                          const char* scenario, int validate, const char* basis_path);
  // The item set of a set class under a configuration object.
  CplProjectConfigItemSet(unsigned long set_class, CplProjectConfig* config, const char* name, int validate);

  const char* ProjectName() const { return m_projectName.Get(); }
  const char* ScenarioName() const { return m_scenarioName.Get(); }

 private:
  pl::objecttree::OwnedText m_projectName;
  pl::objecttree::OwnedText m_scenarioName;
};

class PL_EXPORT CplProjectConfigItemSetInMemory : public CplValueObject {
 public:
  CplProjectConfigItemSetInMemory(unsigned long class_id, const char* file, const char* object);
};
