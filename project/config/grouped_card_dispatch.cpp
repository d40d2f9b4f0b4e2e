// The project's handlers of the project-level card groups, by group, and
// the set commits that follow them.
#include "platform/base/odb.h"
#include "project/config/grouped_card_walk.h"
#include "project/config/objecttree_steps.h"
#include "project/objecttree/cpl_project.h"

namespace {

using Routes = pl::config::GroupedCardRoutes;

// A handler of a family with a set commit, told to leave the commit to it.
template <int (*handler)(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int)>
int WithoutCommit(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type, const char* project,
                  const char* scenario) {
  return handler(group, file, directory, type, project, scenario, 0);
}

}  // namespace

int pl::config::CleanGroupedCards(CplODB* file) {
  return file != nullptr ? pl::config::CleanGroupedObjects(*file) : 0;
}

// The project's handlers of the card groups (most of them private to the
// accessor), by group, and the set commits that follow them.
class GroupedCardHandlerAccess {
 public:
  static const Routes& Project();
};

const Routes& GroupedCardHandlerAccess::Project() {
  // "U Cards", "GP Cards" and any other group have no handler: their
  // objects stay in the file.
  static const Routes kRoutes{
      {{"T Cards", CplProject::ProcessTGroup},
       {"R Cards", CplProject::ProcessRGroup},
       {"Input Units", CplProject::ProcessInputUnitsGroup},
       {"Output Units", CplProject::ProcessOutputUnitsGroup},
       {"I Cards", CplProject::ProcessIGroup},
       {"A Cards", CplProject::ProcessAGroup},
       {"X Cards", CplProject::ProcessXGroup},
       {"G Cards", CplProject::ProcessGGroup},
       {"CD Cards", WithoutCommit<CplProject::ProcessCDGroup>},
       {"CS Cards", WithoutCommit<CplProject::ProcessCSGroup>},
       {"EN Cards", WithoutCommit<CplProject::ProcessENGroup>},
       {"ER Cards", CplProject::ProcessERGroup},
       {"DRWG Cards", CplProject::ProcessDWGGroup},
       {"W Cards", WithoutCommit<CplProject::ProcessWGroup>},
       {"PD Cards", WithoutCommit<CplProject::ProcessPDGroup>},
       {"PS Cards", CplProject::ProcessPSGroup},
       {"PC Cards", WithoutCommit<CplProject::ProcessPCGroup>},
       {"PB Cards", WithoutCommit<CplProject::ProcessPBGroup>}},
      // One successful commit writes a whole family's cards; the families
      // are committed once, after every group, in this order.
      {{"CS Cards", CplProject::DoCSSetCommit},
       {"CD Cards", CplProject::DoCDSetCommit},
       {"EN Cards", CplProject::DoENSetCommit},
       {"PC Cards", CplProject::DoPCSetCommit},
       {"PD Cards", CplProject::DoPDSetCommit},
       {"W Cards", CplProject::DoWSetCommit},
       {"PB Cards", CplProject::DoPBSetCommit}}};
  return kRoutes;
}

int pl::config::ProcessGroupedCards(CplODB* file, const char* directory, PL_SPECS_TYPE type, const char* project,
                                      const char* scenario) {
  return file != nullptr ? pl::config::WalkGroupedCards(*file, directory, type, project, scenario,
                                                                GroupedCardHandlerAccess::Project()) : 0;
}
