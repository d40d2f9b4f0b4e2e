// CplSubEntry: a small table kept inside a component's own slots (the rows
// of tower internals, the layers and streams of a plate-fin exchanger),
// shown to dialogs as multi-entry GUI lists: one entry per row, one list row
// per column. Each column maps to the component's slots whose names contain
// the column name (as the sub-entry's template lists the columns); a slot's
// place among its column's slots is its row. The map is built once, from the
// templates as they are at construction; the first GetData sorts each
// column's slots byte for byte, and reads and writes use the order held then.
//
// Holds no values of its own and never commits the component. The row count
// comes from the name: "Tower Internals" 3, "Plate Fin Layer Data" and
// "Plate Fin Stream Data" 6, any other 0. A column with fewer slots than rows
// is read and written only as far as it goes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/value_object.h"
#include "platform/export.h"
#include "platform/lists/str_list.h"
#include "platform/ui/window.h"

class CplProjectObject;

class PL_EXPORT CplSubEntry : public CplValueObject {
 public:
  // The owner is not owned; it must outlive the sub-entry.
  CplSubEntry(const char* name, unsigned long class_id, CplProjectObject* owner);
  CplSubEntry(const CplSubEntry& other) = default;
  CplSubEntry& operator=(const CplSubEntry& other) = default;
  ~CplSubEntry() override = default;

  // A sub-entry is never made, looked up or removed itself: 1.
  int Create() override { return 1; }
  int Exists() override { return 1; }
  int Delete() override { return 1; }

  using CplValueObject::Edit;
  using CplValueObject::GetData;
  using CplValueObject::SaveData;
  // Writes entry e of the lists into the owner slot at row e of each column
  // the map holds; 0 without an owner or a map.
  virtual int SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused);
  // The table as multi-entry lists, `count` its row count; 0 without an
  // owner or a map (`count` then unchanged).
  virtual int GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets, CStrList* unused);
  virtual int Edit(HWND window);

  // Deletes the table's slots that exist from the owner.
  int ClearInternalValues();

  unsigned long RowCount() const { return m_rowCount; }

 private:
  void setSlotMap();
  // The owner slot of a column at `row`; empty past the column's slots.
  static const std::string& SlotAt(const std::vector<std::string>& column, unsigned long row);

  CplProjectObject* m_owner = nullptr;
  unsigned long m_rowCount = 0;
  // Column name -> the owner's slots holding its cells, by row.
  std::map<std::string, std::vector<std::string>> m_slotMap;
};
