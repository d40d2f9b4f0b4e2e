// The grid exchange of an item set with the user interface: one column per
// entry, one row per slot, as the three parallel grid lists of CplGUILib.
// Saving replaces the set's entries as one change of the set's object file:
// a column that cannot be stored drops the whole change, and so does a kill,
// so a failed save leaves the set as it was; other processes' changes of the
// file wait for it. Unit substations (2319) are read and saved one group of three
// at a time; the exceptions (2313) of one contractor set travel alone.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "project/config/config_item_set.h"
#include "project/config/config_naming.h"
#include "project/config/entry_index.h"
#include "project/config/item_set_progress.h"
#include "project/config/ordered_cards.h"
#include "project/config/set_value_check.h"
#include "project/core/class_ids.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/linked_grid.h"
#include "project/core/whole_change.h"
#include "project/decks/set_value_cards.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::classes::kContractorSetClass;
using pl::classes::kWageGeneralClass;
using pl::classes::kWageRateClass;
using pl::config::ExchangeProgress;
using pl::config::ordered::TextOf;
using pl::core::EmptyGrid;
using pl::core::LinkedGrid;

constexpr unsigned long kExceptionsClass = 2313;
constexpr unsigned long kUnitSubstationClass = 2319;
// The rename of an exception saved under another contractor set's name
// gives up after this many tries in one save.
constexpr int kRenameTries = 1000;

std::string ItemName(unsigned long number) { return "Item " + std::to_string(number); }

// Loads an entry's slots and adds them to the grid as column `column`.
void AddColumn(CplProjectConfigItemSet& set, const std::string& name, unsigned long column, CStrList& names,
               CStrList& values, CStrList& units) {
  const std::unique_ptr<CplProjectConfigItem> item(set.InstantiateEntry(name.c_str()));
  if (!item || item->IsValid() == 0) return;
  CStrList slots;
  CStrList slot_values;
  CStrList slot_units;
  if (item->LoadAllSlots(slots, slot_values, slot_units, 0, 0) == 0) return;
  CplGUILib::AddEntryToGUILists(static_cast<int>(column), slots, slot_values, slot_units, names, values, units);
}

// The exceptions recorded for contractor set `number` in "Conset Info".
std::vector<std::string> RecordedExceptions(CplProjectConfigItemSet& set, int number) {
  const std::string group = std::to_string(number);
  CplProjectConfigItem contractor_set(kContractorSetClass, &set, group.c_str(), 0);
  CStrList class_ids;
  CStrList texts;
  if (contractor_set.GetGroupEntry(static_cast<unsigned int>(number), class_ids, texts) == 0) return {};
  const long index = class_ids.GetIndex(std::to_string(kExceptionsClass).c_str());
  const char* text = index >= 0 ? texts.GetTextAt(static_cast<unsigned long>(index)) : nullptr;
  if (text == nullptr || CplString(text).IsBlank() != 0) return {};
  CStrList lines;
  lines.AddTextList(text);
  std::vector<std::string> names;
  for (const std::string& line : lines.Texts()) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  CStrList list;
  for (const std::string& listed : names) list.Append(listed.c_str());
  return list.IsMember(name.c_str()) != 0;
}

// A unit substation's identifiers left empty in a column are those of the
// column before it.
class UnitSubstationFill {
 public:
  void Apply(CplProjectConfigItem& item) {
    static constexpr const char* kSlots[] = {"PdSubordinateId", "PdId", "PdParentId"};
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
      if (const auto text = TextOf(item, kSlots[i])) {
        remembered_[i] = *text;
      } else if (!remembered_[i].empty()) {
        item.SetValue(kSlots[i], remembered_[i].c_str(), 0);
      }
    }
  }

 private:
  std::string remembered_[3];
};

const char* ColumnNumberOf(const std::string& name) {
  if (name == "Item 1") return "1";
  if (name == "Item 2") return "2";
  return "3";
}

// Whether a column of the grid holds a value its entry's cards would not
// read back: said, and the save then writes nothing.
bool RefusesAColumn(CplProjectConfigItemSet& set, LinkedGrid& grid, unsigned long count) {
  for (unsigned long i = 0; i < count; ++i) {
    LinkedGrid::Column column;
    if (!grid.Get(i, column)) continue;
    if (pl::decks::RefusedAsMisread(pl::config::NewEntryValuesMisread(set, column.names, column.values, column.third),
                                    set.ObjectName())) {
      return true;
    }
  }
  return false;
}

}  // namespace

int CplProjectConfigItemSet::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                                     CStrList* unused) {
  if (ClassId() == kExceptionsClass && m_consetNum > 0) return GetExceptionData(count, names, values, units, unused);
  if (ClassId() == kWageGeneralClass) return GetGeneralData(count, names, values, units, unused);
  if (ClassId() == kWageRateClass) return GetWageRateData(kWageRateClass, count, names, values, units, unused);

  EmptyGrid(names, values, units);
  ExchangeProgress progress("Retrieving data");
  CStrList listed;
  GetEntries(listed);
  const std::vector<std::string> entries = listed.Texts();
  std::size_t first = 0;
  if (ClassId() == kUnitSubstationClass && m_entryName.IsSet()) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (CplString(entries[i].c_str()).Compare(m_entryName.Get(), 1) == 0) {
        first = i;
        break;
      }
    }
  }
  for (std::size_t j = 0; first + j < entries.size(); ++j) {
    progress.Entry(j + 1, entries.size(), entries[first + j]);
    AddColumn(*this, entries[first + j], j, names, values, units);
  }
  count = ClassId() == kUnitSubstationClass ? 3 : entries.size();
  return 1;
}

int CplProjectConfigItemSet::SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                                      CStrList* entry_names) {
  if (ClassId() == kExceptionsClass && m_consetNum > 0) {
    return SaveExceptionData(count, names, values, units, entry_names);
  }
  if (ClassId() == kWageRateClass) return SaveWageRateData(kWageRateClass, count, names, values, units, nullptr);

  // A count the grid does not hold is refused before the old entries go.
  LinkedGrid grid(names, values, units);
  if (count > grid.Columns() || RefusesAColumn(*this, grid, count)) return 0;
  const bool units_group = ClassId() == kUnitSubstationClass;
  pl::core::WholeChange change(FnWithPath());
  if (!change.ok()) return 0;
  // A dropped change takes back what the set's entry index learnt of it.
  const auto dropped = [this] {
    pl::config::ForgetEntryIndexes(ObjectName());
    return 0;
  };
  if (!units_group) DeleteAllEntries();
  ExchangeProgress progress("Saving data");
  const bool named = entry_names != nullptr && entry_names->GetLength() > 0;
  UnitSubstationFill fill;
  int result = 1;
  for (unsigned long i = 0; i < count; ++i) {
    LinkedGrid::Column column;
    if (!grid.Get(i, column)) continue;
    std::string name;
    if (units_group) {
      name = ItemName(i + static_cast<unsigned long>(m_entryNumber));
    } else if (!named) {
      name = ItemName(i + 1);
    } else {
      const char* given = entry_names->GetTextAt(i);
      name = given != nullptr ? given : "";
    }
    progress.Entry(i + 1, count, name);

    // Unit substations fill entries that exist; only a first group adds them.
    const bool adds = !units_group || (m_entryNumber == 1 && i > 0);
    const bool added = adds && AddEntry(name.c_str()) != 0;
    const std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(name.c_str()));
    const bool valid = item && item->IsValid() != 0;
    if ((adds && !units_group && !added) || (!valid && !units_group)) return dropped();
    if (!valid) continue;
    result = item->UnLoadAllSlots(column.names, column.values, column.third, 0);
    if (result == 0) return dropped();
    if (units_group && m_entryNumber <= 1) {
      fill.Apply(*item);
      item->SetValue("PdUnitSubstationColumnNumber", ColumnNumberOf(name), 0);
    }
    item->Commit();
  }
  if (!change.Keep().ok()) return dropped();
  CplTemplate* found = nullptr;
  CplTemplateList::GetATemplate(this, &found);
  return result;
}

int CplProjectConfigItemSet::GetExceptionData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                                              CStrList* /*unused*/) {
  EmptyGrid(names, values, units);
  if (m_consetNum < 1) return 0;
  ExchangeProgress progress("Retrieving data");
  const std::vector<std::string> recorded = RecordedExceptions(*this, m_consetNum);
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    progress.Entry(i + 1, recorded.size(), recorded[i]);
    AddColumn(*this, recorded[i], i, names, values, units);
  }
  count = recorded.size();
  return 1;
}

int CplProjectConfigItemSet::SaveExceptionData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                                               CStrList* entry_names) {
  LinkedGrid grid(names, values, units);
  if (count > grid.Columns() || RefusesAColumn(*this, grid, count)) return 0;
  const bool for_conset = m_consetNum > 0;
  const std::vector<std::string> recorded =
      for_conset ? RecordedExceptions(*this, m_consetNum) : std::vector<std::string>{};
  CStrList listed;
  GetEntries(listed);
  const std::vector<std::string> old = listed.Texts();
  if (for_conset) {
    for (const std::string& name : recorded) DeleteEntry(name.c_str());
  } else {
    DeleteAllEntries();
  }

  int result = 1;
  {
    ExchangeProgress progress("Saving data");
    const bool named = entry_names != nullptr && entry_names->GetLength() > 0;
    int tries = 1;
    for (unsigned long k = 0; k < count; ++k) {
      LinkedGrid::Column column;
      if (!grid.Get(k, column)) continue;
      std::string name = ItemName(k + 1);
      if (named) {
        const char* given = entry_names->GetTextAt(k);
        name = given != nullptr ? given : "";
      }
      if (for_conset && !Contains(recorded, name) && Contains(old, name)) {
        // The name is another contractor set's exception: take the first free
        // "Item t+m" instead.
        while (tries < kRenameTries) {
          name = ItemName(static_cast<unsigned long>(tries) + old.size());
          ++tries;
          if (!Contains(old, name)) break;
        }
      }
      progress.Entry(k + 1, count, name);
      if (AddEntry(name.c_str()) == 0) continue;
      const std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(name.c_str()));
      if (!item || item->IsValid() == 0) continue;
      result = item->UnLoadAllSlots(column.names, column.values, column.third, 0);
      if (for_conset) item->SetValue("CsContractorSetNumber", std::to_string(m_consetNum).c_str(), 0);
      item->Commit();
    }
  }
  Commit();
  return result;
}
