/*
 * Decides whether a placement stands. Keep asks the width watch first, so a number that does not
 * fit refuses the placement before either file is kept; then it keeps the relation file, and the
 * area file only if that succeeded.
 */
#include "tools/plhost/placement_change.h"

#include <array>

#include "project/objecttree/cpl_project.h"
#include "project/objecttree/project_object.h"
#include "tools/plhost/module_session.h"

namespace plhost {
namespace {

std::string RelationFileOf(CplProject& project) {
  // A zero answer from GetRF gives an empty file name.
  std::array<char, 512> file{};
  return project.GetRF(file.data()) != 0 ? std::string(file.data()) : std::string();
}

}  // namespace

PlacementChange::PlacementChange(CplProject& project, const CplProjectObject& area)
    : area_file_(area.FnWithPath()), relation_file_(RelationFileOf(project)) {}

int PlacementChange::Keep(const char* command) {
  if (const auto unshown = unfit_.Take()) {
    return Fail(command, *unshown + " on the item's cards; nothing was placed");
  }
  pl::Status kept = relation_file_.Keep();
  if (kept.ok()) kept = area_file_.Keep();
  if (!kept.ok()) return Fail(command, "the item could not be stored: " + kept.message());
  return 0;
}

}  // namespace plhost
