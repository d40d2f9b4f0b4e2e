/*
 * Keeps open value objects in a two-level table, first by file and then by object name. The static
 * functions forward to a single shared instance that only Add creates; the others answer for an
 * absent cache themselves. An entry's first lock is passed on to its file record, and that count
 * is what makes closing the file fail.
 */
#include "project/objecttree/object_cache.h"

#include "platform/base/value_object.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::objecttree::IsEmpty;
using pl::objecttree::TextOrEmpty;

}  // namespace

// Null before the first Add and again after Clear, so each static function has to test it.
std::unique_ptr<cplObjectCache> cplObjectCache::g_cplCacheObjects;

cplObjectClassEntry::cplObjectClassEntry(CplValueObject* object, unsigned long item_type, bool delete_on_release,
                                         cplObjectCacheFile* file)
    : m_object(object),
      m_itemType(static_cast<std::uint32_t>(item_type)),
      m_deleteOnRelease(delete_on_release),
      m_file(file) {}

// The entry does not own its file record, which must still exist when a locked entry is destroyed.
cplObjectClassEntry::~cplObjectClassEntry() {
  ReleaseObject();
  // A locked entry gives its file lock back whether or not it owned its
  // object, so its file can be closed again.
  if (Locked() && m_file != nullptr) m_file->RemoveLock();
}

// Clearing the pointer makes a second release harmless, as when the destructor follows an earlier
// one.
void cplObjectClassEntry::ReleaseObject() {
  if (m_object != nullptr && m_deleteOnRelease) delete m_object;
  m_object = nullptr;
}

void cplObjectClassEntry::Object(CplValueObject* object) {
  // Setting the object already held must not delete it, or the entry would keep a dangling
  // pointer.
  if (object != m_object) ReleaseObject();
  m_object = object;
}

unsigned long cplObjectClassEntry::Lock() {
  // Only the step from 0 to 1 reaches the file, so three locks on one entry count as one there.
  if (m_lockCount == 0 && m_file != nullptr) m_file->AddLock();
  return ++m_lockCount;
}

unsigned long cplObjectClassEntry::Unlock() {
  // The test before the decrement keeps an unlocked entry at 0 instead of letting the unsigned
  // count wrap.
  if (m_lockCount > 0 && --m_lockCount == 0 && m_file != nullptr) m_file->RemoveLock();
  return m_lockCount;
}

cplObjectClassEntry* cplObjectCache::Add(const char* file, const char* object_name, CplValueObject* object,
                                         unsigned long item_type, bool delete_on_release) {
  // The constructor is private, so std::make_unique could not call it.
  if (!g_cplCacheObjects) g_cplCacheObjects.reset(new cplObjectCache());
  return g_cplCacheObjects->MyAdd(file, object_name, object, item_type, delete_on_release);
}

cplObjectClassEntry* cplObjectCache::Find(const char* file, const char* object_name) {
  return g_cplCacheObjects ? g_cplCacheObjects->MyFind(file, object_name) : nullptr;
}

bool cplObjectCache::Remove(const char* file, const char* object_name) {
  return g_cplCacheObjects ? g_cplCacheObjects->MyRemove(file, object_name) : false;
}

bool cplObjectCache::Close(const char* file) { return g_cplCacheObjects ? g_cplCacheObjects->MyClose(file) : true; }

bool cplObjectCache::CB(const char* file, int flag, void*) { return flag != 0 ? true : Close(file); }

bool cplObjectCache::Clear() {
  // No lock count is asked here, unlike in Close; entry pointers from Add and Find are invalid
  // afterwards.
  g_cplCacheObjects.reset();
  return true;
}

cplObjectClassEntry* cplObjectCache::MyAdd(const char* file, const char* object_name, CplValueObject* object,
                                           unsigned long item_type, bool delete_on_release) {
  // The record is made before the name is checked, so an empty name still leaves a record for the
  // file.
  std::unique_ptr<cplObjectCacheFile>& record = m_files[TextOrEmpty(file)];
  if (!record) record = std::make_unique<cplObjectCacheFile>();
  if (IsEmpty(object_name)) return nullptr;
  auto& entries = record->Entries();
  if (auto found = entries.find(object_name); found != entries.end()) {
    cplObjectClassEntry& entry = *found->second;
    // This comes before the lock test, so adding the same object to a locked entry succeeds; its
    // item type and ownership stay as they were.
    if (entry.Object() == object) return &entry;
    if (entry.Locked()) return nullptr;
    // The object must change before the flag: the old object is released under its own ownership,
    // not that of the new one.
    entry.Object(object);
    entry.ItemType(item_type);
    entry.DeleteOnRelease(delete_on_release);
    return &entry;
  }
  auto entry = std::make_unique<cplObjectClassEntry>(object, item_type, delete_on_release, record.get());
  // The plain pointer is taken first because the move leaves `entry` null.
  cplObjectClassEntry* added = entry.get();
  entries.emplace(object_name, std::move(entry));
  return added;
}

cplObjectClassEntry* cplObjectCache::MyFind(const char* file, const char* object_name) {
  if (IsEmpty(object_name)) return nullptr;
  const auto record = m_files.find(TextOrEmpty(file));
  if (record == m_files.end()) return nullptr;
  auto& entries = record->second->Entries();
  const auto found = entries.find(object_name);
  return found != entries.end() ? found->second.get() : nullptr;
}

bool cplObjectCache::MyRemove(const char* file, const char* object_name) {
  if (IsEmpty(object_name)) return false;
  const auto record = m_files.find(TextOrEmpty(file));
  if (record == m_files.end()) return false;
  // A locked entry is erased too; its destructor returns the file lock.
  return record->second->Entries().erase(object_name) != 0;
}

bool cplObjectCache::MyClose(const char* file) {
  const auto record = m_files.find(TextOrEmpty(file));
  if (record == m_files.end()) return true;
  if (record->second->LockCount() > 0) return false;
  // The record itself stays in the table, and a later Add for the file uses it again.
  record->second->Entries().clear();
  return true;
}
