// The handlers of the power-distribution and process-control card groups.
// Read with specs type 4, new substation and control-centre entries get the
// fixed identifiers of a single-unit plant: everything hangs off the first
// main substation, operator centre and contractor set.
#include "platform/base/odb.h"
#include "project/config/card_group_handlers.h"
#include "project/config/group_procedure.h"
#include "project/config/group_tables.h"

namespace {

using pl::config::groups::Basis;
using pl::config::groups::FamilySet;
using pl::config::groups::GroupRun;
using pl::config::groups::SetCommits;

// The classes DoPDSetCommit passes on; a class added to the power rows that needs a deferred
// commit belongs here too.
constexpr FamilySet kPowerFamily[] = {{2317}, {2318}, {2319}};
// Listed out of numeric order, with 2323 ahead of 2322; CommitFamily receives the list as it
// stands.
constexpr FamilySet kControlFamily[] = {{2320}, {2321}, {2323}, {2322}};

}  // namespace

// The specs type is passed on untouched, so the fixed identifiers of type 4 are not set here but
// behind RunGroup and the power rows. The arguments are not checked first, and the answer is that
// of RunGroup.
int pl::config::CardGroupHandlers::ProcessPDGroup(const char* group, CplODB* file, const char* directory,
                                                  PL_SPECS_TYPE type, const char* project, const char* scenario,
                                                  int commit) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type,
                                               pl::config::groups::PowerRows(), SetCommits::kUntilFirstSuccess,
                                               commit));
}

// Differs from ProcessPDGroup only in its rows; a change to how one of them fills its GroupRun
// most likely concerns the other.
int pl::config::CardGroupHandlers::ProcessPCGroup(const char* group, CplODB* file, const char* directory,
                                                  PL_SPECS_TYPE type, const char* project, const char* scenario,
                                                  int commit) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type,
                                               pl::config::groups::ControlRows(), SetCommits::kUntilFirstSuccess,
                                               commit));
}

// Works on the power family as a whole, without a group or a specs type, so one call can serve
// several groups processed with `commit` 0.
int pl::config::CardGroupHandlers::DoPDSetCommit(CplODB* file, const char* directory, const char* project,
                                                 const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kPowerFamily);
}

// The same for the control family; its Basis should name the file, directory, project and scenario
// the groups were processed with.
int pl::config::CardGroupHandlers::DoPCSetCommit(CplODB* file, const char* directory, const char* project,
                                                 const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kControlFamily);
}
