// The handlers of the engineering workforce and wage card groups.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/lists/str_list_pair.h"
#include "project/config/group_procedure.h"
#include "project/config/group_tables.h"
#include "project/objecttree/cpl_project.h"

namespace {

using pl::config::groups::Basis;
using pl::config::groups::FamilySet;
using pl::config::groups::GroupRecord;
using pl::config::groups::GroupRecords;
using pl::config::groups::GroupRun;
using pl::config::groups::SetCommits;

constexpr FamilySet kEngineeringFamily[] = {{2311}, {2312}};
constexpr FamilySet kWageFamily[] = {{2307}, {2308}, {2309}, {2310, 1}};

// The text a record holds under `name`, as a text of at most 255 bytes
// reads (empty when missing or longer).
std::string ShortText(const pl::config::groups::GroupRecord& record, std::string_view name) {
  constexpr std::size_t kLongest = 255;
  for (unsigned long i = 0; i < record.names.GetLength(); ++i) {
    if (name != record.names.GetTextAt(i)) continue;
    const std::string_view text = record.values.GetTextAt(i);
    return text.size() <= kLongest ? std::string(text) : std::string();
  }
  return {};
}

// The wage records of a group object in the order of their construction
// workforces ("CwWorkforceNumber"; numbers compare as numbers, a record
// without one as an empty text), records of one workforce in listing order.
void OrderByWorkforce(GroupRecords& records) {
  CplStrListPair by_workforce;
  std::unordered_map<std::string, std::unique_ptr<GroupRecord>> by_slot;
  for (std::unique_ptr<GroupRecord>& record : records) {
    // A number reads as its number, then its units on a line of their own.
    std::string number = ShortText(*record, "CwWorkforceNumber");
    number = number.substr(0, number.find('\n'));
    by_workforce.SetValue(record->slot.c_str(), number.c_str());
    std::string slot = record->slot;
    by_slot.emplace(std::move(slot), std::move(record));
  }
  by_workforce.SortByValue();
  records.clear();
  for (unsigned long i = 0; i < by_workforce.GetLength(); ++i) {
    records.push_back(std::move(by_slot.at(by_workforce.GetNameAt(i))));
  }
}

}  // namespace

int CplProject::ProcessENGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                               const char* project, const char* scenario, int commit) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type,
                                               pl::config::groups::EngineeringRows(), SetCommits::kUntilFirstSuccess,
                                               commit));
}

int CplProject::ProcessWGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                              const char* project, const char* scenario, int commit) {
  GroupRun run(group, Basis{file, directory, project, scenario}, type, pl::config::groups::WageRows(),
               SetCommits::kUntilFirstSuccess, commit);
  // The group objects whose name holds a "1" (the first, the tenth to
  // nineteenth, ...) take their records in workforce order.
  if (group != nullptr && std::string(group).find('1') != std::string::npos) {
    run.order = &OrderByWorkforce;
  }
  return pl::config::groups::RunGroup(run);
}

int CplProject::DoENSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kEngineeringFamily);
}

int CplProject::DoWSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kWageFamily);
}
