// The editors' grid (one row per slot, one column per entry, as the three
// parallel lists of CplGUILib: names, values and the third list beside them)
// linked once for reading column by column, and freed when the holder goes.
#pragma once

#include "platform/lists/str_list.h"
#include "project/core/cpl_gui_lib.h"

namespace pl::core {

// The number of columns of a linked grid: the most entries a row holds.
unsigned long LinkedGridColumns(const CStrList* linked);

// Empties the three lists of a grid.
inline void EmptyGrid(CStrList& names, CStrList& values, CStrList& third) {
  names.RemoveAll();
  values.RemoveAll();
  third.RemoveAll();
}

class LinkedGrid {
 public:
  LinkedGrid(CStrList& names, CStrList& values, CStrList& third) {
    CplGUILib::CreateLinkedGUILists(names, values, third, &linked_);
  }
  ~LinkedGrid() { CplGUILib::DeleteLinkedGUIList(linked_); }
  LinkedGrid(const LinkedGrid&) = delete;
  LinkedGrid& operator=(const LinkedGrid&) = delete;

  struct Column {
    CStrList names;
    CStrList values;
    CStrList third;  // units, or the values' facets
  };
  unsigned long Columns() const { return LinkedGridColumns(linked_); }
  // Column `index`; false when the grid does not give it.
  bool Get(unsigned long index, Column& column) {
    return CplGUILib::GetEntryFromLinkedGUIList(static_cast<int>(index), linked_, column.names, column.values,
                                                column.third) != 0;
  }

 private:
  CStrList* linked_ = nullptr;
};

}  // namespace pl::core
