// The handlers of the power-distribution and process-control card groups.
// Read with specs type 4, new substation and control-centre entries get the
// fixed identifiers of a single-unit plant: everything hangs off the first
// main substation, operator centre and contractor set.
#include "platform/base/odb.h"
#include "project/config/group_procedure.h"
#include "project/objecttree/cpl_project.h"

namespace {

using pl::config::groups::Basis;
using pl::config::groups::FamilySet;
using pl::config::groups::FixedValue;
using pl::config::groups::GroupRow;
using pl::config::groups::GroupRun;
using pl::config::groups::SetCommits;
using pl::config::groups::SetOpening;
using pl::config::groups::Target;

constexpr FixedValue kMainSubstationValues[] = {
    {"PdParentId", "1"},
    {"CsContractorSetNumber", nullptr, 1},
};
constexpr FixedValue kUnitSubstationValues[] = {
    {"PdParentId", nullptr, 1},
    {"PdId", nullptr, 1},
    {"PdSubordinateId", "0"},
    {"CsContractorSetNumber", nullptr, 1},
};
constexpr FixedValue kOperatorCentreValues[] = {
    {"PcId", nullptr, 1},
    {"CsContractorSetNumber", nullptr, 1},
};
constexpr FixedValue kCentreValues[] = {
    {"PcId", nullptr, 1},
    {"PcParentId", nullptr, 1, true},
    {"CsContractorSetNumber", nullptr, 1},
};

constexpr GroupRow kPowerRows[] = {
    {"PD Cards", "Power Distribution Transmission Line", 2317, Target::kSetEntry, SetOpening::kExistingElseNew, 1},
    {"PD Cards", "Power Distribution Main Substation", 2318, Target::kSetEntry, SetOpening::kExistingElseNew, 1,
     kMainSubstationValues},
    {"PD Cards", "Power Distribution Unit Substation", 2319, Target::kSetEntry, SetOpening::kExistingElseNew, 1,
     kUnitSubstationValues},
};

constexpr GroupRow kControlRows[] = {
    {"PC Cards", "Process Control Operator Center", 2320, Target::kSetEntry, SetOpening::kExistingElseNew, 0,
     kOperatorCentreValues},
    {"PC Cards", "Process Control Center", 2321, Target::kSetEntry, SetOpening::kExistingElseNew, 0, kCentreValues},
    {"PC Cards", "Process Control Special Center", 2323, Target::kSetEntry, SetOpening::kExistingElseNew, 0,
     kCentreValues},
    {"PC Cards", "Process Control PLC Center", 2322, Target::kSetEntry, SetOpening::kExistingElseNew, 0, kCentreValues},
};

constexpr FamilySet kPowerFamily[] = {{2317}, {2318}, {2319}};
constexpr FamilySet kControlFamily[] = {{2320}, {2321}, {2323}, {2322}};

}  // namespace

int CplProject::ProcessPDGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                               const char* project, const char* scenario, int commit) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type, kPowerRows,
                                               SetCommits::kUntilFirstSuccess, commit));
}

int CplProject::ProcessPCGroup(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type,
                               const char* project, const char* scenario, int commit) {
  return pl::config::groups::RunGroup(GroupRun(group, Basis{file, directory, project, scenario}, type, kControlRows,
                                               SetCommits::kUntilFirstSuccess, commit));
}

int CplProject::DoPDSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kPowerFamily);
}

int CplProject::DoPCSetCommit(CplODB* file, const char* directory, const char* project, const char* scenario) {
  return pl::config::groups::CommitFamily({file, directory, project, scenario}, kControlFamily);
}
