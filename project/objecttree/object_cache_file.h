// cplObjectCacheFile: the object cache's record of one object file: its
// entries by object name (exact text) and the number of them that are
// locked. Deleting the record deletes every entry.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/export.h"
#include "project/objecttree/object_cache_entry.h"

class PL_EXPORT cplObjectCacheFile {
 public:
  cplObjectCacheFile() = default;
  cplObjectCacheFile(const cplObjectCacheFile&) = delete;
  cplObjectCacheFile& operator=(const cplObjectCacheFile&) = delete;

  std::map<std::string, std::unique_ptr<cplObjectClassEntry>>& Entries() { return m_entries; }
  std::uint32_t LockCount() const { return m_lockCount; }
  void AddLock() { ++m_lockCount; }
  // Never below 0.
  void RemoveLock() {
    if (m_lockCount > 0) --m_lockCount;
  }

 private:
  // Declared first so that it outlives the entries, which give their locks
  // back as they go.
  std::uint32_t m_lockCount = 0;
  std::map<std::string, std::unique_ptr<cplObjectClassEntry>> m_entries;
};
