/*
 * Files accounts under their category and keeps two indexes beside the lists, one per category and
 * one over all categories by number. Append fills both, so an entry added straight through List()
 * is found by neither FindInCategory nor ForEachInRange. The indexes hold plain pointers to the
 * lists' own entries, so entries must not be removed from a list while its indexes are in use.
 */
#include "project/accounts/conset_scope_lists.h"

#include <cstring>

namespace pl::accounts {

namespace {

// The rank of each category (0-8) in the order exceptions search the lists:
// civil, electrical, equipment, other, instrumentation, insulation, paint,
// piping, steel.
constexpr std::array<int, kAllCategories> kSearchRank = {2, 7, 0, 8, 4, 1, 5, 6, 3};

}  // namespace

int ConsetCategoryOfKey(const char* key) {
  if (key == nullptr) return -1;
  for (int i = 0; i < kScopeCategories; ++i) {
    if (std::strcmp(kConsetCategories[static_cast<std::size_t>(i)].key, key) == 0) return i;
  }
  return -1;
}

int ConsetCategoryOfGroup(const char* group) {
  if (group == nullptr) return -1;
  for (int i = 0; i < kScopeCategories; ++i) {
    if (std::strcmp(kConsetCategories[static_cast<std::size_t>(i)].group, group) == 0) return i;
  }
  return -1;
}

void ConsetScopeLists::Append(int category, const CplCOADataItem& entry) {
  CplCOADataList& list = List(category);
  const unsigned long before = list.GetLength();
  list.Append(const_cast<CplCOADataItem*>(&entry), 0);
  // A list that did not grow took no entry, so there is nothing to index. Otherwise the new entry
  // stands at the old length.
  if (list.GetLength() == before) return;
  CplCOADataItem* held = list.GetCOAAt(static_cast<int>(before));
  const std::uint32_t number = held->GetCOANumber();
  m_byCategory[static_cast<std::size_t>(category)].emplace(number, held);
  const int rank = kSearchRank[static_cast<std::size_t>(category)];
  auto [it, added] = m_byNumber.emplace(number, std::make_pair(rank, held));
  // A number filed under piping (rank 7) and later under civil (rank 0) switches to the civil
  // entry; at equal rank the earlier entry stays.
  if (!added && rank < it->second.first) it->second = {rank, held};
}

CplCOADataItem* ConsetScopeLists::FindInCategory(int category, std::uint32_t number) const {
  const auto& index = m_byCategory[static_cast<std::size_t>(category)];
  const auto found = index.find(number);
  return found != index.end() ? found->second : nullptr;
}

}  // namespace pl::accounts
