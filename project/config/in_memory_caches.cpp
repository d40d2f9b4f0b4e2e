/*
 * Hands out configuration items by class and entry, creating sets and items when they are first
 * asked for. A request finds or builds the item cache of a class, which then looks up the entry
 * and has its set instantiate the item. Item caches are counted by reference, so copies of the
 * outer cache share them and their items.
 */
#include "project/config/in_memory_caches.h"

#include <utility>

namespace {

// A caller's set: shared with the item cache but never deleted by it.
std::shared_ptr<CplProjectConfigItemSetInMemory> Borrowed(CplProjectConfigItemSetInMemory* set) {
  // The aliasing constructor with an empty owner gives a pointer that tests as non-null but has no
  // count and no deleter, so dropping it leaves the caller's set alone.
  return std::shared_ptr<CplProjectConfigItemSetInMemory>(std::shared_ptr<void>(), set);
}

}  // namespace

CplItemInMemoryCache::CplItemInMemoryCache(CplProjectConfigItemSetInMemory* set)
    : CplItemInMemoryCache(Borrowed(set)) {}

CplItemInMemoryCache::CplItemInMemoryCache(std::shared_ptr<CplProjectConfigItemSetInMemory> set)
    : m_set(std::move(set)) {
  // Reads through m_set because the parameter has been moved from. The names are taken once, here;
  // entries added to the set later are not seen.
  m_entries.Fill(m_set.get());
}

CplItemInMemoryCache::~CplItemInMemoryCache() { Clear(); }

CplProjectConfigItemInMemory* CplItemInMemoryCache::Item(unsigned int position) {
  return Item(position, m_entries.GetTextAt(position));
}

CplProjectConfigItemInMemory* CplItemInMemoryCache::Item(const char* name) {
  return Item(m_entries.PositionOf(name), name);
}

CplProjectConfigItemInMemory* CplItemInMemoryCache::Item(unsigned int position, const char* name) {
  return m_entries.At(position, name, [this](const char* entry) {
    // A slot can lack a name: after growing from 3 to 5, position 4 has none and yields null.
    return m_set && entry != nullptr ? m_set->InstantiateEntry(entry) : nullptr;
  });
}

void CplItemInMemoryCache::SetItem(unsigned int position, CplProjectConfigItemInMemory* item) {
  m_entries.Put(position, item);
}

CplString CplItemInMemoryCache::GetTextAt(unsigned int position) const {
  const char* name = m_entries.GetTextAt(position);
  return CplString(name != nullptr ? name : "");
}

void CplItemInMemoryCache::Length(unsigned int count) {
  if (count == 0) {
    // Clearing also drops the names, while shrinking to a count above 0 keeps them all.
    Clear();
    return;
  }
  m_entries.Resize(count);
}

void CplItemInMemoryCache::Clear() { m_entries.Clear(); }

unsigned long CplItemInMemoryCache::Release() {
  // The count is copied first because the member no longer exists after the delete.
  const unsigned long left = --m_references;
  if (left == 0) delete this;
  return left;
}

CplInMemoryCache::CplInMemoryCache(unsigned long user_instance, const char* file, const char* project,
                                   const char* scenario)
    : m_names(user_instance, file, project, scenario) {}

CplInMemoryCache::CplInMemoryCache(const CplInMemoryCache& other) : m_names(other.m_names) {
  for (const auto& [class_id, cache] : other.m_map) {
    // One reference per map entry, matched by the Release in this copy's Clear. Classes added or
    // replaced afterwards in one cache do not show in the other.
    cache->AddRef();
    m_map.emplace(class_id, cache);
  }
}

CplInMemoryCache::~CplInMemoryCache() { Clear(); }

CplItemInMemoryCache* CplInMemoryCache::ItemCache(unsigned long class_id) {
  if (const auto found = m_map.find(class_id); found != m_map.end()) return found->second;
  auto set = std::make_shared<CplProjectConfigItemSetInMemory>(class_id, m_names.file.Get(), nullptr,
                                                               m_names.project.Get(), m_names.scenario.Get());
  // Stored before the move below, which leaves `set` empty.
  m_built.push_back(set);
  auto* cache = new CplItemInMemoryCache(std::move(set));
  Enter(class_id, cache);
  return cache;
}

void CplInMemoryCache::SetItemSet(CplProjectConfigItemSetInMemory* set, unsigned long class_id) {
  Enter(class_id, new CplItemInMemoryCache(set));
}

void CplInMemoryCache::SetItemSet(std::shared_ptr<CplProjectConfigItemSetInMemory> set, unsigned long class_id) {
  Enter(class_id, new CplItemInMemoryCache(std::move(set)));
}

// Takes over the new cache's initial reference. emplace does not overwrite, so an existing entry
// is released and replaced by hand; a pointer to the old cache stays valid only if someone else
// holds a reference.
void CplInMemoryCache::Enter(unsigned long class_id, CplItemInMemoryCache* cache) {
  auto [at, added] = m_map.emplace(class_id, cache);
  if (added) return;
  at->second->Release();
  at->second = cache;
}

void CplInMemoryCache::Clear() {
  // An item cache shared with a copy only drops from 2 to 1 here and lives on. Emptying the map
  // keeps the destructor from releasing again after an explicit Clear.
  for (const auto& [class_id, cache] : m_map) cache->Release();
  m_map.clear();
  m_built.clear();
  m_names.Clear();
}
