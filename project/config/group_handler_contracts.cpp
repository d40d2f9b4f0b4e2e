// The handlers of the contract card groups: contract descriptions (one
// group object per contract, numbered by the contract) and contract scopes.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/base/odb.h"
#include "project/config/card_group_handlers.h"
#include "project/config/config_item_set.h"
#include "project/config/group_procedure.h"
#include "project/config/group_tables.h"

namespace {

using pl::config::groups::Basis;
using pl::config::groups::FamilySet;
using pl::config::groups::GroupRun;
using pl::config::groups::SetCommits;

// Used both to open the set a record is written to and to name the family that DoCDSetCommit
// commits, so the two must stay the same class.
constexpr unsigned long kContractDescriptions = 2302;

// The set classes DoCSSetCommit hands to CommitFamily.
constexpr FamilySet kScopeFamily[] = {{2303}, {2304}, {2306}, {2313}};
constexpr FamilySet kDescriptionFamily[] = {{kContractDescriptions}};

// The contract number between the first "[" and the first "]" of the group
// object's name; 0 when there is none or it is below 1.
int ContractNumber(const std::string& group) {
  const std::size_t open = group.find('[');
  const std::size_t close = group.find(']');
  // Both searches start at the front, so a "]" ahead of the first "[" makes the name unnumbered:
  // "A] [3]" gives 0, although a bracketed number follows.
  if (open == std::string::npos || close == std::string::npos || close < open) return 0;
  const std::string digits = group.substr(open + 1, close - open - 1);
  char* end = nullptr;
  // strtol skips leading blanks and stops at the first character that is no digit, so "[ 12a]"
  // gives 12; "[]" and "[a]" read as 0 and fall to the lower bound below.
  const long number = std::strtol(digits.c_str(), &end, 10);
  return number >= 1 && number <= INT_MAX ? static_cast<int>(number) : 0;
}

// The record as the contract's entry "Item <contract>"; an entry of that
// name keeps its values.
void WriteDescription(const Basis& basis, const std::string& file, int contract, CStrList& names, CStrList& values,
                      std::unique_ptr<CplProjectConfigItemSet>& set) {
  // The set is tried with the flag 0 first and, only when that is not valid, with the flag 1; the
  // other arguments are the same. It is handed back through `set`, so that the caller decides on
  // its commit and its end.
  set = std::make_unique<CplProjectConfigItemSet>(basis.UserInstance(), kContractDescriptions, file.c_str(), nullptr,
                                                  nullptr, basis.project, basis.scenario, 0, basis.directory);
  if (set->IsValid() == 0) {
    set = std::make_unique<CplProjectConfigItemSet>(basis.UserInstance(), kContractDescriptions, file.c_str(), nullptr,
                                                    nullptr, basis.project, basis.scenario, 1, basis.directory);
  }
  // The caller gets the set even when it is not valid, and so tests IsValid again before
  // committing it.
  if (set->IsValid() == 0) return;
  char entry_name[32];
  std::snprintf(entry_name, sizeof entry_name, "Item %d", contract);
  // The entry is owned by this function and is gone on return, before the caller commits or
  // destroys the set it belongs to.
  const std::unique_ptr<CplProjectConfigItem> entry = set->AddAndOpenEntry(entry_name);
  if (!entry || entry->IsValid() == 0) return;
  entry->UnLoadAllSlots(names, values, 0);
  entry->Commit();
}

}  // namespace

// Turns a group object with a single slot into one entry of the contract descriptions: a group
// named "CD [7]" ends up as "Item 7". The steps are done here rather than by RunGroup, since the
// entry's name comes from the group's name. Answers 1 once the deletion of the group has been
// asked for; each early return of 0 leaves the group in the file.
int pl::config::CardGroupHandlers::ProcessCDGroup(const char* group, CplODB* file, const char* directory,
                                                  PL_SPECS_TYPE /*type*/, const char* project, const char* scenario,
                                                  int commit) {
  if (pl::config::groups::IsBlank(group) || file == nullptr || file->IsValid() == 0) return 0;
  const Basis basis{file, directory, project, scenario};
  CStrList slots;
  // A contract has one description record, so a group with no slot or with several is left
  // untouched.
  if (file->GetSlots(group, slots, 0) == 0 || slots.GetLength() != 1) return 0;
  const char* slot = slots.GetTextAt(0);
  if (pl::config::groups::IsBlank(slot)) return 0;
  const int contract = ContractNumber(group);
  if (contract == 0) return 0;
  CStrList names;
  CStrList values;
  // The record is read in full into the two lists while the file is open, as the file is closed
  // before the set is written.
  if (!pl::config::groups::LoadRecord(basis, group, slot, names, values)) return 0;

  file->Close(0);
  std::unique_ptr<CplProjectConfigItemSet> set;
  WriteDescription(basis, basis.TargetFile(), contract, names, values, set);
  // With `commit` 0 the set is let go without a commit of its own; DoCDSetCommit is the call that
  // commits this family afterwards.
  if (commit != 0 && set && set->IsValid() != 0) set->Commit();
  // Ends the set before the file is opened again; keep this order when adding steps.
  set.reset();
  // A file that does not open again gives 0 with the group still in it, even though the
  // description may already be written.
  if (file->Open(0) == 0) return 0;
  CStrList deleted;
  deleted.Append(group);
  file->DeleteObjects(deleted);
  return 1;
}

// Hands the group to the shared procedure with the scope rows. Nothing is checked here: the group
// name, the file and the commit flag go on as given, and the answer is that of RunGroup.
int pl::config::CardGroupHandlers::ProcessCSGroup(const char* group, CplODB* file, const char* directory,
                                                  PL_SPECS_TYPE type, const char* project, const char* scenario,
                                                  int commit) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type,
                                               pl::config::groups::ScopeRows(), SetCommits::kUntilFirstSuccess,
                                               commit));
}

// Takes no group, since it concerns the whole family: it can follow a run of ProcessCDGroup calls
// made with `commit` 0.
int pl::config::CardGroupHandlers::DoCDSetCommit(CplODB* file, const char* directory, const char* project,
                                                 const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kDescriptionFamily);
}

int pl::config::CardGroupHandlers::DoCSSetCommit(CplODB* file, const char* directory, const char* project,
                                                 const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kScopeFamily);
}
