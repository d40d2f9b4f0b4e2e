// Inside the configuration layer: the walk over the project-level card
// groups that the grouping step filed into an open standard-basis file.
// "Card Summary" names each group and counts its objects ("<group> [k]",
// k from 1); every object goes to its group's handler, then the set commits
// of the groups met run once, in their fixed order, and the summary is
// deleted. CplProject::ProcessGroupedCards walks with the project's own
// handlers; tests give their own.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "project/core/pl_types.h"

class CplODB;

namespace pl::config {

struct GroupedCardRoutes {
  // (group object, file, directory, specs type, project, scenario).
  using Handler = std::function<int(const char*, CplODB*, const char*, PL_SPECS_TYPE, const char*, const char*)>;
  // (file, directory, project, scenario).
  using SetCommit = std::function<int(CplODB*, const char*, const char*, const char*)>;

  struct Route {
    std::string_view group;  // the whole summary slot name
    Handler handler;
  };
  struct Commit {
    std::string_view group;  // runs when this group's handler was called
    SetCommit commit;
  };

  std::vector<Route> routes;
  std::vector<Commit> commits;  // in the order they run
};

// The walk; the handlers' and commits' answers are not used (a failing one
// stops nothing). 1, or 0 without touching anything for an invalid file.
int WalkGroupedCards(CplODB& file, const char* directory, PL_SPECS_TYPE type, const char* project,
                     const char* scenario, const GroupedCardRoutes& routes);

// Deletes the standard-basis objects that the group handlers make anew, in
// one write: the answer of the deletion, 0 for an invalid file.
int CleanGroupedObjects(CplODB& file);

}  // namespace pl::config
