// The accounts of one scope of a contractor set (purchase or installation):
// nine lists of account entries, one per account category, beside an index
// by account number, so that finding an account or walking a range of
// account numbers does not walk the lists.
//
// Categories are counted from 0 here: 0 equipment, 1 piping, 2 civil, 3 steel,
// 4 instrumentation, 5 electrical, 6 insulation, 7 paint (the eight that
// carry a contract key and an account group) and 8 the other accounts.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "project/config/coa_data_list.h"

namespace pl::accounts {

inline constexpr int kScopeCategories = 8;
inline constexpr int kAllCategories = 9;

struct ConsetCategory {
  const char* key;    // the contract slot of the scope items
  const char* group;  // the account group the category's accounts are given
};

inline constexpr std::array<ConsetCategory, kScopeCategories> kConsetCategories = {{
    {"CsEquipmentContractor", "EQ"},
    {"CsPipingContractor", "P"},
    {"CsCivilContractor", "C"},
    {"CsSteelContractor", "ST"},
    {"CsInstrumentationContractor", "I"},
    {"CsElectricalContractor", "E"},
    {"CsInsulationContractor", "IN"},
    {"CsPaintContractor", "PT"},
}};

// The category (0-7) of a contract key or of an account group, compared
// exactly; -1 for any other text or null.
int ConsetCategoryOfKey(const char* key);
int ConsetCategoryOfGroup(const char* group);

class ConsetScopeLists {
 public:
  ConsetScopeLists() = default;
  ConsetScopeLists(const ConsetScopeLists&) = delete;
  ConsetScopeLists& operator=(const ConsetScopeLists&) = delete;

  // REQUIRES: 0 <= category < kAllCategories.
  CplCOADataList& List(int category) { return m_lists[static_cast<std::size_t>(category)]; }
  const CplCOADataList& List(int category) const { return m_lists[static_cast<std::size_t>(category)]; }

  // Appends a copy of `entry` to the list of `category` and indexes it.
  void Append(int category, const CplCOADataItem& entry);

  // The first account of that number in the category's list; null when none.
  CplCOADataItem* FindInCategory(int category, std::uint32_t number) const;

  // Calls `apply` with each account numbered from `first` to `last` (both
  // included; nothing when first > last). Where several lists hold a
  // number, the first list in the order civil, electrical, equipment, other,
  // instrumentation, insulation, paint, piping, steel wins, and within a
  // list the first entry.
  template <typename Apply>
  void ForEachInRange(std::uint32_t first, std::uint32_t last, Apply apply) const {
    if (first > last) return;
    for (auto it = m_byNumber.lower_bound(first); it != m_byNumber.end() && it->first <= last; ++it) {
      apply(*it->second.second);
    }
  }

 private:
  std::array<CplCOADataList, kAllCategories> m_lists;
  std::array<std::unordered_map<std::uint32_t, CplCOADataItem*>, kAllCategories> m_byCategory;
  // Per account number: the rank of its list in the search order, the entry.
  std::map<std::uint32_t, std::pair<int, CplCOADataItem*>> m_byNumber;
};

}  // namespace pl::accounts
