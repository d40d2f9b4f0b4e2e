// Entries of an area's index sets, kept inside the area's object.
#include "project/config/area_item_set.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/ui/progress.h"
#include "project/config/base_data.h"
#include "project/core/class_tests.h"
#include "project/core/config_classes.h"
#include "project/core/cpl_gui_lib.h"
#include "project/core/linked_grid.h"
#include "project/core/entry_names.h"
#include "project/core/whole_change.h"
#include "project/core/text_tests.h"
#include "project/decks/object_cards.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::objecttree::IsEmpty;

// Appended to an entry slot it names that entry's deck, and to the entries slot it names the deck
// of the whole set.
constexpr const char* kCardsSuffix = "__$$__CFG_CARDS_";
// Area sets live in the area's object of the project file.
constexpr const char* kProjectFile = "proj";
constexpr unsigned long kLastAreaEntryNumber = 99999;
constexpr int kHeadingLine = 3;
constexpr int kItemLine = 4;

// Ties a set class to the prefix its entry slot names begin with. Adding entries to a further
// class needs a row here, because getNewEntrySlot refuses a class that has no prefix.
struct AreaSetClass {
  unsigned long set_class;
  const char* entry_prefix;
};
constexpr AreaSetClass kAreaSetClasses[] = {{2362, "__$$__MH_ENTRY_"}, {2363, "__$$__MAT_ENTRY_"}};

// Answers null for a class outside the table; callers must test for it before building a slot
// name.
const char* EntryPrefixOf(unsigned long class_id) {
  for (const AreaSetClass& known : kAreaSetClasses) {
    if (known.set_class == class_id) return known.entry_prefix;
  }
  return nullptr;
}

std::string AreaCardSlotOf(const char* slot) { return std::string(slot) + kCardsSuffix; }

// Copies only when the text and its terminating zero both fit, so a size of 256 takes at most 255
// characters. A longer text leaves `out` untouched: a slot name cut short would name a different
// slot.
bool CopyOutSized(const std::string& text, char* out, std::size_t size) {
  if (text.size() >= size) return false;
  std::snprintf(out, size, "%s", text.c_str());
  return true;
}

// The progress window of one exchange with the grid, open while it lives.
class ProgressWindow {
 public:
  // The heading is written once here; Item then rewrites only the line below it.
  explicit ProgressWindow(const char* title) {
    status_init(title, nullptr, nullptr);
    status_write(0, kHeadingLine, "Specifications");
  }
  // Closing in the destructor covers the early returns too, such as SaveData leaving when a column
  // cannot be added.
  ~ProgressWindow() { status_close(); }
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // Shows the item of row `row` (from 0) of `rows`.
  void Item(unsigned long row, unsigned long rows, const char* name) {
    // `row` counts from 0, so one is added and the last row reaches exactly 100. With 3 rows the
    // steps are 34, 67 and 100, rounded up. `rows` must not be 0, which holds because the callers
    // report only from inside a loop over the rows.
    const int percent = static_cast<int>(std::ceil(static_cast<double>(row + 1) / static_cast<double>(rows) * 100.0));
    status_write(percent, kItemLine, name);
  }
};

// Numbered names count from 1, so column 0 becomes "Item 1". Once a list with names is given, a
// column without a text in it gets an empty name rather than a numbered one; AddEntry refuses that
// name, and the save fails.
std::string ColumnName(const CStrList* entry_names, unsigned long column) {
  if (entry_names == nullptr || entry_names->GetLength() == 0) return "Item " + std::to_string(column + 1);
  const char* name = entry_names->GetTextAt(column);
  return name != nullptr ? name : "";
}

}  // namespace

// Starts with class 0 and takes on the area's object and the entry class only after the set has
// proved valid. A null or invalid set ends the constructor before any slot is named.
CplProjectConfigItem::CplProjectConfigItem(CplAreaConfigItemSet* set, const char* slot_name, int validate)
    : CplProjectConfigItem(set != nullptr ? set->UserInstance() : 0, 0, set != nullptr ? set->ProjectName() : nullptr,
                           set != nullptr ? set->ScenarioName() : nullptr) {
  if (set == nullptr || set->IsValid() == 0) return;
  unsigned long entry_class = 0;
  // A set class without an entry class of its own lends the item the set's class.
  if (pl::config::GetAreaConfSetEntryClass(set->ClassId(), entry_class) == 0) entry_class = set->ClassId();
  CplBaseObject::operator=(
      CplBaseObject(set->UserInstance(), set->FnWithPath().c_str(), set->ObjectName(), entry_class));
  SetBasisPath(set->BasisPath());
  // As an entry of a project set, the entry writes only while its set lists
  // it under the name it has now: another holder may delete it and give its
  // slot to a new entry.
  CplSlot listed;
  CplString name;
  // The set's slot object maps entry slot to entry name, so reading the facet `slot_name` gives
  // the name the entry has at this moment. If it is not listed, neither the name nor the list slot
  // is recorded.
  if (!IsEmpty(slot_name) && set->SlotObject() != nullptr && set->SlotObject()->GetValue(slot_name, listed) != 0 &&
      listed.GetValue(name) != 0) {
    m_listedName = name.str();
    m_listSlot = set->SlotName();
  }
  NameAndValidate(slot_name, validate);
}

CplAreaConfigItemSet::CplAreaConfigItemSet() : CplProjectConfigItem(0, 0, nullptr, nullptr) { Init(); }

CplAreaConfigItemSet::CplAreaConfigItemSet(unsigned long class_id, CplProjectObject* area, int validate)
    : CplProjectConfigItem(area != nullptr ? area->UserInstance() : 0, class_id,
                           area != nullptr ? area->ProjectName() : nullptr,
                           area != nullptr ? area->ScenarioName() : nullptr) {
  Init();
  // Returning here leaves the set without a slot name or slot object, and the entry methods then
  // answer 0.
  if (pl::classes::IsAreaConfigItemSetClass(class_id) == 0 || area == nullptr || area->IsValid() == 0) return;
  // The set takes the area's own file and object name and differs only in its class, since its
  // entries are slots of that same object.
  CplBaseObject::operator=(
      CplBaseObject(area->UserInstance(), area->FnWithPath().c_str(), area->ObjectName(), class_id));
  SetBasisPath(area->Path());
  Bind(validate);
}

CplAreaConfigItemSet::CplAreaConfigItemSet(unsigned long user_instance, unsigned long class_id, const char* object,
                                           const char* project, const char* scenario, int validate,
                                           const char* basis_path)
    : CplProjectConfigItem(user_instance, class_id, project, scenario) {
  Init();
  if (pl::classes::IsAreaConfigItemSetClass(class_id) == 0) return;
  // The area sets have no default object name: without one the set stays
  // unnamed, and invalid.
  CplBaseObject::operator=(CplBaseObject(user_instance, kProjectFile, IsEmpty(object) ? "" : object, class_id));
  // The file was given as the bare name "proj", so the path must be in place before Bind validates
  // the object.
  SetPath(basis_path);
  SetBasisPath(basis_path);
  Bind(validate);
}

CplAreaConfigItemSet::~CplAreaConfigItemSet() = default;

// Gives each constructor the same starting point: no entries slot and no project index data. Bind
// names the slot later, once the class is accepted.
void CplAreaConfigItemSet::Init() {
  SetSlotName(nullptr);
  m_projectIndexData.reset();
}

// Runs in a fixed order: the class gives the entries slot, the slot name is set, the set is
// validated, and only then is the slot object opened. It must follow the assignment of the base
// object, whose class and file it uses.
void CplAreaConfigItemSet::Bind(int validate) {
  CplString entries_slot;
  if (pl::config::GetAreaConfItemSlot(ClassId(), entries_slot) == 0) return;
  SetSlotName(entries_slot.Text());
  if (Validate(validate) != 0) OpenSlotObject(validate);
}

const char* CplAreaConfigItemSet::EntryPrefix() const { return EntryPrefixOf(ClassId()); }

// The list is emptied first, so a failed load never leaves the caller with old names. The facets'
// names are the entry slots and are dropped here; getEntrySlots makes the same read and keeps them
// instead.
int CplAreaConfigItemSet::GetEntries(CStrList& names) {
  names = CStrList();
  if (SlotObject() == nullptr) return 0;
  CStrList slots;
  return SlotObject()->LoadAllSlots(slots, names, 0, 0);
}

int CplAreaConfigItemSet::getEntrySlots(CStrList& slots) {
  slots = CStrList();
  if (SlotObject() == nullptr) return 0;
  CStrList names;
  return SlotObject()->LoadAllSlots(slots, names, 0, 0);
}

// A list that cannot be loaded answers 0, the same as a name that is not in it.
int CplAreaConfigItemSet::IsEntry(const char* name) {
  CStrList names;
  if (GetEntries(names) == 0) return 0;
  return names.IsMember(name);
}

// One load fills two parallel lists, and the position found among the names picks the slot. "ITEM
// 3" finds the entry "Item 3" and gives, for example, "__$$__MAT_ENTRY_3". On failure `out` keeps
// what it held.
int CplAreaConfigItemSet::getEntrySlot(const char* name, char* out) {
  if (IsEmpty(name) || out == nullptr || SlotObject() == nullptr) return 0;
  CStrList slots;
  CStrList names;
  if (SlotObject()->LoadAllSlots(slots, names, 0, 0) == 0) return 0;
  const auto found = pl::core::FindEntry(
      names.GetLength(), [&](std::size_t i) { return std::string_view(names.GetTextAt(i)); }, name);
  return found && CopyOutSized(slots.GetTextAt(*found), out, kEntrySlotBufferSize) ? 1 : 0;
}

bool CplAreaConfigItemSet::NameTaken(const char* name) {
  CStrList names;
  return GetEntries(names) != 0 &&
         pl::core::EntryNameTaken(
             names.GetLength(), [&](std::size_t i) { return std::string_view(names.GetTextAt(i)); }, name);
}

// Counts up from 1 and takes the first name not listed: with 1 and 3 in use it gives 2, so numbers
// of deleted entries are used again. When the list cannot be loaded no number counts as used, and
// 1 is taken.
int CplAreaConfigItemSet::getNewEntrySlot(char* out) {
  const char* prefix = EntryPrefix();
  if (out == nullptr || prefix == nullptr) return 0;
  CStrList listed;
  const bool known = getEntrySlots(listed) != 0;
  const std::vector<std::string> texts = listed.Texts();
  // A set keeps each lookup cheap, as the loop may try up to 99999 numbers.
  const std::set<std::string> used(texts.begin(), texts.end());
  for (unsigned long number = 1; number <= kLastAreaEntryNumber; ++number) {
    const std::string slot = prefix + std::to_string(number);
    if (known && used.count(slot) != 0) continue;
    return CopyOutSized(slot, out, kEntrySlotBufferSize) ? 1 : 0;
  }
  return 0;
}

int CplAreaConfigItemSet::AddEntry(const char* name) {
  if (!pl::core::IsUsableEntryName(name) || SlotObject() == nullptr) return 0;
  // One change against other processes adding at the same time, and whole
  // (see the project's item sets); a name is refused that an entry has
  // already, whatever its case.
  pl::core::WholeChange change(SlotObject()->FnWithPath());
  // The name check and the choice of number come after the change is opened. Made earlier, they
  // could rest on a list another process is just altering, and two entries could get one number.
  char slot[kEntrySlotBufferSize] = {};
  if (!change.ok() || NameTaken(name) || getNewEntrySlot(slot) == 0) return 0;
  // First the facet that lists the entry is stored, then the entry's own slot is made, empty, in
  // the area's object.
  if (SlotObject()->SetValue(slot, name, 0) == 0 || SlotObject()->Commit() == 0) return 0;
  CplValueObject area(UserInstance(), FnWithPath().c_str(), ObjectName());
  // Keep comes last and is reached only when the slot was written; any earlier return gives up the
  // change, and the listing with it.
  return area.SetValue(slot, "", 0) != 0 && change.Keep().ok() ? 1 : 0;
}

int CplAreaConfigItemSet::DeleteEntry(const char* name) {
  if (IsEmpty(name) || SlotObject() == nullptr) return 0;
  pl::core::WholeChange change(SlotObject()->FnWithPath());
  char slot[kEntrySlotBufferSize] = {};
  // The slot must be looked up before the facet is deleted, as the facet is the only link from
  // name to slot.
  if (!change.ok() || IsEntry(name) == 0 || getEntrySlot(name, slot) == 0) return 0;
  if (SlotObject()->DeleteAttribute(slot) == 0 || SlotObject()->Commit() == 0) return 0;
  CStrList slots;
  slots.Append(slot);
  // An entry that never had cards has no card slot to delete.
  CplValueObject area(UserInstance(), FnWithPath().c_str(), ObjectName());
  CplSlot cards;
  if (area.GetValue(AreaCardSlotOf(slot).c_str(), cards) != 0) slots.Append(AreaCardSlotOf(slot).c_str());
  // The entry's slot and its card slot, if there is one, go in a single call.
  return area.DeleteAttribute(slots) != 0 && change.Keep().ok() ? 1 : 0;
}

// The name is resolved first, so an unknown one gives null without an item being made.
CplProjectConfigItem* CplAreaConfigItemSet::InstantiateEntry(const char* name) {
  char slot[kEntrySlotBufferSize] = {};
  if (getEntrySlot(name, slot) == 0) return nullptr;
  return new CplProjectConfigItem(this, slot, 0);
}

int CplAreaConfigItemSet::DeleteAllEntries() {
  // The names are copied out before the first deletion, so the shrinking entries slot does not
  // shift the positions the loop uses.
  CStrList names;
  if (GetEntries(names) == 0) return 0;
  for (unsigned long i = 0; i < names.GetLength(); ++i) DeleteEntry(names.GetTextAt(i));
  return 1;
}

int CplAreaConfigItemSet::Commit() {
  if (IsValid() == 0) return 0;
  const std::string file = FnWithPath();
  // For the material set this is "__$$__MAT_ENTRIES_SLOTS___$$__CFG_CARDS_".
  const std::string set_cards = AreaCardSlotOf(SlotName());
  CplValueObject area(UserInstance(), file.c_str(), ObjectName());
  // A set without a deck yet has none to delete.
  area.DeleteAttribute(set_cards.c_str());
  CStrList slots;
  if (getEntrySlots(slots) == 0) return 0;
  std::string deck;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* slot = slots.GetTextAt(i);
    if (IsEmpty(slot)) continue;
    CplSlot cards;
    // Entries without cards are passed over here, and those with an empty deck just below, so
    // neither leaves a blank line in the set's deck.
    if (area.GetValue(AreaCardSlotOf(slot).c_str(), cards) == 0) continue;
    CplString text;
    cards.GetValue(text);
    if (text.str().empty()) continue;
    // The new line goes in only between decks: "CARD 1" and "CARD 3A" give "CARD 1\nCARD 3A", with
    // none at either end.
    if (!deck.empty()) deck += '\n';
    deck += text.str();
  }
  return pl::decks::SetObjectCardsForSlot(file.c_str(), ObjectName(), deck.c_str(), set_cards.c_str());
}

int CplAreaConfigItemSet::SaveData(unsigned long count, CStrList& names, CStrList& values, CStrList& units,
                                   CStrList* entry_names) {
  if (IsValid() == 0) return 0;
  // A count the grid does not hold is refused before anything changes.
  pl::core::LinkedGrid grid(names, values, units);
  // A count equal to the grid's columns passes, and so does 0, which empties the set.
  if (count > grid.Columns()) return 0;
  // Deleting every entry comes first; the save is one change of the area's
  // object file, which a column that cannot be stored, or a kill, drops
  // whole rather than leaving the set half empty.
  pl::core::WholeChange change(FnWithPath());
  if (!change.ok()) return 0;
  // The deletions and additions open changes of their own inside the one above. Until that outer
  // one is kept, leaving this method undoes them as well.
  DeleteAllEntries();
  ProgressWindow progress("Saving data");
  int result = 0;
  for (unsigned long column = 0; column < count; ++column) {
    pl::core::LinkedGrid::Column cells;
    if (!grid.Get(column, cells)) continue;
    const std::string name = ColumnName(entry_names, column);
    progress.Item(column, count, name.c_str());
    // A repeated name ends up here, as the first column has already taken it; the return brings
    // back the deleted entries.
    if (AddEntry(name.c_str()) == 0) return 0;
    const std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(name.c_str()));
    if (!item || item->IsValid() == 0 || item->SlotObject() == nullptr) continue;
    result = item->SlotObject()->UnLoadAllSlots(cells.names, cells.values, cells.third, 0, 0);
    if (result == 0 || item->Commit() == 0) return 0;
  }
  // The set's deck is rebuilt before the change is kept, so entries and deck are stored together.
  Commit();
  return change.Keep().ok() ? result : 0;
}

int CplAreaConfigItemSet::GetData(unsigned long& count, CStrList& names, CStrList& values, CStrList& units,
                                  CStrList* /*unused*/) {
  names = CStrList();
  values = CStrList();
  units = CStrList();
  ProgressWindow progress("Retrieving data");
  CStrList entries;
  GetEntries(entries);
  // Each entry listed here becomes one column of the grid, although the loop calls it a row.
  const unsigned long rows = entries.GetLength();
  for (unsigned long row = 0; row < rows; ++row) {
    const char* name = entries.GetTextAt(row);
    progress.Item(row, rows, name);
    const std::unique_ptr<CplProjectConfigItem> item(InstantiateEntry(name));
    if (!item || item->IsValid() == 0 || item->SlotObject() == nullptr) continue;
    CStrList entry_names;
    CStrList entry_values;
    CStrList entry_units;
    // An entry that cannot be read is skipped but still counted, so the entries after it keep
    // their column numbers.
    if (item->SlotObject()->LoadAllSlots(entry_names, entry_values, entry_units, 0, 0) == 0) continue;
    CplGUILib::AddEntryToGUILists(static_cast<int>(row), entry_names, entry_values, entry_units, names, values, units);
  }
  count = rows;
  return 1;
}
