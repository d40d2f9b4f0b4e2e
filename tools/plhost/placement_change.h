// What `library place` writes is one change: the new item beside its area
// and the item's links in the project's relation file, made whole or not at
// all. It is
// kept only when the item's cards show every number whole: a cost too wide
// for its field would stand on the engine's card as nines, and be costed so.
#pragma once

#include <string>

#include "project/core/whole_change.h"
#include "project/decks/field_width_watch.h"

class CplProject;
class CplProjectObject;

namespace plhost {

class PlacementChange {
 public:
  // Begun before the item is made in `area` of `project`.
  PlacementChange(CplProject& project, const CplProjectObject& area);
  PlacementChange(const PlacementChange&) = delete;
  PlacementChange& operator=(const PlacementChange&) = delete;

  bool ok() const { return area_file_.ok() && relation_file_.ok(); }
  bool okx() const { return area_file_.ok() && relation_file_.ok(); }
  // Keeps the change once the item is committed: 0, or the command's
  // failure (a number its card cannot show, or a file that could not keep
  // it), with nothing placed.
  int Keep(const char* command);

 private:
  pl::core::WholeChange area_file_;
  pl::core::WholeChange relation_file_;
  pl::decks::FieldWidthWatch unfit_;
};

}  // namespace plhost
