// The contents of particular entry classes: the default values of a new
// contractor-set scope entry and the construction workforces' wage data
// (the general grid of class 2307 and the craft wage rates of one workforce,
// class 2309), with the check of their workforce numbers.
//
// m_nwrmap lists, per workforce number, the wage-rate entries of that
// workforce as the last general read of a set file found them. A map filled
// from another file is treated as empty, and a save deletes only the listed
// entries that still carry the workforce's number, so a stale map never
// costs another workforce its rates.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/facet.h"
#include "platform/ui/message_box.h"
#include "project/config/config_hooks.h"
#include "project/config/config_item_set.h"
#include "project/config/item_set_progress.h"
#include "project/config/ordered_cards.h"
#include "project/core/class_ids.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/linked_grid.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::classes::kWageGeneralClass;
using pl::classes::kWageRateClass;
using pl::config::ExchangeProgress;
using pl::core::EmptyGrid;
using pl::core::LinkedGrid;
using pl::config::ordered::IntegerOf;
using pl::config::ordered::NumberOf;
using pl::config::ordered::TextOf;

// The slot that ties an entry to its workforce, in the general class as in the rate class. Its
// number is the key of m_nwrmap.
constexpr const char* kWorkforceSlot = "CwWorkforceNumber";
// The location value that marks a column not to be saved.
constexpr double kSkippedLocation = 2004;

// A class and the slots that a new entry of that class gets set to "1".
struct DefaultValues {
  unsigned long class_id;
  std::vector<const char*> slots;
};

// Classes 2304 and 2306 take the same eight contractor slots. A class without a row here gets no
// defaults.
const DefaultValues kDefaultValues[] = {
    {2303, {"CsBasicEngineering", "CsDetailEngineering", "CsStartupCommissioning"}},
    {2304,
     {"CsCivilContractor", "CsElectricalContractor", "CsEquipmentContractor", "CsInstrumentationContractor",
      "CsInsulationContractor", "CsPaintContractor", "CsPipingContractor", "CsSteelContractor"}},
    {2306,
     {"CsCivilContractor", "CsElectricalContractor", "CsEquipmentContractor", "CsInstrumentationContractor",
      "CsInsulationContractor", "CsPaintContractor", "CsPipingContractor", "CsSteelContractor"}},
};

// Null, empty and all-space texts count as blank. Another character, a tab included, makes the
// text a value.
bool IsBlank(const char* text) {
  if (text == nullptr) return true;
  for (; *text != '\0'; ++text) {
    if (*text != ' ') return false;
  }
  return true;
}

// The value and unit texts of a row of one grid column ("" when missing).
struct Row {
  std::string value;
  std::string units;
};

// The three lists run in parallel, so the index of the row's name also picks its value and its
// unit. A row that is not there gives two empty texts, which the callers treat as blank.
Row RowOf(CStrList& names, CStrList& values, CStrList& units, const char* row) {
  const long index = names.GetIndex(row);
  if (index < 0) return {};
  const char* value = values.GetTextAt(static_cast<unsigned long>(index));
  const char* unit = units.GetTextAt(static_cast<unsigned long>(index));
  return {value != nullptr ? value : "", unit != nullptr ? unit : ""};
}

// The unit text after the facet name "Loc" and the separator "#@!@#" holds
// the column's location; a location of 2004 is not saved.
bool AtSkippedLocation(const std::string& units) {
  // "Loc" has 3 characters and "#@!@#" has 5, hence 8. The prefix is skipped by length and not
  // compared. A text of 8 characters or fewer leaves nothing to read as a location.
  constexpr std::size_t kPrefix = 8;
  constexpr std::size_t kFacetText = 255;
  const std::string rest = units.size() > kPrefix ? units.substr(kPrefix, kFacetText) : std::string();
  CplFacet location;
  if (location.SetValue(rest.c_str(), 0) == 0) return false;
  // Only a numeric facet can equal 2004. A location held as another type leaves the column to be
  // saved.
  if (location.Type() != PL_FACET_REAL && location.Type() != PL_FACET_INT) return false;
  double number = 0;
  return location.GetValue(number) != 0 && number == kSkippedLocation;
}

}  // namespace

// Works on an entry that can already be instantiated under this name; it adds none. The result is
// 0 on every path, so a caller cannot tell from it whether defaults were written.
int CplProjectConfigItemSet::SetDefaultValues(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  for (const DefaultValues& defaults : kDefaultValues) {
    if (defaults.class_id != ClassId()) continue;
    const std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(name));
    // Leaves before a slot is set, so an entry that cannot be opened gets no defaults at all.
    if (!item || item->IsValid() == 0) return 0;
    for (const char* slot : defaults.slots) item->SetValue(slot, "1", 0);
    item->Commit();
  }
  return 0;
}

// Fills the grid from this set's entries and rebuilds m_nwrmap in two passes. The general entries
// first give the workforce numbers with empty lists, then the rate entries of the same file add
// their names under those numbers. GetWageRateData, SaveWageRateData and ValidateCWF depend on the
// map left here.
int CplProjectConfigItemSet::GetGeneralData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                                            CStrList* /*unused*/) {
  EmptyGrid(names, values, units);
  {
    ExchangeProgress progress("Retrieving data");
    m_nwrmap.clear();
    // Stamps the map with its file. The other methods compare this path with the current one
    // before they use the map.
    m_nwrmapFile = FnWithPath();
    CStrList entries;
    GetEntries(entries);
    const std::vector<std::string> listed = entries.Texts();
    for (std::size_t i = 0; i < listed.size(); ++i) {
      progress.Entry(i + 1, listed.size(), listed[i]);
      const std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(listed[i].c_str()));
      // A skipped entry still uses up its index and is still counted: with three entries of which
      // the second fails, the columns go in at 0 and 2 and count is 3.
      if (!item || item->IsValid() == 0) continue;
      CStrList slots;
      CStrList slot_values;
      CStrList slot_units;
      if (item->LoadAllSlots(slots, slot_values, slot_units, 0, 0) == 0) continue;
      CplGUILib::AddEntryToGUILists(static_cast<int>(i), slots, slot_values, slot_units, names, values, units);
      // emplace leaves an existing key alone, so two general entries with the same number share
      // one list. An entry without a number adds no key.
      if (const auto workforce = NumberOf(*item, kWorkforceSlot))
        m_nwrmap.emplace(*workforce, std::list<std::string>{});
    }
    count = listed.size();
  }

  CplProjectConfigItemSet rates(UserInstance(), kWageRateClass, Fn(), nullptr, nullptr, ProjectName(), ScenarioName(),
                                0, Path());
  // Without a rate set the general grid is still good, so the call succeeds and the workforces
  // keep empty lists.
  if (rates.IsValid() == 0) return 1;
  CStrList rate_entries;
  rates.GetEntries(rate_entries);
  for (const std::string& name : rate_entries.Texts()) {
    const std::unique_ptr<CplProjectConfigItem> item(rates.InstantiateEntry(name.c_str()));
    if (!item || item->IsValid() == 0) continue;
    // A missing number reads as 0, and 0 belongs to no workforce, so such a rate is not listed. A
    // number that no general entry has gets its own key here.
    const double workforce = NumberOf(*item, kWorkforceSlot).value_or(0);
    if (workforce != 0) m_nwrmap[workforce].push_back(name);
  }
  return 1;
}

// Gives one column for each craft of the craft list, not one for each stored entry, so that a
// craft without rates can still be filled in. The workforce is the one in m_cwfNum, and its
// entries come from the map that GetGeneralData left.
int CplProjectConfigItemSet::GetWageRateData(unsigned long /*class_id*/, unsigned long& count, CStrList& names,
                                             CStrList& values, CStrList& units, CStrList* /*unused*/) {
  EmptyGrid(names, values, units);
  std::map<long, std::unique_ptr<CplProjectConfigItem>> by_craft;
  const auto listed = m_nwrmap.find(static_cast<double>(m_cwfNum));
  // When the map belongs to another file or does not know the workforce, by_craft stays empty and
  // the crafts appear without rates.
  if (m_nwrmapFile == FnWithPath() && listed != m_nwrmap.end()) {
    for (const std::string& name : listed->second) {
      std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(name.c_str()));
      if (!item || item->IsValid() == 0) continue;
      const auto code = TextOf(*item, "CwCraftCode");
      // The first entry of a craft code wins, since emplace does not replace; a later one with the
      // same code is dropped from the grid.
      if (code) by_craft.emplace(IntegerOf(*code), std::move(item));
    }
  }

  CStrList codes;
  CStrList craft_names;
  pl::config::GetWageCraftList(&codes, &craft_names, this);
  for (unsigned long i = 0; i < codes.GetLength(); ++i) {
    const char* code = codes.GetTextAt(i);
    const char* craft = craft_names.GetTextAt(i);
    CStrList slots;
    CStrList slot_values;
    CStrList slot_units;
    // Name and code come from the craft list and are put in before the stored slots, so the column
    // can be recognised even when nothing is stored for the craft.
    slots.Append("CwCraftName");
    slot_values.Append(craft != nullptr ? craft : "");
    slot_units.Append(" ");
    slots.Append("CwCraftCode");
    slot_values.Append(code != nullptr ? code : "");
    slot_units.Append(" ");
    // Both sides are matched by the integer form of the code, not by its text.
    if (const auto found = by_craft.find(IntegerOf(code != nullptr ? code : "")); found != by_craft.end()) {
      CStrList rate_slots;
      CStrList rate_values;
      CStrList rate_units;
      found->second->LoadAllSlots(rate_slots, rate_values, rate_units, 0, 0);
      for (unsigned long r = 0; r < rate_slots.GetLength(); ++r) {
        slots.Append(rate_slots.GetTextAt(r));
        slot_values.Append(rate_values.GetTextAt(r));
        slot_units.Append(rate_units.GetTextAt(r));
      }
    }
    CplGUILib::AddEntryToGUILists(static_cast<int>(i), slots, slot_values, slot_units, names, values, units);
  }
  count = codes.GetLength();
  return 1;
}

// Replaces the rates of the workforce in m_cwfNum: its listed entries are deleted first, then each
// column with something to save becomes a new entry. The map is brought up to date along the way,
// so a second save finds the entries of the first.
int CplProjectConfigItemSet::SaveWageRateData(unsigned long /*class_id*/, unsigned long count, CStrList& names,
                                              CStrList& values, CStrList& units, CStrList* /*unused*/) {
  LinkedGrid grid(names, values, units);
  // Checked before the deletion, so a count beyond the grid's columns leaves the stored rates as
  // they were.
  if (count > grid.Columns()) return 0;
  ExchangeProgress progress("Saving data");
  const double workforce = m_cwfNum;
  // Names listed for another file mean nothing in this one, so they are dropped before the lookup
  // below and the map is stamped anew.
  if (m_nwrmapFile != FnWithPath()) {
    m_nwrmap.clear();
    m_nwrmapFile = FnWithPath();
  }
  if (const auto listed = m_nwrmap.find(workforce); listed != m_nwrmap.end()) {
    for (const std::string& name : listed->second) {
      const std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(name.c_str()));
      // Names such as "Item 1" are reused, so a listed name may by now belong to another
      // workforce. The number is therefore read again; an entry without one also compares unequal
      // and is kept.
      if (!item || item->IsValid() == 0 || NumberOf(*item, kWorkforceSlot) != workforce) continue;
      DeleteEntry(name.c_str());
    }
    m_nwrmap.erase(listed);
  }

  int result = 1;
  std::list<std::string> saved;
  for (unsigned long i = 0; i < count; ++i) {
    LinkedGrid::Column column;
    if (!grid.Get(i, column)) continue;
    CStrList& slots = column.names;
    CStrList& slot_values = column.values;
    CStrList& slot_units = column.third;
    const Row rate = RowOf(slots, slot_values, slot_units, "CwCraftWageRate");
    const Row productivity = RowOf(slots, slot_values, slot_units, "CwCraftProductivityPercent");
    // The old entry is already deleted at this point, so a column with both cells blank is how a
    // craft loses its rates.
    if (IsBlank(rate.value.c_str()) && IsBlank(productivity.value.c_str())) continue;
    // The location is taken from the rate's unit text, and from the productivity's only when the
    // rate has none.
    if (AtSkippedLocation(IsBlank(rate.units.c_str()) ? productivity.units : rate.units)) continue;

    std::string name;
    // Takes the lowest free number. With "Item 1" and "Item 3" present, the next two columns
    // become "Item 2" and "Item 4". Names freed by the deletion above are used again.
    for (int number = 1;; ++number) {
      name = "Item " + std::to_string(number);
      if (IsEntry(name.c_str()) == 0) break;
    }
    progress.Entry(i + 1, count, name);
    AddEntry(name.c_str());
    const std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(name.c_str()));
    if (!item || item->IsValid() == 0) continue;
    result = item->UnLoadAllSlots(slots, slot_values, slot_units, 0);
    // Set after the column's slots, so that m_cwfNum prevails over a workforce number the column
    // brought along.
    item->SetValue(kWorkforceSlot, workforce, "", 0);
    item->Commit();
    saved.push_back(name);
  }
  // emplace can insert because the key was erased above. When nothing was saved, the workforce is
  // left without a key.
  if (!saved.empty()) m_nwrmap.emplace(workforce, std::move(saved));

  CplTemplate* found = nullptr;
  CplTemplateList::GetATemplate(this, &found);
  return result;
}

// Gives 1 when the save may go on and 0 after telling the user of a negative number. Only a
// general set whose map was read from the current file is checked; in other cases the answer is 1.
// The numbers tested include those found only in rate entries.
int CplProjectConfigItemSet::ValidateCWF() {
  if (ClassId() != kWageGeneralClass || m_nwrmap.empty() || m_nwrmapFile != FnWithPath()) return 1;
  for (const auto& [workforce, entries] : m_nwrmap) {
    if (workforce < 0) {
      MessageBoxA(nullptr, "One of the item has negative construction work force number.Please modify it to proceed",
                  nullptr, MB_OK);
      return 0;
    }
  }
  return 1;
}
