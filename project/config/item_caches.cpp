/*
 * Hands out configuration items by position or by name, and holds one such item cache for each
 * class identifier asked for. Either lookup works out the half it lacks, the name or the position,
 * and both meet in the two-argument Item, which turns to the set when an item has to be made. Item
 * caches point to their sets without owning them, so a set must stay alive until its item cache is
 * gone.
 */
#include "project/config/item_caches.h"

#include <utility>

CplItemCache::CplItemCache(CplProjectConfigItemSet* set) : m_set(set) { m_entries.Fill(m_set); }

CplItemCache::~CplItemCache() { Clear(); }

CplProjectConfigItem* CplItemCache::Item(unsigned int position) {
  return Item(position, m_entries.GetTextAt(position));
}

CplProjectConfigItem* CplItemCache::Item(const char* name) { return Item(m_entries.PositionOf(name), name); }

CplProjectConfigItem* CplItemCache::Item(unsigned int position, const char* name) {
  return m_entries.At(position, name, [this](const char* entry) {
    return m_set != nullptr && entry != nullptr ? m_set->InstantiateEntry(entry) : nullptr;
  });
}

void CplItemCache::SetItem(unsigned int position, CplProjectConfigItem* item) { m_entries.Put(position, item); }

CplString CplItemCache::GetTextAt(unsigned int position) const {
  const char* name = m_entries.GetTextAt(position);
  return CplString(name != nullptr ? name : "");
}

void CplItemCache::Clear() { m_entries.Clear(); }

CplCache::CplCache(unsigned long user_instance, const char* file, const char* project, const char* scenario)
    : m_names(user_instance, file, project, scenario) {}

CplCache::~CplCache() { Clear(); }

CplItemCache* CplCache::ItemCache(unsigned long class_id) {
  if (const auto found = m_map.find(class_id); found != m_map.end()) return found->second.get();
  auto set =
      std::make_unique<CplProjectConfigItemSet>(m_names.user_instance, class_id, m_names.file.Get(), nullptr, nullptr,
                                                m_names.project.Get(), m_names.scenario.Get(), 0, nullptr);
  auto cache = std::make_unique<CplItemCache>(set.get());
  m_built.push_back(std::move(set));
  return m_map.insert_or_assign(class_id, std::move(cache)).first->second.get();
}

// Replacing a set built here drops only its item cache; the set itself stays in m_built until
// Clear.
void CplCache::SetItemSet(CplProjectConfigItemSet* set, unsigned long class_id) {
  m_map.insert_or_assign(class_id, std::make_unique<CplItemCache>(set));
}

void CplCache::Clear() {
  // Item caches go before the built sets, since they hold raw pointers to them.
  m_map.clear();
  m_built.clear();
  m_names.Clear();
}
