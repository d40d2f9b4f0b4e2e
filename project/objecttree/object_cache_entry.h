// cplObjectClassEntry: one object of the object cache: the accessor, an item
// type the cache keeps for its caller, a lock count, and whether the entry
// owns the accessor (then it deletes it). A locked entry holds one lock of its
// file, which it gives back when it is unlocked or deleted.
#pragma once

#include <cstdint>

#include "platform/export.h"

class CplValueObject;
class cplObjectCacheFile;

class PL_EXPORT cplObjectClassEntry {
 public:
  cplObjectClassEntry(CplValueObject* object, unsigned long item_type, bool delete_on_release,
                      cplObjectCacheFile* file);
  virtual ~cplObjectClassEntry();
  cplObjectClassEntry(const cplObjectClassEntry&) = delete;
  cplObjectClassEntry& operator=(const cplObjectClassEntry&) = delete;

  CplValueObject* Object() const { return m_object; }
  // Holds `object`, deleting the held one first when the entry owns it.
  void Object(CplValueObject* object);
  unsigned long ItemType() const { return m_itemType; }
  void ItemType(unsigned long item_type) { m_itemType = static_cast<std::uint32_t>(item_type); }
  void DeleteOnRelease(bool delete_on_release) { m_deleteOnRelease = delete_on_release; }

  // The new lock count; the first lock also locks the file.
  unsigned long Lock();
  // The lock count left; the last unlock also unlocks the file.
  unsigned long Unlock();
  bool Locked() const { return m_lockCount > 0; }

 private:
  void ReleaseObject();

  CplValueObject* m_object;
  std::uint32_t m_itemType;
  std::uint32_t m_lockCount = 0;
  bool m_deleteOnRelease;
  cplObjectCacheFile* m_file;
};
