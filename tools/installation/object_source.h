// The readable source of one object file ("NAME.aee.txt" gives "NAME.aee"):
//
//   # a comment
//   object | Project File Information            an object (optional parents
//                                                 follow: | parent | parent)
//   slot   | units of measure | text   | I-P      a text slot
//   slot   | __CLASS_ID__     | number | 101      a number (| units may follow)
//   slot   | Configurations   | list   | A | B    a list (no field: empty list)
//   facet  | Card Number      | integer | 3       a facet of the slot above:
//                                                 text, real, list, flag or integer
//
// Fields are separated by "|"; blanks around a field are dropped. In a field
// "\|" is a bar, "\n" a line feed, "\s" a blank (to keep one at an edge) and
// "\\" a backslash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/objstore/value.h"
#include "platform/status.h"

namespace pl::installation_tool {

struct SourceSlot {
  std::string name;
  objstore::SlotValue value;
  std::vector<objstore::Facet> facets;
};

struct SourceObject {
  std::string name;
  std::string parents;  // one a line
  std::vector<SourceSlot> slots;
};

// The objects of a source text; failures name `file_name` and the line.
Result<std::vector<SourceObject>> ParseObjectSource(std::string_view text, std::string_view file_name);

}  // namespace pl::installation_tool
