// The project's handlers of the project-level card groups, by group, and
// the set commits that follow them.
#include "platform/base/odb.h"
#include "project/config/grouped_card_walk.h"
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

int CplProject::CleanGroupedCards(CplODB* file) {
  return file != nullptr ? pl::config::CleanGroupedObjects(*file) : 0;
}

int CplProject::ProcessGroupedCards(CplODB* file, const char* directory, PL_SPECS_TYPE type, const char* project,
                                    const char* scenario) {
  // "U Cards", "GP Cards" and any other group have no handler: their
  // objects stay in the file.
  static const Routes kRoutes{
      {{"T Cards", ProcessTGroup},
       {"R Cards", ProcessRGroup},
       {"Input Units", ProcessInputUnitsGroup},
       {"Output Units", ProcessOutputUnitsGroup},
       {"I Cards", ProcessIGroup},
       {"A Cards", ProcessAGroup},
       {"X Cards", ProcessXGroup},
       {"G Cards", ProcessGGroup},
       {"CD Cards", WithoutCommit<ProcessCDGroup>},
       {"CS Cards", WithoutCommit<ProcessCSGroup>},
       {"EN Cards", WithoutCommit<ProcessENGroup>},
       {"ER Cards", ProcessERGroup},
       {"DRWG Cards", ProcessDWGGroup},
       {"W Cards", WithoutCommit<ProcessWGroup>},
       {"PD Cards", WithoutCommit<ProcessPDGroup>},
       {"PS Cards", ProcessPSGroup},
       {"PC Cards", WithoutCommit<ProcessPCGroup>},
       {"PB Cards", WithoutCommit<ProcessPBGroup>}},
      // One successful commit writes a whole family's cards; the families
      // are committed once, after every group, in this order.
      {{"CS Cards", DoCSSetCommit},
       {"CD Cards", DoCDSetCommit},
       {"EN Cards", DoENSetCommit},
       {"PC Cards", DoPCSetCommit},
       {"PD Cards", DoPDSetCommit},
       {"W Cards", DoWSetCommit},
       {"PB Cards", DoPBSetCommit}}};
  return file != nullptr ? pl::config::WalkGroupedCards(*file, directory, type, project, scenario, kRoutes) : 0;
}
