// The handlers of the engineering workforce and wage card groups.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/odb.h"
#include "platform/base/value_slot.h"
#include "platform/lists/text_compare.h"
#include "project/config/card_group_handlers.h"
#include "project/config/group_procedure.h"
#include "project/config/group_tables.h"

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
  std::vector<std::string> numbers;
  numbers.reserve(records.size());
  for (const std::unique_ptr<GroupRecord>& record : records) {
    // A number reads as its number, then its units on a line of their own.
    std::string number = ShortText(*record, "CwWorkforceNumber");
    number.resize(std::min(number.size(), number.find('\n')));
    numbers.push_back(std::move(number));
  }
  const std::vector<std::string_view> keys(numbers.begin(), numbers.end());
  GroupRecords ordered;
  ordered.reserve(records.size());
  for (const std::size_t at : pl::lists::OrderOfValues(keys)) ordered.push_back(std::move(records[at]));
  records = std::move(ordered);
}

}  // namespace

int pl::config::CardGroupHandlers::ProcessENGroup(const char* group, CplODB* file, const char* directory,
                                                  PL_SPECS_TYPE type, const char* project, const char* scenario,
                                                  int commit) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type,
                                               pl::config::groups::EngineeringRows(), SetCommits::kUntilFirstSuccess,
                                               commit));
}

int pl::config::CardGroupHandlers::ProcessWGroup(const char* group, CplODB* file, const char* directory,
                                                 PL_SPECS_TYPE type, const char* project, const char* scenario,
                                                 int commit) {
  GroupRun run(group, Basis{file, directory, project, scenario}, type, pl::config::groups::WageRows(),
               SetCommits::kUntilFirstSuccess, commit);
  // The group objects whose name holds a "1" (the first, the tenth to
  // nineteenth, ...) take their records in workforce order.
  if (group != nullptr && std::string(group).find('1') != std::string::npos) {
    run.order = &OrderByWorkforce;
  }
  return pl::config::groups::RunGroup(run);
}

int pl::config::CardGroupHandlers::DoENSetCommit(CplODB* file, const char* directory, const char* project,
                                                 const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kEngineeringFamily);
}

int pl::config::CardGroupHandlers::DoWSetCommit(CplODB* file, const char* directory, const char* project,
                                                const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kWageFamily);
}
