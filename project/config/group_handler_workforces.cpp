// The handlers of the engineering workforce and wage card groups.
#include <string>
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
using pl::config::groups::GroupRun;
using pl::config::groups::SetCommits;

constexpr FamilySet kEngineeringFamily[] = {{2311}, {2312}};
constexpr FamilySet kWageFamily[] = {{2307}, {2308}, {2309}, {2310, 1}};

// The wage records of a group object in the order of their construction
// workforces ("CwWorkforceNumber"; numbers compare as numbers, a record
// without one as an empty text), records of one workforce in listing order.
void OrderByWorkforce(const Basis& basis, const char* group, std::vector<std::string>& slots) {
  CplStrListPair by_workforce;
  for (const std::string& slot : slots) {
    if (pl::config::groups::IsBlank(slot.c_str())) continue;
    CplGenericSlot record(basis.UserInstance(), basis.file->DB(), group, slot.c_str(), 0);
    char workforce[256] = "";
    if (record.IsValid() == 0 || record.GetValue("CwWorkforceNumber", workforce, sizeof workforce) == 0) {
      workforce[0] = '\0';
    }
    // A number reads as its number, then its units on a line of their own.
    std::string number(workforce);
    number = number.substr(0, number.find('\n'));
    by_workforce.SetValue(slot.c_str(), number.c_str());
  }
  by_workforce.SortByValue();
  slots.clear();
  for (unsigned long i = 0; i < by_workforce.GetLength(); ++i) slots.emplace_back(by_workforce.GetNameAt(i));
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
    run.order = [&run](std::vector<std::string>& slots) { OrderByWorkforce(run.basis, run.group, slots); };
  }
  return pl::config::groups::RunGroup(run);
}

int CplProject::DoENSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kEngineeringFamily);
}

int CplProject::DoWSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kWageFamily);
}
