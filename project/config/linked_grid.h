// The editors' grid (one row per slot, one column per entry, as the three
// parallel lists of CplGUILib) linked once for reading column by column,
// and freed when the holder goes.
#pragma once

#include "platform/lists/str_list.h"
#include "project/core/cpl_gui_lib.h"

namespace pl::config {

class LinkedGrid {
 public:
  LinkedGrid(CStrList& names, CStrList& values, CStrList& units) {
    CplGUILib::CreateLinkedGUILists(names, values, units, &linked_);
  }
  ~LinkedGrid() { CplGUILib::DeleteLinkedGUIList(linked_); }
  LinkedGrid(const LinkedGrid&) = delete;
  LinkedGrid& operator=(const LinkedGrid&) = delete;

  struct Column {
    CStrList names;
    CStrList values;
    CStrList units;
  };
  // Column `index`; false when the grid does not give it.
  bool Get(unsigned long index, Column& column) {
    return CplGUILib::GetEntryFromLinkedGUIList(static_cast<int>(index), linked_, column.names, column.values,
                                                column.units) != 0;
  }

 private:
  CStrList* linked_ = nullptr;
};

}  // namespace pl::config
