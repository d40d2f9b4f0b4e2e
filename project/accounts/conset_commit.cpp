// CplConsetData: writing the set back. Per scope, each category's default is
// the contract most of its accounts carry, and every run of neighbouring
// accounts off their default becomes one exception entry.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/status.h"
#include "platform/ui/text_output.h"
#include "project/accounts/conset_data.h"
#include "project/accounts/conset_item_text.h"
#include "project/config/config_item.h"
#include "project/config/config_item_set.h"
#include "project/config/entry_index.h"
#include "project/config/set_value_check.h"
#include "project/core/deferred_commits.h"
#include "project/core/object_file_slots.h"
#include "project/core/whole_change.h"
#include "project/decks/field_width_watch.h"

namespace {

using pl::accounts::kConsetCategories;
using pl::accounts::kScopeCategories;

// The slots that carry contracts and accounts onto the scope and exception
// cards.
std::vector<std::string> ContractSlots() {
  std::vector<std::string> slots = {"CsFromCodeOfAccount", "CsToCodeOfAccount", "CsContractorNumber"};
  for (const auto& category : kConsetCategories) slots.emplace_back(category.key);
  return slots;
}

// Exception entries are named "Item N", N from 1 to this.
constexpr unsigned long kLastItemNumber = 9999;

// The order in which the category defaults are written, and in which the
// categories' accounts enter the working list (then sorted by number).
constexpr int kDefaultOrder[kScopeCategories] = {0, 5, 2, 3, 1, 7, 4, 6};
constexpr int kWorkingOrder[kScopeCategories] = {2, 5, 0, 6, 4, 7, 1, 3};

// N of an entry name that reads "Item N" (letter case aside, N without
// leading zeros); 0 for any other name.
unsigned long ItemNumberOf(const std::string& name) {
  constexpr std::string_view kPrefix = "item ";
  if (name.size() <= kPrefix.size() || name.size() > kPrefix.size() + 4) return 0;
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != kPrefix[i]) return 0;
  }
  if (name[kPrefix.size()] == '0') return 0;
  unsigned long number = 0;
  for (std::size_t i = kPrefix.size(); i < name.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) return 0;
    number = number * 10 + static_cast<unsigned long>(name[i] - '0');
  }
  return number;
}

// The commit's change of the object files of the contract-scope sets: kept
// whole, or dropped whole when the commit cannot write every exception (and
// by a kill), so that the sets are as they were.
class ScopeSetsChange {
 public:
  bool Begin(const std::vector<const CplProjectConfigItem*>& items) {
    for (const CplProjectConfigItem* item : items) {
      objects_.push_back(item->ObjectName());
      const std::string file = item->FnWithPath();
      if (std::find(files_.begin(), files_.end(), file) != files_.end()) continue;
      files_.push_back(file);
      if (!changes_.emplace_back(std::make_unique<pl::core::WholeChange>(file))->ok()) return false;
    }
    return true;
  }
  bool Keep() {
    bool kept = true;
    for (auto& change : changes_) kept = change->Keep().ok() && kept;
    changes_.clear();
    return kept;
  }
  ~ScopeSetsChange() {
    if (changes_.empty()) return;
    changes_.clear();
    // What the sets' entry indexes learnt of the dropped change goes with it.
    for (const std::string& object : objects_) pl::config::ForgetEntryIndexes(object);
  }

 private:
  std::vector<std::string> files_;
  std::vector<std::string> objects_;
  std::vector<std::unique_ptr<pl::core::WholeChange>> changes_;
};

// Keeps the object file of the contractor set open for writing while a
// commit runs, with the commits of its sets and items deferred, so that its
// deletions and writes are saved together, once.
class WriteSession {
 public:
  explicit WriteSession(std::string file) : file_(std::move(file)), deferred_(file_) {
    opened_ = !pl::core::IsFileOpen(file_) && pl::core::OpenFileForWriting(file_).ok();
  }
  WriteSession(const WriteSession&) = delete;
  WriteSession& operator=(const WriteSession&) = delete;
  ~WriteSession() { pl::IgnoreFailure(Save(), "a commit that ends early saves only what its change kept"); }

  // Commits what was written, then closes the file when it was opened here.
  pl::Status Save() {
    if (saved_) return pl::Status::Ok();
    saved_ = true;
    const int committed = CplValueObject(0, file_.c_str(), nullptr).Commit();
    const pl::Status closed = opened_ ? pl::core::SaveAndCloseFile(file_) : pl::Status::Ok();
    if (committed == 0) return pl::Status::IoError("the contractor set's file could not be committed");
    return closed;
  }

 private:
  std::string file_;
  pl::core::DeferredCommits deferred_;
  bool opened_ = false;
  bool saved_ = false;
};

}  // namespace

int CplConsetData::Commit() {
  CplProjectConfigItem* const items[] = {m_enginItem.get(), m_purchItem.get(), m_erectItem.get()};
  for (const CplProjectConfigItem* item : items) {
    if (item == nullptr || item->IsValid() == 0) return 0;
  }
  if (!m_exceptionSet || m_exceptionSet->IsValid() == 0) return 0;

  // Refused before anything is written: the sets' files are then as they
  // were, byte for byte.
  if (const auto misread = firstValueMisread()) {
    pl::ui::WriteText("Contractor set " + std::to_string(GroupNumber()) + ": the value " + *misread +
                      ". Nothing is committed.\n");
    return 0;
  }
  WriteSession session(m_exceptionSet->FnWithPath());
  // Every exception is deleted, added and found again through several sets
  // over the same objects; the entries are read once.
  const pl::config::EntryIndexScope entries_read_once;
  ScopeSetsChange change;
  if (!change.Begin({m_enginItem.get(), m_purchItem.get(), m_erectItem.get(), m_exceptionSet.get()})) return 0;
  // A contract its card cannot show whole would be costed as another: the
  // change is dropped rather than kept cut.
  pl::decks::SetValueWatch contracts(ContractSlots());

  int engineering_flag = 0;
  {
    CStrList names;
    CStrList values;
    CStrList units;
    if (m_enginPair.GetSlots(names) != 0 && m_enginPair.GetValues(values) != 0) {
      engineering_flag = m_enginItem->SaveData(1, names, values, units, nullptr) != 0 ? 1 : 0;
    }
  }

  CStrList present;
  GetExceptionEntries(present);
  for (const std::string& name : present.Texts()) {
    if (!pl::accounts::IsBlankText(name)) m_exceptionSet->DeleteEntry(name.c_str());
  }

  m_takenItems.clear();
  m_exceptionsWritten = true;
  const int purchase_flag = doPurchCommit();
  const int erection_flag = doErectCommit();
  m_takenItems.clear();
  if (!m_exceptionsWritten) return 0;

  CStrList class_ids;
  CStrList entry_names;
  m_consetItem->GetGroupEntry(GroupNumber(), class_ids, entry_names);
  struct ScopeCommit {
    unsigned long class_id;
    CplProjectConfigItem& item;
    int flag;
  };
  const ScopeCommit scopes[] = {
      {2303, *m_enginItem, engineering_flag}, {2306, *m_purchItem, purchase_flag}, {2304, *m_erectItem, erection_flag}};
  std::vector<std::unique_ptr<CplProjectConfigItemSet>> opened;
  for (const ScopeCommit& scope : scopes) {
    if (class_ids.IsMember(std::to_string(scope.class_id).c_str()) == 0) continue;
    auto set = std::make_unique<CplProjectConfigItemSet>(scope.class_id, m_consetItem.get(), nullptr, 0);
    if (set->IsValid() != 0 && scope.flag != 0) {
      scope.item.Commit();
      set->Commit(0);
    }
    opened.push_back(std::move(set));
  }
  // The summary's deck is part of the change too.
  const bool any_scope = engineering_flag != 0 || purchase_flag != 0 || erection_flag != 0;
  const int committed = any_scope && !opened.empty() ? opened.front()->Commit() : 0;
  if (const auto unshown = contracts.Take()) {
    pl::ui::WriteText("Contractor set " + std::to_string(GroupNumber()) + ": the value " + *unshown +
                      ". Nothing is committed.\n");
    return 0;
  }
  if (!change.Keep() || !any_scope) return 0;
  return session.Save().ok() ? committed : 0;
}

int CplConsetData::doPurchCommit() { return doScopeCommit(m_purch, *m_purchItem, "PURCH"); }

int CplConsetData::doErectCommit() { return doScopeCommit(m_erect, *m_erectItem, "INSTL"); }

int CplConsetData::getMaxContractUsed(const CplCOADataList* list) {
  if (list == nullptr || list->GetLength() == 0) return 0;
  struct Count {
    unsigned long accounts = 0;
    unsigned long first = 0;
  };
  std::unordered_map<int, Count> counts;
  for (unsigned long i = 0; i < list->GetLength(); ++i) {
    auto [it, added] = counts.try_emplace(list->GetCOAAt(static_cast<int>(i))->GetContractNum(), Count{0, i});
    ++it->second.accounts;
  }
  const auto most = std::min_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
    if (a.second.accounts != b.second.accounts) return a.second.accounts > b.second.accounts;
    return a.second.first < b.second.first;
  });
  return most->first;
}

CplConsetData::ScopeWrite CplConsetData::planScope(Scope& scope) {
  ScopeWrite plan;
  plan.defaults.assign(kScopeCategories, 0);
  for (const int category : kDefaultOrder) plan.defaults[category] = getMaxContractUsed(&scope.List(category));

  std::vector<const CplCOADataItem*> working;
  for (const int category : kWorkingOrder) {
    const CplCOADataList& list = scope.List(category);
    for (unsigned long i = 0; i < list.GetLength(); ++i) working.push_back(list.GetCOAAt(static_cast<int>(i)));
  }
  std::stable_sort(working.begin(), working.end(), [](const CplCOADataItem* a, const CplCOADataItem* b) {
    return a->GetCOANumber() < b->GetCOANumber();
  });

  // The walk over neighbouring accounts: a run is open from its first
  // account while the accounts differ from their defaults; it closes where
  // an account is back on its default, where the category changes to one of
  // another default, or where a run of a real contract meets another
  // contract.
  struct Run {
    std::uint32_t first = 0;
    int contract = 0;
  };
  std::optional<Run> run;
  std::uint32_t previous_number = 0;
  const char* previous_group = nullptr;
  int previous_default = 0;
  auto write = [&](std::uint32_t last) {
    plan.exceptions.push_back({run->first, last, run->contract});
    run.reset();
  };
  for (std::size_t i = 0; i < working.size(); ++i) {
    const CplCOADataItem& account = *working[i];
    const bool is_last = i + 1 == working.size();
    const char* group = account.GetType();
    const int category = pl::accounts::ConsetCategoryOfGroup(group);
    if (category < 0) {
      previous_number = account.GetCOANumber();
      previous_group = group;
      continue;
    }
    const int default_contract = plan.defaults[category];
    const bool differs = account.GetContractNum() != default_contract;
    if (run && !differs) {
      write(previous_number);
    } else if (run) {
      const bool same_group =
          group != nullptr && previous_group != nullptr && std::string_view(group) == previous_group;
      if ((!same_group && default_contract != previous_default) ||
          (run->contract > 0 && account.GetContractNum() != run->contract)) {
        write(previous_number);
      }
    }
    // A run closed at the last account holds it already: it is not opened
    // again as a run of its own.
    const bool closed_here = run && is_last;
    if (closed_here) write(account.GetCOANumber());
    if (!run && differs && !closed_here) {
      run = Run{account.GetCOANumber(), account.GetContractNum()};
      if (is_last) write(account.GetCOANumber());
    }
    previous_number = account.GetCOANumber();
    previous_group = group;
    previous_default = default_contract;
  }
  return plan;
}

std::optional<std::string> CplConsetData::firstValueMisread() {
  CStrList names;
  CStrList values;
  CStrList units;
  if (m_enginPair.GetSlots(names) != 0 && m_enginPair.GetValues(values) != 0) {
    if (auto misread = pl::config::ConfigValuesMisread(*m_enginItem, names, values, units)) return misread;
  }
  if (auto misread = scopeMisread(m_purch, *m_purchItem, "PURCH")) return misread;
  return scopeMisread(m_erect, *m_erectItem, "INSTL");
}

std::optional<std::string> CplConsetData::scopeMisread(Scope& scope, CplProjectConfigItem& item,
                                                       const char* scope_type) {
  const ScopeWrite plan = planScope(scope);
  CStrList names;
  CStrList values;
  CStrList units;
  for (const int category : kDefaultOrder) {
    names.Append(kConsetCategories[static_cast<std::size_t>(category)].key);
    values.Append(std::to_string(plan.defaults[category]).c_str());
  }
  if (auto misread = pl::config::ConfigValuesMisread(item, names, values, units)) return misread;
  for (const ExceptionRun& run : plan.exceptions) {
    if (run.first == 0 || run.contract <= 0) continue;  // not written
    CStrList entry_names;
    CStrList entry_values;
    CStrList entry_units;
    const std::string written[][2] = {
        {"CsContractorSetNumber", m_setNumber},
        {"CsToCodeOfAccount", std::to_string(run.last == 0 ? run.first : run.last)},
        {"CsFromCodeOfAccount", std::to_string(run.first)},
        {"CsContractorNumber", std::to_string(run.contract)},
        {"CsScopeType", scope_type},
    };
    for (const auto& [slot, value] : written) {
      entry_names.Append(slot.c_str());
      entry_values.Append(value.c_str());
    }
    if (auto misread = pl::config::NewEntryValuesMisread(*m_exceptionSet, entry_names, entry_values, entry_units)) {
      return misread;
    }
  }
  return std::nullopt;
}

int CplConsetData::doScopeCommit(Scope& scope, CplProjectConfigItem& item, const char* scope_type) {
  const ScopeWrite plan = planScope(scope);
  for (const int category : kDefaultOrder) {
    item.SetValue(kConsetCategories[static_cast<std::size_t>(category)].key,
                  std::to_string(plan.defaults[category]).c_str(), 0);
  }
  for (const ExceptionRun& run : plan.exceptions) writeExceptInfo(run.last, run.first, run.contract, scope_type);
  m_exceptionSet->Commit(0);
  return 1;
}

int CplConsetData::writeExceptInfo(unsigned long last, unsigned long first, int contract, const char* scope) {
  if (first == 0 || contract <= 0) return 0;
  if (last == 0) last = first;
  if (!m_exceptionSet || m_exceptionSet->IsValid() == 0) return 0;
  if (m_takenItems.empty()) {
    CStrList names;
    if (m_exceptionSet->GetEntries(names) == 0) return 0;
    m_takenItems.assign(kLastItemNumber + 1, false);
    m_nextItem = 1;
    for (const std::string& name : names.Texts()) {
      const unsigned long number = ItemNumberOf(name);
      if (number != 0 && number <= kLastItemNumber) m_takenItems[number] = true;
    }
  }
  while (m_nextItem < kLastItemNumber && m_takenItems[m_nextItem]) ++m_nextItem;
  const unsigned long number = m_nextItem;
  const std::string name = "Item " + std::to_string(number);
  if (m_exceptionSet->AddEntry(name.c_str()) == 0) {
    m_exceptionsWritten = false;
    return 1;
  }
  m_takenItems[number] = true;
  const std::unique_ptr<CplProjectConfigItem> entry(m_exceptionSet->InstantiateEntry(name.c_str()));
  if (!entry || entry->IsValid() == 0) {
    m_exceptionsWritten = false;
    return 1;
  }
  const std::string values[][2] = {
      {"CsContractorSetNumber", m_setNumber},         {"CsToCodeOfAccount", std::to_string(last)},
      {"CsFromCodeOfAccount", std::to_string(first)}, {"CsContractorNumber", std::to_string(contract)},
      {"CsScopeType", scope != nullptr ? scope : ""},
  };
  bool stored = true;
  for (const auto& [slot, value] : values) stored = entry->SetValue(slot.c_str(), value.c_str(), 0) != 0 && stored;
  if (!stored || entry->Commit() == 0) m_exceptionsWritten = false;
  return 1;
}
