// Caches over the in-memory item sets of flat files, for operations that
// walk several sets and their entries by position.
//
// CplItemInMemoryCache keeps the entry names of one in-memory set and
// instantiates each entry on first request; it is reference counted so that
// copies of a CplInMemoryCache can share it, and deletes itself on the last
// Release. It shares ownership of its set: an entry instantiated lazily
// through a copy finds its set alive even after the cache that built the
// set is gone.
//
// CplInMemoryCache maps class identifiers to item caches and builds the set
// of a class the first time the class is asked for. Nothing here writes to
// a file: items are never committed, and clearing only releases memory.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/export.h"
#include "project/config/cache_names.h"
#include "project/config/cached_entries.h"
#include "project/config/project_config.h"

class PL_EXPORT CplItemInMemoryCache {
 public:
  // Over a set that stays the caller's: it must outlive this cache.
  explicit CplItemInMemoryCache(CplProjectConfigItemSetInMemory* set);
  // Over a set this cache (and whoever else holds it) keeps alive.
  explicit CplItemInMemoryCache(std::shared_ptr<CplProjectConfigItemSetInMemory> set);
  CplItemInMemoryCache(const CplItemInMemoryCache&) = delete;
  CplItemInMemoryCache& operator=(const CplItemInMemoryCache&) = delete;

  // The item of an entry, instantiated on first request and owned by the
  // cache; null for a position at or past Length() or a name that is no
  // entry of the names taken when the cache was built.
  CplProjectConfigItemInMemory* Item(unsigned int position);
  CplProjectConfigItemInMemory* Item(const char* name);
  // Puts a caller's item (taken over; may be null) at `position`, deleting
  // the one there; past the end the item stays the caller's.
  void SetItem(unsigned int position, CplProjectConfigItemInMemory* item);
  // The entry name at `position`, empty past the names.
  CplString GetTextAt(unsigned int position) const;
  unsigned int Length() const { return m_entries.Length(); }
  // Resizes the item slots, keeping the items of the first positions and
  // deleting those past the new count; 0 clears the cache.
  void Length(unsigned int count);
  CplProjectConfigItemSetInMemory* Set() const { return m_set.get(); }
  // Deletes every item and forgets the entry names.
  void Clear();

  unsigned long AddRef() { return ++m_references; }
  // The count left; at 0 the cache has deleted itself.
  unsigned long Release();

 protected:
  CplProjectConfigItemInMemory* Item(unsigned int position, const char* name);

 private:
  // Only the last Release deletes a cache.
  ~CplItemInMemoryCache();

  // Declared before the items so that they die before their set.
  std::shared_ptr<CplProjectConfigItemSetInMemory> m_set;
  pl::config::CachedEntries<CplProjectConfigItemInMemory> m_entries;
  unsigned long m_references = 1;
};

class PL_EXPORT CplInMemoryCache {
 public:
  // The sets live in `file` (with its path); without one, the scenario's
  // "STD" in the local project cache, or "STD" without a project.
  CplInMemoryCache(unsigned long user_instance, const char* file, const char* project, const char* scenario);
  // Shares every item cache of `other` (one more reference each); the sets
  // that `other` built stay its own, kept alive by the shared item caches.
  CplInMemoryCache(const CplInMemoryCache& other);
  CplInMemoryCache& operator=(const CplInMemoryCache&) = delete;
  ~CplInMemoryCache();

  // The item cache of a class, building the class's set on first request.
  CplItemInMemoryCache* ItemCache(unsigned long class_id);
  // Enters a caller's set under `class_id` (it must outlive the item cache);
  // the item cache that stood there is released.
  void SetItemSet(CplProjectConfigItemSetInMemory* set, unsigned long class_id);
  // The same for a set the item cache keeps alive with its other holders.
  void SetItemSet(std::shared_ptr<CplProjectConfigItemSetInMemory> set, unsigned long class_id);
  // Releases every item cache and set, and forgets the names.
  void Clear();

 private:
  void Enter(unsigned long class_id, CplItemInMemoryCache* cache);

  std::map<unsigned long, CplItemInMemoryCache*> m_map;  // one reference held on each
  std::vector<std::shared_ptr<CplProjectConfigItemSetInMemory>> m_built;
  pl::config::CacheNames m_names;
};
