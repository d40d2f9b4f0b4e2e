// CplIndexData: opening the code of accounts, laying the accounts out,
// applying the set's entries and relating an area's accounts to the
// project's.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "platform/fs/path_text.h"
#include "platform/settings/registry.h"
#include "project/accounts/conset_item_text.h"
#include "project/accounts/index_data.h"
#include "project/accounts/index_kinds.h"
#include "project/accounts/internal/index_set_access.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_item.h"
#include "project/config/entry_numbers.h"
#include "project/config/project_config.h"

namespace {

constexpr unsigned long kCodeOfAccounts = 2220;
constexpr const char* kProjectDeck = "COA.DAT";
constexpr const char* kSystemDeck = "PELORIN.COA";
constexpr const char* kCompoundNote = "Area index will compound with project index.  Project level index value is";
// The fixed words of the note take 74 characters, which with the space and the line break leaves
// 51 for the value; snprintf cuts what goes beyond.
constexpr std::size_t kNoteSize = 128;

// The system deck in the installation's "SystemCacheDir"; empty when the
// directory is not registered.
std::string SystemDeckPath() {
  char dir[512] = {};
  if (OVRRegGetInstallDir("SystemCacheDir", dir, sizeof dir) == 0 || dir[0] == '\0') return {};
  return pl::fs::Join(dir, kSystemDeck);
}

// The text of a slot of an entry; empty when it has none.
std::string SlotText(CplProjectConfig& entry, const char* slot) {
  CplSlot value;
  if (entry.GetValue(slot, value) == 0) return {};
  CplString text;
  value.GetValue(text);
  return text.str();
}

// An account number of an entry: 0 for an empty or blank text, nothing for
// a text that is no account number. Numbers past 2147483647 are written as
// "%d" gives them, negative.
std::optional<std::uint32_t> EntryAccountOf(const std::string& text) {
  if (pl::accounts::IsBlankText(text)) return 0;
  // The range takes both ways of writing a large number: "-1294967296" and "3000000000" become the
  // same account, as the cast below works modulo 2 to the 32nd.
  const auto number = pl::accounts::ReadInteger(text, std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::uint32_t>::max());
  if (!number) return std::nullopt;
  return static_cast<std::uint32_t>(*number);
}

}  // namespace

// Opens the code of accounts itself and owns it, lays out the accounts, then applies the set's
// entries and last the parent's values. Returns 0 without a valid set, without a valid deck or
// when the accounts cannot be laid out.
int CplIndexData::LoadInfo(CplBaseData* parent) {
  if (IsValidSet() == 0) return 0;
  CplProjectConfig& set = *SetObject();
  if (m_owned != 0) delete m_config;
  // Cleared before the decks are tried, so that a load that finds none leaves no pointer to the
  // deleted object.
  m_config = nullptr;
  m_owned = 1;
  for (const std::string& deck : {std::string(kProjectDeck), SystemDeckPath()}) {
    if (deck.empty()) continue;
    auto config = std::make_unique<CplProjectConfig>(set.UserInstance(), kCodeOfAccounts, deck.c_str(), nullptr,
                                                     set.ProjectName(), set.ScenarioName(), 0, set.BasisPath());
    if (config->IsValid() != 0) {
      m_config = config.release();
      break;
    }
  }
  if (m_config == nullptr) return 0;
  if (LayOutAccounts() == 0) return 0;
  // An entry that cannot be applied leaves its accounts at their defaults:
  // the data is loaded all the same.
  PushGlobalInfoToLists(0);
  if (auto* index_parent = dynamic_cast<CplIndexData*>(parent)) {
    m_parent = index_parent;
    PushParentIndexInfoToLists(index_parent);
  }
  return 1;
}

// Borrows the caller's config, which must outlive its use here: m_owned at 0 keeps a later load
// from deleting it. Unlike LoadInfo it returns the outcome of the entries, and a parent's values
// are pushed when that outcome is 1.
int CplIndexData::LoadExistingInfo(CplProjectConfig* config, CplBaseData* parent, int strict) {
  if (config == nullptr || config->IsValid() == 0 || IsValidSet() == 0) return 0;
  if (m_owned != 0 && m_config != config) delete m_config;
  m_config = config;
  m_owned = 0;
  if (LayOutAccounts() == 0) return 0;
  const int result = PushGlobalInfoToLists(strict);
  auto* index_parent = dynamic_cast<CplIndexData*>(parent);
  if (index_parent != nullptr) m_parent = index_parent;
  if (result == 1 && index_parent != nullptr) PushParentIndexInfoToLists(index_parent);
  return result;
}

int CplIndexData::IsCompatible(CplProjectConfig* config) {
  if (config == nullptr || config->IsValid() == 0) return 0;
  // The question is answered by a real load in strict mode, so it replaces the config this object
  // held and lays the accounts out anew.
  return LoadExistingInfo(config, nullptr, 1);
}

int CplIndexData::LayOutAccounts() {
  if (m_config->GetCategoryLists(m_categories[0], m_categories[1], m_categories[2], m_categories[3], m_categories[4],
                                 m_categories[5], m_categories[6], m_categories[7], m_categories[8],
                                 m_categories[9]) == 0) {
    return 0;
  }
  for (int c = 0; c < kCategories; ++c) m_categories[c].SortAsNumber();
  return InitIndexLists();
}

int CplIndexData::PushGlobalInfoToLists(int strict) {
  for (const int c : pl::accounts::kGroupOrder) {
    // c counts categories from 1, the arrays from 0. Groups and defaults go in before the entries,
    // which set indices on top of them.
    pushTypeInfo(&m_lists[c - 1], pl::accounts::kIndexCategories[c - 1].group);
    pushDefaultIndex(&m_lists[c - 1], pl::accounts::kDefaultIndex);
  }
  return PushIndexInfoToLists(strict);
}

int CplIndexData::PushIndexInfoToLists(int strict) {
  CplProjectConfigItemSet* project_set = nullptr;
  CplProjectConfigItemSetInMemory* memory_set = nullptr;
  CplAreaConfigItemSet* area_set = nullptr;
  if (getIndexSetObjPtr(project_set, memory_set, area_set) == 0) return 0;
  const pl::accounts::IndexSetAccess set(project_set, memory_set, area_set);
  CStrList names;
  set.GetEntries(names);
  // An empty set answers 0: LoadInfo carries on with the defaults, LoadExistingInfo passes the 0
  // to its caller.
  if (names.GetLength() == 0) return 0;
  int result = 1;
  for (const std::string& name : names.Texts()) {
    if (pl::accounts::IsBlankText(name)) continue;
    const std::unique_ptr<CplProjectConfig> entry = set.InstantiateEntry(name.c_str());
    // Blank names and entries that do not open are skipped without spoiling the result; an entry
    // that opens but cannot be applied turns it to 0, while the later ones are still applied.
    if (!entry || entry->IsValid() == 0) continue;
    const int applied = set.InMemory() ? DoIndexInfoPush(dynamic_cast<CplProjectConfigItemInMemory*>(entry.get()), strict)
                                       : DoIndexInfoPush(dynamic_cast<CplProjectConfigItem*>(entry.get()), strict);
    if (applied != 1) result = 0;
  }
  return result;
}

int CplIndexData::DoIndexInfoPush(CplProjectConfigItem* entry, int strict) {
  if (entry == nullptr || entry->IsValid() == 0) return 0;
  return ApplyEntry(*entry, strict);
}

int CplIndexData::DoIndexInfoPush(CplProjectConfigItemInMemory* entry, int strict) {
  if (entry == nullptr || entry->IsValid() == 0) return 0;
  return ApplyEntry(*entry, strict);
}

// Gives the value to the accounts from first to last, both included, over what an earlier entry
// set: 100-200 at 105 followed by 150-250 at 120 leaves 149 at 105 and 150 at 120.
int CplIndexData::ApplyEntry(CplProjectConfig& entry, int strict) {
  CplString index_slot;
  CplString last_slot;
  CplString first_slot;
  if (GetDataSlotNames(index_slot, last_slot, first_slot) == 0) return 0;
  std::string index_text = SlotText(entry, index_slot.Text());
  if (pl::accounts::IsBlankText(index_text)) {
    // A location index of an indexing file without value counts as 1.
    const bool file_location = dynamic_cast<CplProjectConfigItemInMemory*>(&entry) != nullptr &&
                               entry.ClassId() == pl::accounts::kFileLocationIndexEntry;
    if (!file_location) return 0;
    index_text = "1.0";
  }
  const auto value = pl::accounts::ReadDecimal(index_text);
  const auto first = EntryAccountOf(SlotText(entry, first_slot.Text()));
  const auto last = EntryAccountOf(SlotText(entry, last_slot.Text()));
  // The three texts are read before an account is set. A missing bound reads as 0, so 300 with no
  // last account covers nothing, while both missing is refused.
  if (!value || !first || !last) return 0;
  if (*first == 0 && *last == 0) return 0;
  int result = 1;
  for (const CplCOADataItem* merged : m_merged) {
    const std::uint32_t n = merged->GetCOANumber();
    CplCOADataItem* account = findCOAItem(n);
    if (account != nullptr && *first <= n && n <= *last) {
      account->SetIndex(*value);
    } else if (strict != 0 && (n == *first || n == *last)) {
      // Strict mode objects to a bound that names an account the entry did not set. From 300 to 0
      // fails at account 300; from 299 to 101 passes if neither number is an account.
      result = 0;
    }
  }
  return result;
}

int CplIndexData::PushParentIndexInfoToLists(CplIndexData* parent) {
  if (parent == nullptr) return 1;
  // The area's own option decides when it has one: 'R' under a project with 'C' does not compound,
  // a blank option there does.
  const bool compound = HasOption() != 0 ? m_option == 'C' : parent->m_option == 'C';
  for (const int c : pl::accounts::kSearchOrder) {
    const CplCOADataList& list = m_lists[c - 1];
    for (unsigned long i = 0; i < list.GetLength(); ++i) {
      CplCOADataItem* account = list.GetCOAAt(static_cast<int>(i));
      const CplCOADataItem* project = parent->findCOAItem(account->GetCOANumber());
      if (project == nullptr || project->HasIndex() == 0) continue;
      const double value = project->GetIndex();
      // Compounding leaves the default as it is and tells the user the project's value in a note;
      // otherwise the project's value becomes the default, and an index the area set itself stays.
      if (compound) {
        char note[kNoteSize] = {};
        std::snprintf(note, sizeof note, "%s %.2f\n", kCompoundNote, value);
        account->SetNote(note);
      } else if (value != pl::accounts::kDefaultIndex) {
        account->SetDefaultIndex(value);
      }
    }
  }
  return 1;
}
