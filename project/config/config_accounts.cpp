// The category lists of the code of accounts and the comparison of two codes
// of accounts.
#include <string>

#include "platform/settings/registry.h"
#include "project/config/accounts_hooks.h"
#include "project/config/coa_categories.h"
#include "project/config/coa_data_list.h"
#include "project/config/config_object.h"
#include "project/config/flat_file_hooks.h"

namespace {

constexpr unsigned long kCodeOfAccounts = 2220;
constexpr unsigned long kIndexFlatFile = 24026;
constexpr const char* kSystemCodeOfAccounts = "PELORIN.COA";

// The installation's system code of accounts; empty when its directory is
// not registered.
std::string SystemCodeOfAccounts() {
  char dir[512] = {};
  if (OVRRegGetInstallDir("SystemCacheDir", dir, sizeof dir) == 0 || dir[0] == '\0') return {};
  std::string file = dir;
  if (file.back() != '\\' && file.back() != '/') file += '\\';
  return file + kSystemCodeOfAccounts;
}

}  // namespace

int CplProjectConfig::GetCategoryLists(CplStrListPair& list1, CplStrListPair& list2, CplStrListPair& list3,
                                       CplStrListPair& list4, CplStrListPair& list5, CplStrListPair& list6,
                                       CplStrListPair& list7, CplStrListPair& list8, CplStrListPair& list9,
                                       CplStrListPair& list10) {
  const pl::accounts::CategoryLists lists = {&list1, &list2, &list3, &list4, &list5,
                                             &list6, &list7, &list8, &list9, &list10};
  return CategoryLists(lists, 1);
}

int CplProjectConfig::CategoryLists(CplStrListPair* const (&lists)[10], int fallbacks) {
  // A deck its load refused sorts no accounts: the system's are no stand-in
  // for the accounts it holds.
  if (!m_coaDeck || !m_coaDeck->LoadRefusal().empty()) return 0;
  int result = 0;
  // An untyped deck takes the categories of the system's accounts first. The
  // system's own deck, untyped too, sorts only its own accounts.
  if (m_coaDeck->IsTypesDefined() == 0 && fallbacks > 0) {
    const std::string file = SystemCodeOfAccounts();
    CplProjectConfig system(UserInstance(), kCodeOfAccounts, file.c_str(), nullptr, ProjectName(), ScenarioName(), 0,
                            BasisPath());
    if (file.empty() || system.IsValid() == 0) return 0;
    result = system.CategoryLists(lists, fallbacks - 1);
    if (result == 0) return 0;
  }
  CplCOADataList accounts;
  if (m_coaDeck->GetCOADefList(accounts) == 0) return result;
  return pl::accounts::PutAccountsInCategories(accounts, lists, result);
}

int CplProjectConfig::CompareCOA(CplProjectConfig* other) {
  if (IsValid() == 0 || other == nullptr || other->IsValid() == 0) return 0;
  CplStrListPair mine[10];
  CplStrListPair theirs[10];
  if (GetCategoryLists(mine[0], mine[1], mine[2], mine[3], mine[4], mine[5], mine[6], mine[7], mine[8], mine[9]) == 0 ||
      other->GetCategoryLists(theirs[0], theirs[1], theirs[2], theirs[3], theirs[4], theirs[5], theirs[6], theirs[7],
                              theirs[8], theirs[9]) == 0) {
    return -1;
  }
  return pl::accounts::CompareNinthCategories(mine[8], mine[9], theirs[8], theirs[9]);
}

int CplProjectConfig::IsCompatibleWithCOA(CplProjectConfig* other) {
  if (ClassId() != kIndexFlatFile || other == nullptr || other->IsValid() == 0) return 0;
  return m_flatFile ? pl::config::flat_file::IsIndexCompatible(*m_flatFile, other) : 1;
}
