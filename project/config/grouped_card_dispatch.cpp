// The project's handlers of the project-level card groups, by group, and
// the set commits that follow them.
#include "platform/base/odb.h"
#include "project/config/card_group_handlers.h"
#include "project/config/grouped_card_walk.h"
#include "project/config/objecttree_steps.h"

namespace {

using Handlers = pl::config::CardGroupHandlers;
using Routes = pl::config::GroupedCardRoutes;

// A handler of a family with a set commit, told to leave the commit to it.
template <int (*handler)(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*, int)>
int WithoutCommit(const char* group, CplODB* file, const char* directory, PL_SPECS_TYPE type, const char* project,
                  const char* scenario) {
  return handler(group, file, directory, type, project, scenario, 0);
}

// The project's handlers of the card groups, by group, and the set commits
// that follow them.
const Routes& ProjectRoutes() {
  // "U Cards", "GP Cards" and any other group have no handler: their
  // objects stay in the file.
  static const Routes kRoutes{
      {{"T Cards", Handlers::ProcessTGroup},
       {"R Cards", Handlers::ProcessRGroup},
       {"Input Units", Handlers::ProcessInputUnitsGroup},
       {"Output Units", Handlers::ProcessOutputUnitsGroup},
       {"I Cards", Handlers::ProcessIGroup},
       {"A Cards", Handlers::ProcessAGroup},
       {"X Cards", Handlers::ProcessXGroup},
       {"G Cards", Handlers::ProcessGGroup},
       {"CD Cards", WithoutCommit<Handlers::ProcessCDGroup>},
       {"CS Cards", WithoutCommit<Handlers::ProcessCSGroup>},
       {"EN Cards", WithoutCommit<Handlers::ProcessENGroup>},
       {"ER Cards", Handlers::ProcessERGroup},
       {"DRWG Cards", Handlers::ProcessDWGGroup},
       {"W Cards", WithoutCommit<Handlers::ProcessWGroup>},
       {"PD Cards", WithoutCommit<Handlers::ProcessPDGroup>},
       {"PS Cards", Handlers::ProcessPSGroup},
       {"PC Cards", WithoutCommit<Handlers::ProcessPCGroup>},
       {"PB Cards", WithoutCommit<Handlers::ProcessPBGroup>}},
      // One successful commit writes a whole family's cards; the families
      // are committed once, after every group, in this order.
      {{"CS Cards", Handlers::DoCSSetCommit},
       {"CD Cards", Handlers::DoCDSetCommit},
       {"EN Cards", Handlers::DoENSetCommit},
       {"PC Cards", Handlers::DoPCSetCommit},
       {"PD Cards", Handlers::DoPDSetCommit},
       {"W Cards", Handlers::DoWSetCommit},
       {"PB Cards", Handlers::DoPBSetCommit}}};
  return kRoutes;
}

}  // namespace

int pl::config::CleanGroupedCards(CplODB* file) {
  return file != nullptr ? pl::config::CleanGroupedObjects(*file) : 0;
}

int pl::config::ProcessGroupedCards(CplODB* file, const char* directory, PL_SPECS_TYPE type, const char* project,
                                      const char* scenario) {
  return file != nullptr ? pl::config::WalkGroupedCards(*file, directory, type, project, scenario,
                                                                ProjectRoutes()) : 0;
}
