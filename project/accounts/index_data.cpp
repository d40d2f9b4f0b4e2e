// CplIndexData: construction, the account lists and their lookups, and the
// index set by its kind.
#include "project/accounts/index_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "project/accounts/index_kinds.h"
#include "project/config/area_item_set.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"
#include "project/config/entry_numbers.h"

// The two constructors each fill one of the two set pointers and leave the other null; SetObject
// relies on this to pick the set.
CplIndexData::CplIndexData(CplProjectConfigItem* set, char option) : m_item(set), m_option(option) {}

CplIndexData::CplIndexData(CplProjectConfigItemInMemory* set, char option) : m_memoryItem(set), m_option(option) {}

CplIndexData::~CplIndexData() = default;

CplProjectConfig* CplIndexData::SetObject() const {
  if (m_item != nullptr) return m_item;
  return m_memoryItem;
}

int CplIndexData::IsValidSet() const {
  const CplProjectConfig* set = SetObject();
  return set != nullptr && set->IsValid() != 0 ? 1 : 0;
}

unsigned long CplIndexData::SetClassId() const {
  const CplProjectConfig* set = SetObject();
  return set != nullptr ? set->ClassId() : 0;
}

// Turns the category lists into account entries, then builds the lookups and the merged order from
// them. The lists are appended to without being emptied, so this is meant to run once per object.
// The lookups point into the lists, which must not change afterwards without rebuilding them.
int CplIndexData::InitIndexLists() {
  for (int c = 0; c < kCategories; ++c) {
    const CplStrListPair& accounts = m_categories[c];
    for (unsigned long i = 0; i < accounts.GetLength(); ++i) {
      // The names are account numbers as "%d" wrote them: numbers past
      // 2147483647 come back negative.
      const auto number = pl::accounts::ReadInteger(accounts.GetNameAt(i), std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::uint32_t>::max());
      CplCOADataItem entry;
      // The cast undoes the sign: "-1294967296" becomes 3000000000 again. A name that holds no
      // number becomes account 0, which writeIndexInfo refuses as the start of a range.
      entry.SetCOANumber(number ? static_cast<std::uint32_t>(*number) : 0);
      entry.SetDesc(accounts.GetValueAt(i));
      m_lists[c].Append(&entry, 0);
    }
  }
  m_byNumber.clear();
  // emplace leaves a number already present alone, so the order of this walk decides which
  // category wins in m_byNumber, and within a list the first entry wins.
  for (const int c : pl::accounts::kSearchOrder) {
    const CplCOADataList& list = m_lists[c - 1];
    m_byNumberIn[c - 1].clear();
    for (unsigned long i = 0; i < list.GetLength(); ++i) {
      CplCOADataItem* entry = list.GetCOAAt(static_cast<int>(i));
      m_byNumber.emplace(entry->GetCOANumber(), entry);
      m_byNumberIn[c - 1].emplace(entry->GetCOANumber(), entry);
    }
  }
  // The merged order: by account number as a signed number, accounts of the
  // same number in the order of the categories merged.
  m_merged.clear();
  for (const int c : pl::accounts::kMergeOrder) {
    const CplCOADataList& list = m_lists[c - 1];
    for (unsigned long i = 0; i < list.GetLength(); ++i) m_merged.push_back(list.GetCOAAt(static_cast<int>(i)));
  }
  // Account 3000000000 counts as -1294967296 here and so comes before account 110. The sort has to
  // be stable, or accounts of equal number could lose their merge order.
  std::stable_sort(m_merged.begin(), m_merged.end(), [](const CplCOADataItem* a, const CplCOADataItem* b) {
    return static_cast<std::int32_t>(a->GetCOANumber()) < static_cast<std::int32_t>(b->GetCOANumber());
  });
  return 1;
}

// Categories count from 1 for callers and from 0 in the arrays, hence the - 1.
const CplCOADataList* CplIndexData::AccountList(int category) const {
  if (category < 1 || category > kCategories) return nullptr;
  return &m_lists[category - 1];
}

// The upper bound is exclusive here, unlike in AccountList: category 9, the other accounts, has no
// key.
const char* CplIndexData::CategoryKey(int category) {
  if (category < 1 || category >= kCategories) return nullptr;
  return pl::accounts::kIndexCategories[category - 1].key;
}

// Only a null list answers 0; an empty one succeeds with nothing to set.
int CplIndexData::pushDefaultIndex(CplCOADataList* list, double value) {
  if (list == nullptr) return 0;
  for (unsigned long i = 0; i < list->GetLength(); ++i) list->GetCOAAt(static_cast<int>(i))->SetDefaultIndex(value);
  return 1;
}

// Sets the current value and not the default. changedRuns compares the two, so a value pushed here
// that differs from the default is written on commit.
int CplIndexData::pushIndexNum(CplCOADataList* list, double value) {
  if (list == nullptr) return 0;
  for (unsigned long i = 0; i < list->GetLength(); ++i) list->GetCOAAt(static_cast<int>(i))->SetIndex(value);
  return 1;
}

// Where several categories hold the number, only the entry that came first in search order is
// found.
CplCOADataItem* CplIndexData::findCOAItem(std::uint32_t number, CplCOADataList* /*unused*/) const {
  const auto found = m_byNumber.find(number);
  return found != m_byNumber.end() ? found->second : nullptr;
}

int CplIndexData::getAllIndexList(CplCOADataList& out) const {
  out.RemoveAll();
  for (CplCOADataItem* entry : m_merged) out.Append(entry, 0);
  return 1;
}

// The three names are left untouched when the class has no kind, so callers must check the result
// before using them.
int CplIndexData::GetDataSlotNames(CplString& index_slot, CplString& last_slot, CplString& first_slot) const {
  const auto kind = pl::accounts::IndexKindOf(SetClassId());
  if (!kind) return 0;
  index_slot = kind->index_slot;
  last_slot = kind->last_slot;
  first_slot = kind->first_slot;
  return 1;
}

// All three pointers are cleared first, so after a 0 none of them is set, and after a 1 exactly
// one is.
int CplIndexData::getIndexSetObjPtr(CplProjectConfigItemSet*& project_set, CplProjectConfigItemSetInMemory*& memory_set,
                                    CplAreaConfigItemSet*& area_set) const {
  project_set = nullptr;
  memory_set = nullptr;
  area_set = nullptr;
  const auto kind = pl::accounts::IndexKindOf(SetClassId());
  if (!kind) return 0;
  switch (kind->set_type) {
    case pl::accounts::IndexSetType::kProjectSet:
      // dynamic_cast of a null pointer gives null, so a set whose class id does not match the
      // constructor used answers 0 here.
      project_set = dynamic_cast<CplProjectConfigItemSet*>(m_item);
      return project_set != nullptr ? 1 : 0;
    case pl::accounts::IndexSetType::kAreaSet:
      area_set = dynamic_cast<CplAreaConfigItemSet*>(m_item);
      return area_set != nullptr ? 1 : 0;
    case pl::accounts::IndexSetType::kMemorySet:
      memory_set = dynamic_cast<CplProjectConfigItemSetInMemory*>(m_memoryItem);
      return memory_set != nullptr ? 1 : 0;
    case pl::accounts::IndexSetType::kNone:
      break;
  }
  return 0;
}
