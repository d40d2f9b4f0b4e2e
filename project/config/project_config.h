// Configuration objects of a project: CplProjectConfig (a configuration
// object of a class, config_object.h), CplProjectConfigItem (an item: the
// values in a slot of a configuration object, config_item.h),
// CplProjectConfigItemSet (an item set, config_item_set.h) and, here,
// CplProjectConfigItemSetInMemory (a flat-file set held in memory).
#pragma once

#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/value_object.h"
#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"
#include "project/config/config_object.h"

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
