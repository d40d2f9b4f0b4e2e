// Inside the bulks: the columns of the user interface's multi-entry lists
// (one row per slot, one column per entry), held as the GUI library's
// linked list for as long as the grid lives.
#pragma once

#include "platform/lists/str_list.h"
#include "project/core/cpl_gui_lib.h"

namespace pl::bulks {

class LinkedGrid {
 public:
  LinkedGrid(CStrList& names, CStrList& values, CStrList& facets) {
    CplGUILib::CreateLinkedGUILists(names, values, facets, &linked_);
  }
  ~LinkedGrid() { CplGUILib::DeleteLinkedGUIList(linked_); }
  LinkedGrid(const LinkedGrid&) = delete;
  LinkedGrid& operator=(const LinkedGrid&) = delete;

  struct Column {
    CStrList names;
    CStrList values;
    CStrList facets;
  };
  // Column `index`; false when the grid does not give it.
  bool Get(int index, Column& column) {
    return CplGUILib::GetEntryFromLinkedGUIList(index, linked_, column.names, column.values, column.facets) != 0;
  }

 private:
  CStrList* linked_ = nullptr;
};

}  // namespace pl::bulks
