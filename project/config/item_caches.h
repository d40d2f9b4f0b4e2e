// Caches over the item sets of a configuration file, for operations that
// walk several sets and their entries at once (the ordered card writers,
// the rebuilding of power-distribution links).
//
// CplItemCache keeps the entry names of one item set, taken when it is
// built, and instantiates each entry on first request; it owns the items
// but not the set. CplCache maps class identifiers to item caches and
// builds the set of a class the first time the class is asked for; it owns
// the sets it built and no others. Nothing here writes to a file: items and
// sets are never committed, and clearing only releases memory. A CplCache
// is meant to be a local object of one operation.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/export.h"
#include "project/config/cache_names.h"
#include "project/config/cached_entries.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"

class PL_EXPORT CplItemCache {
 public:
  // Over a set that stays the caller's: it must outlive this cache. A
  // missing or invalid set, or one whose entries cannot be listed, gives an
  // empty cache.
  explicit CplItemCache(CplProjectConfigItemSet* set);
  CplItemCache(const CplItemCache&) = delete;
  CplItemCache& operator=(const CplItemCache&) = delete;
  ~CplItemCache();

  // The item of an entry, instantiated on first request and owned by the
  // cache; null for a position at or past Length() or a name that is no
  // entry of the names taken when the cache was built.
  CplProjectConfigItem* Item(unsigned int position);
  CplProjectConfigItem* Item(const char* name);
  // Puts a caller's item (taken over; may be null) at `position`, deleting
  // the one there; past the end the item stays the caller's.
  void SetItem(unsigned int position, CplProjectConfigItem* item);
  // The entry name at `position`, empty past the names.
  CplString GetTextAt(unsigned int position) const;
  unsigned int Length() const { return m_entries.Length(); }
  CplProjectConfigItemSet* Set() const { return m_set; }
  // Deletes every item and forgets the entry names.
  void Clear();

 protected:
  CplProjectConfigItem* Item(unsigned int position, const char* name);

 private:
  CplProjectConfigItemSet* m_set;
  pl::config::CachedEntries<CplProjectConfigItem> m_entries;
};

class PL_EXPORT CplCache {
 public:
  // The sets live in `file` (with its path); without one, the scenario's
  // "STD" in the local project cache, or "STD" without a project.
  CplCache(unsigned long user_instance, const char* file, const char* project, const char* scenario);
  CplCache(const CplCache&) = delete;
  CplCache& operator=(const CplCache&) = delete;
  ~CplCache();

  // The item cache of a class, building the class's set on first request;
  // a set that is not valid gives an empty item cache, kept all the same.
  CplItemCache* ItemCache(unsigned long class_id);
  // Enters a caller's set under `class_id`, so that the cache hands out the
  // set being committed; the set stays the caller's. The item cache that
  // stood there is deleted.
  void SetItemSet(CplProjectConfigItemSet* set, unsigned long class_id);
  // Deletes every item cache and every set the cache built, and forgets
  // the names.
  void Clear();

  CplItemCache* Eng() { return ItemCache(2303); }
  CplItemCache* Inst() { return ItemCache(2304); }
  CplItemCache* Proc() { return ItemCache(2306); }
  CplItemCache* Excp() { return ItemCache(2313); }
  CplItemCache* Line() { return ItemCache(2317); }
  CplItemCache* Main() { return ItemCache(2318); }
  CplItemCache* SubU() { return ItemCache(2319); }
  CplItemCache* Ops() { return ItemCache(2320); }
  CplItemCache* Ctr() { return ItemCache(2321); }
  CplItemCache* PLC() { return ItemCache(2322); }
  CplItemCache* Spc() { return ItemCache(2323); }

 private:
  // Declared before the item caches so that the items die before their sets.
  std::vector<std::unique_ptr<CplProjectConfigItemSet>> m_built;
  std::map<unsigned long, std::unique_ptr<CplItemCache>> m_map;
  pl::config::CacheNames m_names;
};
