// CplConsetData: the display lists of the user interface and the edits it
// hands back.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/util/joined_texts.h"
#include "project/accounts/conset_data.h"
#include "project/accounts/conset_item_text.h"
#include "project/config/config_item.h"
#include "project/config/entry_numbers.h"

namespace {

// The order here is the order in which contracts appear under "Engineering". SetEnginContractNum
// writes these same keys, so a key added here is both shown and set.
constexpr std::array<const char*, 6> kEngineeringKeys = {
    "CsBasicEngineering",       "CsDetailEngineering",     "CsStartupCommissioning",
    "CsConstructionManagement", "CsEngineeringManagement", "CsIndirectsContractor",
};

// Keeps the order of first appearance, so 2, 2, 4 becomes 2, 4. The search is linear, which suits
// the few contracts of a set.
void AddOnce(std::vector<std::string>& texts, const std::string& text) {
  if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
}

// The contract of an account as the lists show it: -1 for none.
std::string ContractText(const CplCOADataItem& account) { return std::to_string(account.GetContractNum()); }

// Negative when the key names no category. Callers have to test for that before they use the
// result as an index into a scope's lists.
int CategoryOf(const CplString& key) { return pl::accounts::ConsetCategoryOfKey(key.Text()); }

}  // namespace

void CplConsetData::getContractEntries(const CplCOADataList& list, std::vector<std::string>& contracts) {
  for (unsigned long i = 0; i < list.GetLength(); ++i) AddOnce(contracts, ContractText(*list.GetCOAAt(static_cast<int>(i))));
}

// Gives one entry per category, holding its distinct contracts, and "All" with those of the whole
// scope. With equipment on -1, piping on 3 and the rest on 1, "All" reads "-1, 3, 1". A category
// without accounts still gets its entry.
int CplConsetData::getCategoryDisplayVals(const Scope& scope, CplStrListPair& pair) {
  pair.RemoveAll();
  std::vector<std::string> all;
  for (int category = 0; category < pl::accounts::kScopeCategories; ++category) {
    std::vector<std::string> contracts;
    getContractEntries(scope.List(category), contracts);
    for (const std::string& contract : contracts) AddOnce(all, contract);
    pair.SetValue(pl::accounts::kConsetCategories[static_cast<std::size_t>(category)].key, pl::util::JoinTexts(contracts, ", ").c_str());
  }
  pair.SetValue("All", pl::util::JoinTexts(all, ", ").c_str());
  return 1;
}

// Builds the summary from the data in memory, so edits show before they are committed. Blank
// engineering values are passed over, and if none is left the pair has no "Engineering" entry at
// all.
int CplConsetData::GetMainDisplayListPair(CplStrListPair& pair) {
  pair.RemoveAll();
  std::vector<std::string> engineering;
  for (const char* key : kEngineeringKeys) {
    CplString value;
    if (m_enginPair.GetValue(key, value) == 0 || value.IsBlank() != 0) continue;
    AddOnce(engineering, value.str());
  }
  if (!engineering.empty()) pair.SetValue("Engineering", pl::util::JoinTexts(engineering, ", ").c_str());
  CplStrListPair purchase;
  CplStrListPair installation;
  GetPurchCategoryDisplayListPair(purchase);
  GetErectCategoryDisplayListPair(installation);
  CplString all;
  if (purchase.GetValue("All", all) != 0) pair.SetValue("Purchase materials", all);
  // Cleared between the two lookups so that the second starts without the purchase text.
  all.Empty();
  if (installation.GetValue("All", all) != 0) pair.SetValue("Installation", all);
  return 1;
}

int CplConsetData::GetPurchCategoryDisplayListPair(CplStrListPair& pair) { return getCategoryDisplayVals(m_purch, pair); }

int CplConsetData::GetErectCategoryDisplayListPair(CplStrListPair& pair) { return getCategoryDisplayVals(m_erect, pair); }

// The form "Pumps (101)" is also what the edits come back with: setSubCategoryDisplayVals takes
// the account number out of it again. A change to the form has to be made on both sides. An
// account without a description shows as " (101)".
int CplConsetData::getSubCatDisplayVals(const CplCOADataList& list, CplStrListPair& pair) {
  pair.RemoveAll();
  for (unsigned long i = 0; i < list.GetLength(); ++i) {
    const CplCOADataItem& account = *list.GetCOAAt(static_cast<int>(i));
    const char* name = account.GetDesc();
    const std::string shown =
        std::string(name != nullptr ? name : "") + " (" + std::to_string(account.GetCOANumber()) + ")";
    pair.SetValue(shown.c_str(), ContractText(account).c_str());
  }
  return 1;
}

// An unknown key returns 0 and leaves the caller's pair as it was, not emptied.
int CplConsetData::GetPurchSubCategoryDisplayListPair(CplString key, CplStrListPair& pair) {
  const int category = CategoryOf(key);
  return category < 0 ? 0 : getSubCatDisplayVals(m_purch.List(category), pair);
}

int CplConsetData::GetErectSubCategoryDisplayListPair(CplString key, CplStrListPair& pair) {
  const int category = CategoryOf(key);
  return category < 0 ? 0 : getSubCatDisplayVals(m_erect.List(category), pair);
}

int CplConsetData::GetEnginDisplayListPair(CplStrListPair& pair) {
  pair = m_enginPair;
  return 1;
}

// Lists of different length are refused before any account changes. After that, rows are judged
// one by one: a blank name or value, a name without an account number, or an account of another
// category is skipped, and the result is still 1. A caller therefore cannot tell from the result
// whether every row was taken.
int CplConsetData::setSubCategoryDisplayVals(Scope& scope, int category, CStrList& names, CStrList& values) {
  if (names.GetLength() != values.GetLength()) return 0;
  for (unsigned long i = 0; i < names.GetLength(); ++i) {
    const CplString name(names.GetTextAt(i));
    const CplString value(values.GetTextAt(i));
    if (name.IsBlank() != 0 || value.IsBlank() != 0) continue;
    std::uint32_t number = 0;
    if (getCOANumFromSlotName(name, number) == 0) continue;
    // The search is kept to the one category, so a pipe's number handed in under the equipment key
    // finds nothing and changes nothing.
    if (CplCOADataItem* account = scope.FindInCategory(category, number)) {
      account->SetContractNum(pl::accounts::ReadContract(value.str()));
    }
  }
  return 1;
}

int CplConsetData::SetPurchSubCategoryDisplayListPair(CplString key, CStrList names, CStrList values,
                                                      CStrList /*unused*/) {
  const int category = CategoryOf(key);
  return category < 0 ? 0 : setSubCategoryDisplayVals(m_purch, category, names, values);
}

int CplConsetData::SetErectSubCategoryDisplayListPair(CplString key, CStrList names, CStrList values,
                                                      CStrList /*unused*/) {
  const int category = CategoryOf(key);
  return category < 0 ? 0 : setSubCategoryDisplayVals(m_erect, category, names, values);
}

// Overwrites every account of the list, including those edited singly before.
void CplConsetData::setCategoryContractNum(CplCOADataList& list, int contract) {
  for (unsigned long i = 0; i < list.GetLength(); ++i) list.GetCOAAt(static_cast<int>(i))->SetContractNum(contract);
}

int CplConsetData::SetPurchCategoryContractNum(CplString key, int contract) {
  const int category = CategoryOf(key);
  if (category < 0) return 0;
  setCategoryContractNum(m_purch.List(category), contract);
  return 1;
}

int CplConsetData::SetErectCategoryContractNum(CplString key, int contract) {
  const int category = CategoryOf(key);
  if (category < 0) return 0;
  setCategoryContractNum(m_erect.List(category), contract);
  return 1;
}

// Covers the same categories that the display lists run over, so "All" shows a single contract
// afterwards. Erection is a separate scope and keeps its contracts.
int CplConsetData::SetPurchContractNum(int contract) {
  for (int category = 0; category < pl::accounts::kScopeCategories; ++category) {
    setCategoryContractNum(m_purch.List(category), contract);
  }
  return 1;
}

int CplConsetData::SetErectContractNum(int contract) {
  for (int category = 0; category < pl::accounts::kScopeCategories; ++category) {
    setCategoryContractNum(m_erect.List(category), contract);
  }
  return 1;
}

// Changes only the pair in memory. The values as loaded stay in m_enginOldPair for
// SaveEnginOldData.
int CplConsetData::SetEnginContractNum(int contract) {
  const std::string text = std::to_string(contract);
  for (const char* key : kEngineeringKeys) m_enginPair.SetValue(key, text.c_str());
  return 1;
}

// Replaces the whole pair, so a key missing from `names` is dropped and does not keep its former
// value.
int CplConsetData::SetEnginDisplayListPair(CStrList names, CStrList values, CStrList /*unused*/) {
  m_enginPair = CplStrListPair(names, values);
  return 1;
}

// Writes the loaded values to the engineering item again, undoing a commit. It returns 0 when
// there is no item or nothing was kept. m_enginPair is not touched, so the display lists go on
// showing the edited values.
int CplConsetData::SaveEnginOldData() {
  if (!m_enginItem || m_enginOldPair.GetLength() == 0) return 0;
  CStrList names;
  CStrList values;
  CStrList units;
  m_enginOldPair.GetSlots(names);
  m_enginOldPair.GetValues(values);
  return m_enginItem->SaveData(1, names, values, units, nullptr);
}
