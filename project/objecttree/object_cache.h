// cplObjectCache: the process-wide table of value objects that are open,
// keyed by object file name and object name (exact texts, letter case
// included), so that code about to open an object again can find the open
// accessor. An entry can be locked while an operation relies on it; a file
// with locked entries cannot be closed out of the cache. The cache opens,
// saves and closes no file; it deletes only the accessors it was told to own.
// It comes into being with the first Add and lives until Clear; like the
// rest of the module it serves one thread.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/export.h"
#include "project/objecttree/object_cache_entry.h"
#include "project/objecttree/object_cache_file.h"

class CplValueObject;

class PL_EXPORT cplObjectCache {
 public:
  virtual ~cplObjectCache() = default;
  cplObjectCache(const cplObjectCache&) = delete;
  cplObjectCache& operator=(const cplObjectCache&) = delete;

  // The entry of the object (null for an empty name, or when a locked entry
  // holds another object). Adding the same object again changes nothing;
  // another object under an unlocked name replaces the old one.
  static cplObjectClassEntry* Add(const char* file, const char* object_name, CplValueObject* object,
                                  unsigned long item_type, bool delete_on_release);
  static cplObjectClassEntry* Find(const char* file, const char* object_name);
  static bool Remove(const char* file, const char* object_name);
  // Empties the file's record; false while it has locked entries.
  static bool Close(const char* file);
  // For use as a callback: true when `flag` is not 0, else Close.
  static bool CB(const char* file, int flag, void*);
  // Deletes the cache with every record, entry and owned object.
  static bool Clear();

 private:
  cplObjectCache() = default;

  cplObjectClassEntry* MyAdd(const char* file, const char* object_name, CplValueObject* object,
                             unsigned long item_type, bool delete_on_release);
  cplObjectClassEntry* MyFind(const char* file, const char* object_name);
  bool MyRemove(const char* file, const char* object_name);
  bool MyClose(const char* file);

  std::map<std::string, std::unique_ptr<cplObjectCacheFile>> m_files;

  static std::unique_ptr<cplObjectCache> g_cplCacheObjects;
};
