// CplConsetData: construction and loading (the code of accounts, the account
// lists, the scope entries and the category defaults).
#include "project/accounts/conset_data.h"

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/settings/registry.h"
#include "platform/status.h"
#include "project/accounts/conset_item_text.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"
#include "project/config/config_object.h"
#include "project/config/entry_numbers.h"
#include "project/core/object_file_slots.h"
#include "project/core/project_dirs.h"

namespace {

constexpr unsigned long kCodeOfAccountsClass = 2220;
constexpr unsigned long kConsetClass = 2373;
constexpr unsigned long kExceptionClass = 2313;
constexpr const char* kProjectCodeOfAccounts = "COA.DAT";
constexpr const char* kSystemCodeOfAccounts = "PELORIN.COA";

// Keeps the contractor set's object file open while a load reads it: every
// read of a closed file would take its lock and look at it on disk again, a
// cost that grows with the exceptions a set holds.
class FileOpenForLoad {
 public:
  // A file that is already open stays with whoever opened it: opened_ is then false and the
  // destructor leaves the file alone. A failed open is not reported either; the load goes on
  // without the hold.
  explicit FileOpenForLoad(std::string file) : file_(std::move(file)) {
    opened_ = !pl::core::IsFileOpen(file_) && pl::core::OpenFileForReading(file_).ok();
  }
  FileOpenForLoad(const FileOpenForLoad&) = delete;
  FileOpenForLoad& operator=(const FileOpenForLoad&) = delete;
  ~FileOpenForLoad() {
    if (opened_) pl::IgnoreFailure(pl::core::CloseFile(file_), "the file was only read");
  }

 private:
  std::string file_;
  bool opened_ = false;
};

}  // namespace

CplConsetData::CplConsetData(const char* set_number, CplProjectConfig* config)
    : m_setNumber(set_number != nullptr ? set_number : "") {
  // Without a configuration m_consetItem stays null, and both loads answer 0 on that before
  // touching anything else.
  if (config == nullptr) return;
  m_consetItem = std::make_unique<CplProjectConfigItem>(config->UserInstance(), kConsetClass, nullptr, nullptr,
                                                        m_setNumber.c_str(), config->ProjectName(),
                                                        config->ScenarioName(), 0, config->BasisPath());
}

// Defined here rather than in the header, which only forward-declares the item and set classes:
// the unique_ptr members need the complete types to delete them.
CplConsetData::~CplConsetData() = default;

// The set number as the group key. Text that does not read as a number from 1 to UINT_MAX gives 0,
// so "12" gives 12 and "0" gives 0.
unsigned int CplConsetData::GroupNumber() const {
  const auto number = pl::accounts::ReadInteger(m_setNumber, 1, UINT_MAX);
  return number ? static_cast<unsigned int>(*number) : 0U;
}

// Dereferences m_consetItem unchecked, so the caller must have tested it, as LoadInfo does. The
// system's deck is tried only when the project's is not valid.
std::unique_ptr<CplProjectConfig> CplConsetData::OpenCodeOfAccounts() const {
  const CplProjectConfigItem& item = *m_consetItem;
  auto project = std::make_unique<CplProjectConfig>(item.UserInstance(), kCodeOfAccountsClass, kProjectCodeOfAccounts,
                                                    nullptr, item.ProjectName(), item.ScenarioName(), 0,
                                                    item.BasisPath());
  if (project->IsValid() != 0) return project;
  char dir[512] = {};
  if (OVRRegGetInstallDir("SystemCacheDir", dir, sizeof dir) == 0 || dir[0] == '\0') return nullptr;
  const std::string file = pl::facade::JoinPath(dir, kSystemCodeOfAccounts);
  auto system = std::make_unique<CplProjectConfig>(item.UserInstance(), kCodeOfAccountsClass, file.c_str(), nullptr,
                                                   item.ProjectName(), item.ScenarioName(), 0, item.BasisPath());
  if (system->IsValid() != 0) return system;
  return nullptr;
}

int CplConsetData::LoadInfo(CplBaseData* /*parent*/) {
  if (!m_consetItem || m_consetItem->IsValid() == 0) return 0;
  const FileOpenForLoad held(m_consetItem->FnWithPath());
  std::unique_ptr<CplProjectConfig> accounts = OpenCodeOfAccounts();
  if (!accounts) return 0;
  // m_owned says whether m_config is this object's to delete; a configuration lent to
  // LoadExistingInfo has it at 0. The new deck is opened before the old one goes, so a failed open
  // leaves the previous configuration in place.
  if (m_owned != 0) delete m_config;
  m_config = accounts.release();
  m_owned = 1;
  if (LoadSet() == 0) return 0;
  // The order matters: the defaults set whole categories, so pushing them after the exceptions
  // would overwrite the exceptions' contracts.
  PushGlobalInfoToLists(0);
  PushExceptionInfoToLists();
  return 1;
}

int CplConsetData::LoadExistingInfo(CplProjectConfig* config, CplBaseData* /*parent*/, int flag) {
  if (!m_consetItem || m_consetItem->IsValid() == 0 || config == nullptr || config->IsValid() == 0) return 0;
  const FileOpenForLoad held(m_consetItem->FnWithPath());
  if (m_owned != 0) delete m_config;
  m_config = config;
  m_owned = 0;
  if (LoadSet() == 0) return 0;
  const int result = PushGlobalInfoToLists(flag);
  PushExceptionInfoToLists();
  return result;
}

int CplConsetData::LoadSet() {
  auto& c = m_categories;
  if (m_config->GetCategoryLists(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]) == 0) return 0;
  // Sorted before InitConsetLists copies the accounts over, so that both scopes' lists are filled
  // in number order.
  for (int category = 0; category < pl::accounts::kAllCategories; ++category) c[category].SortAsNumber();
  InitConsetLists();

  CStrList class_ids;
  CStrList names;
  m_consetItem->GetGroupEntry(GroupNumber(), class_ids, names);
  struct ScopeEntry {
    unsigned long class_id;
    // A reference to the member itself, so that the reset in the loop below fills m_enginItem,
    // m_purchItem or m_erectItem.
    std::unique_ptr<CplProjectConfigItem>& item;
  };
  const ScopeEntry scopes[] = {{2303, m_enginItem}, {2306, m_purchItem}, {2304, m_erectItem}};
  for (const ScopeEntry& scope : scopes) {
    // The two lists run parallel: if "2306" stands at index 1 of class_ids, the procurement
    // entry's name is at index 1 of names. A class that is not listed leaves its item as it was,
    // null on a first load.
    const long at = class_ids.GetIndex(std::to_string(scope.class_id).c_str());
    if (at < 0) continue;
    const char* name = names.GetTextAt(static_cast<unsigned long>(at));
    CplProjectConfigItemSet set(scope.class_id, m_consetItem.get(), nullptr, 0);
    if (set.IsValid() != 0) scope.item.reset(set.InstantiateEntry(name != nullptr ? name : ""));
  }
  m_exceptionSet = std::make_unique<CplProjectConfigItemSet>(kExceptionClass, m_consetItem.get(), nullptr, 1);
  // Tests presence, not validity; PushGlobalInfoToLists checks IsValid on each item before reading
  // it.
  return m_enginItem && m_purchItem && m_erectItem ? 1 : 0;
}

int CplConsetData::InitConsetLists() {
  for (int category = 0; category < pl::accounts::kAllCategories; ++category) {
    const CplStrListPair& accounts = m_categories[category];
    for (unsigned long i = 0; i < accounts.GetLength(); ++i) {
      // The upper bound keeps the cast below from losing digits. A name that does not read as a
      // number becomes account 0, and writeExceptInfo writes no exception whose first account is
      // 0.
      const auto number = pl::accounts::ReadInteger(accounts.GetNameAt(i), 0, UINT32_MAX);
      CplCOADataItem account;
      account.SetCOANumber(number ? static_cast<std::uint32_t>(*number) : 0U);
      account.SetDesc(accounts.GetValueAt(i));
      m_purch.Append(category, account);
      m_erect.Append(category, account);
    }
  }
  return 1;
}

int CplConsetData::PushGlobalInfoToLists(int /*flag*/) {
  if (!m_enginItem || m_enginItem->IsValid() == 0) return 0;
  CStrList names;
  CStrList values;
  if (m_enginItem->LoadAllSlots(names, values, 0, 0) != 0) {
    // Two pairs from one load: m_enginPair takes the edits and is what Commit saves, while
    // m_enginOldPair keeps the loaded state for SaveEnginOldData. If the slots cannot be loaded,
    // both keep their earlier content and the scopes are still filled.
    m_enginPair = CplStrListPair(names, values);
    m_enginOldPair = m_enginPair;
  }
  if (!m_purchItem || m_purchItem->IsValid() == 0 || !m_erectItem || m_erectItem->IsValid() == 0) return 0;
  for (int category = 0; category < pl::accounts::kScopeCategories; ++category) {
    pushContractNum(*m_purchItem, category, m_purch);
    pushContractNum(*m_erectItem, category, m_erect);
  }
  for (int category = 0; category < pl::accounts::kScopeCategories; ++category) {
    // planScope derives an account's category from its group text and passes over accounts whose
    // group matches none, so the lists need their groups before a commit can find defaults and
    // exceptions.
    const char* group = pl::accounts::kConsetCategories[static_cast<std::size_t>(category)].group;
    pushTypeInfo(&m_purch.List(category), group);
    pushTypeInfo(&m_erect.List(category), group);
  }
  return 1;
}

void CplConsetData::pushContractNum(CplProjectConfigItem& item, int category, Scope& scope) {
  const char* key = pl::accounts::kConsetCategories[static_cast<std::size_t>(category)].key;
  // An item without text for this key leaves the category's accounts untouched. Otherwise the one
  // contract read goes to the whole category, and exceptions pushed later replace it for their
  // ranges.
  const auto text = pl::accounts::ReadItemText(item, key);
  if (!text) return;
  setCategoryContractNum(scope.List(category), pl::accounts::ReadContract(*text));
}
