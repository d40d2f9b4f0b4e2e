// Configuration objects of a project: CplProjectConfig (a configuration
// object of a class), CplProjectConfigItem (an item: an entry held in a slot
// of a configuration object), CplProjectConfigItemSet (an item set) and
// CplProjectConfigItemSetInMemory (a flat-file set held in memory). Built
// with every text null and the flag 0, each is held in memory and carries
// the default object name of its class (ObjectName).
//
// Besides the in-memory forms: a configuration object or item names its
// file, object and slot (a missing file of a standard-basis class is the
// scenario's "STD", a missing object name the class's default) and is valid
// when they exist; nothing is created. Items keep their links in their own
// file, as standard-basis items do; the reference slots of an area are not
// written from the item's side, and an item of a set finds its values
// as the facets of its entry slot. The default object name is known only for the
// classes whose object name the facade gives (CplOVRLib::GetConfigObjectName).
//
// A configuration of a flat-file class (CplOVRLib::IsTextFileClass, e.g. the
// currency list 22010, "CURRENCY.DAT") is backed by its flat file in the
// scenario directory: valid when that file exists, its entries read through
// GetFFSpecsObj. The in-memory item set holds its entries in memory only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/value_object.h"
#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "project/objecttree/cpl_object.h"
#include "project/objecttree/owned_text.h"

class CplFlatFile;
class CplProject;

class PL_EXPORT CplProjectConfig : public CplObject {
 public:
  CplProjectConfig(unsigned long user_instance, unsigned long class_id, const char* file, const char* object,
                   const char* project, const char* scenario, int flag, const char* path);
  // The configuration object of a class among the project's scenario files:
  // the class's configuration file ("STD" when it names none) beside the
  // project's "proj"; `name` null takes the class's default object name.
  CplProjectConfig(CplProject& project, unsigned long class_id, const char* name, int flag);
  ~CplProjectConfig() override;
  CplProjectConfig(const CplProjectConfig&) = delete;
  CplProjectConfig& operator=(const CplProjectConfig&) = delete;

  int Create() override { return 0; }
  int Exists() override;
  int Delete() override { return 0; }

  virtual const char* ProjectName() const { return m_projectName.Get(); }
  virtual const char* ScenarioName() const { return m_scenarioName.Get(); }

  // The flat file that holds a flat-file configuration's data (owned by
  // this object), loaded when first asked for; null for other classes.
  CplFlatFile* GetFFSpecsObj();

 protected:
  int GetRF(char* file) override;
  // Configuration objects keep their links in their own file.
  int GetLF(char* file) override;

 private:
  pl::objecttree::OwnedText m_projectName;
  pl::objecttree::OwnedText m_scenarioName;
  std::unique_ptr<CplFlatFile> m_flatFile;
  bool m_flatFileLoaded = false;
};

class CplProjectConfigItemSet;

class PL_EXPORT CplProjectConfigItem : public CplObject {
 public:
  CplProjectConfigItem(unsigned long user_instance, unsigned long class_id, const char* file,
                       const char* object_name, const char* slot_name, const char* project, const char* scenario,
                       int create, const char* basis_path);
  // The item of a class under a configuration object.
  CplProjectConfigItem(unsigned long class_id, CplProjectConfig* config, const char* slot_name, int validate);
  // The entry of an item set, by its name or by its entry slot.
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

  // An item's values are the facets of its slot.
  pl::Result<pl::objstore::SlotValue> ReadSlot(std::string_view slot) override;
  pl::Status WriteSlot(std::string_view slot, const pl::objstore::SlotValue& value) override;
  pl::Status RemoveSlot(std::string_view slot) override;
  pl::Result<std::vector<pl::objstore::NamedSlot>> ReadSlots() override;

 private:
  // Records a link from this item in its link file (its own file); the
  // area's reference slots are not written from this side.
  int sL(unsigned long type, CplObject& other, int replace, int commit, int extra) override;
  bool HoldsEntryValues() const;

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

  // Entries are listed in the slot "__$$__CFG_ENTRIES_SLOTS_", one facet per
  // entry: named by the entry's slot, valued with the entry's name.
  // GetEntries appends the names in that order; 0 when there are none.
  int GetEntries(CStrList& names);
  // A new item of the first entry of that name (without regard to case), the
  // caller's; null when the set has no such entry.
  CplProjectConfigItem* InstantiateEntry(const char* name);
  // The slot of the first entry of that name; empty when none.
  std::string EntrySlotName(const char* name);

 private:
  struct ListedEntry {
    std::string slot;
    std::string name;
  };
  std::vector<ListedEntry> ListedEntries();

  pl::objecttree::OwnedText m_projectName;
  pl::objecttree::OwnedText m_scenarioName;
};

class CplProjectConfigItemInMemory;

// An item set held in memory: named entries, each an in-memory set of values.
class PL_EXPORT CplProjectConfigItemSetInMemory : public CplValueObject {
 public:
  CplProjectConfigItemSetInMemory(unsigned long class_id, const char* file, const char* object,
                                  const char* project = nullptr, const char* scenario = nullptr);

  // Adds an empty entry; 0 for an empty name or one already there.
  int AddEntry(const char* name);
  // Appends the entry names in the order they were added; 1.
  int GetEntries(CStrList& names);
  // A new item over a copy of the entry's values (the caller deletes it; it
  // must not outlive this set), or null when there is no such entry.
  CplProjectConfigItemInMemory* InstantiateEntry(const char* name);

 private:
  friend class CplProjectConfigItemInMemory;
  struct Entry {
    std::string name;
    CplGenericObjectInMemory values;
  };
  Entry* FindEntry(const char* name);

  std::vector<Entry> m_entries;
};

// One entry of an in-memory item set: its values are read and set here and
// kept in the set by Commit.
class PL_EXPORT CplProjectConfigItemInMemory : public CplValueObject {
 public:
  int Commit() override;

 private:
  friend class CplProjectConfigItemSetInMemory;
  CplProjectConfigItemInMemory(CplProjectConfigItemSetInMemory& set, const char* entry,
                               const CplValueObject& values);

  CplProjectConfigItemSetInMemory* m_set;
  std::string m_entry;
};
