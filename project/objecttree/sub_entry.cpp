/*
 * Presents slots of an owner object as a small table and writes the edited table back. On
 * construction the slots of the owner's template are grouped by the column names of the
 * sub-entry's own template; a slot's place within its column is its row. GetData sorts the columns
 * and fills the lists from the owner, SaveData leads the returned rows back to the slots, and
 * ClearInternalValues deletes them. The values stay in the owner, while the slot map and row count
 * are shared here. GetData belongs before SaveData, which uses the columns in the order it finds
 * them.
 */
#include "project/objecttree/sub_entry.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/base/slot.h"
#include "project/core/cpl_gui_lib.h"
#include "project/objecttree/project_object.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

struct RowsByName {
  const char* name;
  unsigned long rows;
};
constexpr RowsByName kRowsByName[] = {
    {"Tower Internals", 3}, {"Plate Fin Layer Data", 6}, {"Plate Fin Stream Data", 6}};

// Exact, case-sensitive match; a name not in the table gets 0 rows, and GetData then adds no
// entries.
unsigned long RowsOf(const char* name) {
  for (const RowsByName& entry : kRowsByName) {
    if (std::string_view(name) == entry.name) return entry.rows;
  }
  return 0;
}

// Blank names and "TITLE" (any case) take no part in the table.
bool TakesPart(const char* slot) {
  if (slot == nullptr) return false;
  const CplString name(slot);
  return name.IsBlank() == 0 && name.Compare("TITLE", 1) != 0;
}

struct LinkedListDeleter {
  void operator()(CStrList* linked) const { CplGUILib::DeleteLinkedGUIList(linked); }
};

}  // namespace

CplSubEntry::CplSubEntry(const char* name, unsigned long class_id, CplProjectObject* owner)
    : CplValueObject(0, nullptr, nullptr, 0), m_owner(owner) {
  SetClassId(class_id);
  SetObjectName(name);
  // Needs the class and name set above: the column template is built from them.
  setSlotMap();
  SetValid(1);
  m_rowCount = RowsOf(ObjectName());
}

void CplSubEntry::setSlotMap() {
  CplTemplate* owner_template = nullptr;
  if (m_owner == nullptr || CplTemplateList::GetATemplate(m_owner, &owner_template) == 0 ||
      owner_template == nullptr) {
    // Leaves the map empty, which GetData and SaveData answer with 0.
    return;
  }
  CStrList owner_slots;
  CStrList columns;
  {
    CplTemplate own(ClassId(), ObjectName(), owner_template->IsIP(), 1);
    owner_template->GetSlots(owner_slots, 0, 0);
    own.GetSlots(columns, 0, 0);
  }
  for (unsigned long i = 0; i < owner_slots.GetLength(); ++i) {
    const char* slot = owner_slots.GetTextAt(i);
    if (!TakesPart(slot)) continue;
    // A slot that holds two column names belongs to the first of them.
    for (unsigned long c = 0; c < columns.GetLength(); ++c) {
      const char* column = columns.GetTextAt(c);
      // Case-sensitive search anywhere in the name: with columns "Type" and "Size", a slot "Size
      // 2" goes to "Size".
      if (!TakesPart(column) || std::string_view(slot).find(column) == std::string_view::npos) continue;
      m_slotMap[column].emplace_back(slot);
      break;
    }
  }
}

const std::string& CplSubEntry::SlotAt(const std::vector<std::string>& column, unsigned long row) {
  // Callers keep a reference, so a row past the end of a column needs an empty string that
  // outlives the call.
  static const std::string kNone;
  return row < column.size() ? column[row] : kNone;
}

int CplSubEntry::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& facets, CStrList*) {
  if (m_owner == nullptr || m_slotMap.empty()) return 0;
  count = m_rowCount;
  CStrList owner_names;
  CStrList owner_values;
  CStrList owner_facets;
  m_owner->LoadAllSlots(owner_names, owner_values, owner_facets, 0, 0);
  if (m_rowCount > 0) {
    // The sort makes the row number an index into the column. It goes by characters, so "Size 10"
    // would come before "Size 2".
    for (auto& [column, slots] : m_slotMap) std::sort(slots.begin(), slots.end());
  }
  for (unsigned long row = 0; row < m_rowCount; ++row) {
    CStrList row_names;
    CStrList row_values;
    CStrList row_facets;
    bool first_column = true;
    for (const auto& [column, slots] : m_slotMap) {
      const std::string& slot = SlotAt(slots, row);
      // Worked out before the blank test and cleared for later columns, so only the map's first
      // column can get the placeholder, and a blank slot there gets none.
      const bool names_first_column = row == 0 && first_column;
      first_column = false;
      if (CplString(slot.c_str()).IsBlank() != 0) continue;
      // The three owner lists run in parallel, so the index found among the names also picks the
      // value and the facet.
      const long at = owner_names.GetIndex(slot.c_str());
      if (at >= 0) {
        row_names.Append(column.c_str());
        row_values.Append(owner_values.GetTextAt(static_cast<unsigned long>(at)));
        row_facets.Append(owner_facets.GetTextAt(static_cast<unsigned long>(at)));
      } else if (names_first_column) {
        // The first row always names the first column.
        row_names.Append(column.c_str());
        row_values.Append("");
        row_facets.Append("");
      }
    }
    CplGUILib::AddEntryToGUILists(static_cast<int>(row), row_names, row_values, row_facets, names, values, facets);
  }
  return 1;
}

int CplSubEntry::SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& facets, CStrList*) {
  if (m_owner == nullptr || m_slotMap.empty()) return 0;
  CStrList* created = nullptr;
  CplGUILib::CreateLinkedGUILists(names, values, facets, &created);
  const std::unique_ptr<CStrList, LinkedListDeleter> linked(created);
  for (unsigned long entry = 0; entry < count; ++entry) {
    CStrList entry_names;
    CStrList entry_values;
    CStrList entry_facets;
    if (CplGUILib::GetEntryFromLinkedGUIList(static_cast<int>(entry), linked.get(), entry_names, entry_values,
                                             entry_facets) == 0) {
      continue;
    }
    for (unsigned long i = 0; i < entry_names.GetLength(); ++i) {
      const auto column = m_slotMap.find(entry_names.GetTextAt(i));
      // Columns the map does not know and rows beyond a column's slots are passed over, so a
      // `count` larger than the table writes nothing extra.
      if (column == m_slotMap.end()) continue;
      const std::string& slot = SlotAt(column->second, entry);
      if (slot.empty()) continue;
      m_owner->SetValue(slot.c_str(), entry_values.GetTextAt(i), 0);
    }
  }
  return 1;
}

int CplSubEntry::Edit(HWND) { return 1; }

int CplSubEntry::ClearInternalValues() {
  if (m_owner == nullptr) return 0;
  for (const auto& [column, slots] : m_slotMap) {
    for (unsigned long row = 0; row < m_rowCount; ++row) {
      const std::string& slot = SlotAt(slots, row);
      if (slot.empty()) continue;
      CplSlot value;
      // Deletes just the slots for which the owner returns a value.
      if (m_owner->GetValue(slot.c_str(), value) != 0) m_owner->DeleteSlots(slot.c_str());
    }
  }
  return 1;
}
