// Relatives and links of project objects, kept in an open object file (a
// relation file "…AZ" or a link file "…LK"; for standard-basis items the
// item's own file). Both kinds share one layout:
//   - the object O holds one index slot per group (the caller's relation or
//     link slot name, the type in decimal), valued with the name of the group's
//     relation object, O + "##@@!!" + group;
//   - the relation object holds one row slot per relative, named "1", "2", …,
//     valued "file\nname\ntype\nclass" and, when the relative names a slot of
//     its object, a fifth line with that slot.
// The caller opens the file before a call and closes it after; nothing here
// opens, commits or closes a file. Object and slot names are exact; the
// related file name is compared without regard to case, as files are found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"

namespace pl::relations {

inline constexpr std::string_view kRelationObjectMarker = "##@@!!";

// The object at the other end of a relative or link.
struct Relative {
  std::string file;   // its object file, without path
  std::string name;   // its object name
  long class_id = 0;  // 0 when not known: a class of its own, matched only by 0
  std::string slot;   // a slot of that object, or empty
};

// Where the relatives of one group of an object are kept.
struct Group {
  std::string_view file;    // the open relation or link file
  std::string_view object;  // the object whose relatives they are
  std::string_view group;   // the relation or link slot name
};

// The name of the relation object of a group.
std::string RelationObjectName(std::string_view object, std::string_view group);

// Records `relative` under the group with `type` as its third line; the new
// row slot's name. InvalidArgument for an exact duplicate (same file, name,
// class and slot) or missing names; NotFound when the file is not open.
Result<std::string> AddRelative(const Group& where, std::string_view type, const Relative& relative);

// The row slot holding exactly that file, name, class and slot; NotFound
// when there is none.
Result<std::string> FindRelative(const Group& where, const Relative& relative);

// Removes one row; a group left empty loses its relation object and index
// slot. NotFound when the row is not there.
Status DeleteRelative(const Group& where, std::string_view row_slot);

// The groups recorded for the object, in the order first recorded; NotFound
// when the object is not in the file.
Result<std::vector<std::string>> Groups(std::string_view file, std::string_view object);

// The row slot names of a group, in the order recorded; NotFound when the
// group has no relation object.
Result<std::vector<std::string>> RowSlots(const Group& where);

// The lines of one row, as stored.
Result<std::vector<std::string>> RowValue(const Group& where, std::string_view row_slot);

// Removes every group of the object with its relation objects, and the
// object itself when nothing else is left in it. Ok when there was nothing.
Status DeleteAllRelations(std::string_view file, std::string_view object);

}  // namespace pl::relations
