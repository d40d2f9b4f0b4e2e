// The table of installation-bulk classes: groups, bulk files, slots, card
// slots, bulk type numbers, entry classes and maximum numbers of entries.

#include "project/core/install_bulk_classes.h"

#include "project/core/bulk_slot_names.h"
#include "project/core/class_sets.h"

namespace {

using pl::bulks::kFileCardsSuffix;

// Answers questions about installation-bulk class ids from one constant table, so that a class's
// group, file, slot, type number and partner classes stay together in one row. The group tests go
// through InGroup and the getters through Find, and nothing is changed between calls, so they may
// come in any order. A getter returns 1 with its output set, or 0 when the id has no row or the
// row holds no such value. Multiple and set classes point at each other by id. The index flat-file
// classes and the classes kept in the project file have ranges of their own outside the table.
enum class Group { kSingle, kMultiple, kSet, kFlatSingle, kFlatMultiple, kFlatSet };

struct BulkClass {
  unsigned long id;
  Group group;
  int type;
  const char* file;
  const char* slot;
  // In this field and the two after it, 0 means that the row has no such value. The getters turn
  // that 0 into a failure, so 0 can never serve as a real class id or limit.
  unsigned long entry_class;  // multiple classes: the class of their entries
  unsigned long set_of;       // set classes: the multiple class they belong to
  int max_entries;            // multiple and set classes
};

// Shared by all multiple and set rows, so this slot name alone does not identify a class; the bulk
// file has to be taken with it.
constexpr const char* kEntries = "__$$__NB_ENTRIES_SLOTS_";

// A multiple row and its set row must agree in type, file, slot and maximum and name each other:
// 7135 and 7315 both carry 4, PROJNBP and 98. The flat rows repeat type numbers 1 to 11 of the
// other rows, so a type number does not identify a class either.
constexpr BulkClass kBulkClasses[] = {
    {7105, Group::kSingle, 1, "PROJNBG", "__$$__NB_ADJUSTMENT_", 0, 0, 0},
    {7115, Group::kMultiple, 2, "PROJNBM", kEntries, 7305, 0, 20},
    {7125, Group::kSingle, 3, "PROJNBG", "__$$__NB_PIPE_GENERAL_", 0, 0, 0},
    {7135, Group::kMultiple, 4, "PROJNBP", kEntries, 7315, 0, 98},
    {7145, Group::kMultiple, 5, "PROJNBD", kEntries, 7325, 0, 5},
    {7155, Group::kSingle, 6, "PROJNBG", "__$$__NB_CIVIL_", 0, 0, 0},
    {7165, Group::kSingle, 7, "PROJNBG", "__$$__NB_STEEL_", 0, 0, 0},
    {7175, Group::kMultiple, 8, "PROJNBI", kEntries, 7335, 0, 99},
    {7185, Group::kSingle, 9, "PROJNBG", "__$$__NB_ELECTRICAL_", 0, 0, 0},
    {7195, Group::kSingle, 10, "PROJNBG", "__$$__NB_INSULATION_", 0, 0, 0},
    {7205, Group::kSingle, 11, "PROJNBG", "__$$__NB_PAINT_", 0, 0, 0},
    {7225, Group::kMultiple, 12, "PROJNBL", kEntries, 7345, 0, 40},
    {7305, Group::kSet, 2, "PROJNBM", kEntries, 0, 7115, 20},
    {7315, Group::kSet, 4, "PROJNBP", kEntries, 0, 7135, 98},
    {7325, Group::kSet, 5, "PROJNBD", kEntries, 0, 7145, 5},
    {7335, Group::kSet, 8, "PROJNBI", kEntries, 0, 7175, 99},
    {7345, Group::kSet, 12, "PROJNBL", kEntries, 0, 7225, 40},
    {24001, Group::kFlatSingle, 1, "PROJNBG", "__$$__NB_ADJUSTMENT_", 0, 0, 0},
    {24002, Group::kFlatMultiple, 2, "PROJNBM", kEntries, 24020, 0, 20},
    {24003, Group::kFlatSingle, 3, "PROJNBG", "__$$__NB_PIPE_GENERAL_", 0, 0, 0},
    {24004, Group::kFlatMultiple, 4, "PROJNBP", kEntries, 24021, 0, 98},
    {24005, Group::kFlatMultiple, 5, "PROJNBD", kEntries, 24022, 0, 5},
    {24006, Group::kFlatSingle, 6, "PROJNBG", "__$$__NB_CIVIL_", 0, 0, 0},
    {24007, Group::kFlatSingle, 7, "PROJNBG", "__$$__NB_STEEL_", 0, 0, 0},
    {24008, Group::kFlatMultiple, 8, "PROJNBI", kEntries, 24023, 0, 99},
    {24009, Group::kFlatSingle, 9, "PROJNBG", "__$$__NB_ELECTRICAL_", 0, 0, 0},
    {24010, Group::kFlatSingle, 10, "PROJNBG", "__$$__NB_INSULATION_", 0, 0, 0},
    {24011, Group::kFlatSingle, 11, "PROJNBG", "__$$__NB_PAINT_", 0, 0, 0},
    {24020, Group::kFlatSet, 2, "PROJNBM", kEntries, 0, 24002, 20},
    {24021, Group::kFlatSet, 4, "PROJNBP", kEntries, 0, 24004, 98},
    {24022, Group::kFlatSet, 5, "PROJNBD", kEntries, 0, 24005, 5},
    {24023, Group::kFlatSet, 8, "PROJNBI", kEntries, 0, 24008, 99},
};

// The first match wins, so an id may have one row only. The pointer leads into the constant table
// and stays valid for the whole run.
const BulkClass* Find(unsigned long id) {
  for (const BulkClass& bulk : kBulkClasses) {
    if (bulk.id == id) return &bulk;
  }
  return nullptr;
}

int InGroup(unsigned long id, Group group) {
  const BulkClass* bulk = Find(id);
  return bulk != nullptr && bulk->group == group ? 1 : 0;
}

using pl::facade::ClassRange;

// None of these ids has a row in the table, so the getters below answer 0 for them.
constexpr ClassRange kIndexFlatFile[] = {{24028, 24030}};
constexpr ClassRange kIndexSetFlatFile[] = {{24031, 24033}};
// Classes kept in the project file itself (nozzles and the like).
constexpr ClassRange kInProjectFile[] = {7215, 7235};

}  // namespace

int pl::bulks::IsSingleInstallBulkClass(unsigned long id) { return InGroup(id, Group::kSingle); }
int pl::bulks::IsMultipleInstallBulkClass(unsigned long id) { return InGroup(id, Group::kMultiple); }
// Set classes are left out: 7115 passes, while 7305, the class of its entries, does not.
int pl::bulks::IsInstallBulkClass(unsigned long id) {
  return pl::bulks::IsSingleInstallBulkClass(id) || pl::bulks::IsMultipleInstallBulkClass(id) ? 1 : 0;
}
int pl::bulks::IsInstallBulkSetClass(unsigned long id) { return InGroup(id, Group::kSet); }
int pl::bulks::IsSingleInstallBulkFlatFileClass(unsigned long id) { return InGroup(id, Group::kFlatSingle); }
int pl::bulks::IsMultipleInstallBulkFlatFileClass(unsigned long id) { return InGroup(id, Group::kFlatMultiple); }
int pl::bulks::IsInstallBulkFlatFileClass(unsigned long id) {
  return pl::bulks::IsSingleInstallBulkFlatFileClass(id) || pl::bulks::IsMultipleInstallBulkFlatFileClass(id) ? 1 : 0;
}
int pl::bulks::IsInstallBulkSetFlatFileClass(unsigned long id) { return InGroup(id, Group::kFlatSet); }
int pl::bulks::IsIndexFlatFileClass(unsigned long id) { return pl::facade::TestSet(kIndexFlatFile, id); }
int pl::bulks::IsIndexSetFlatFileClass(unsigned long id) { return pl::facade::TestSet(kIndexSetFlatFile, id); }

// The output is emptied first, so a failure never leaves an earlier name in it. Project-file
// classes are answered before the search because they have no row: 7215 gives "proj" here but has
// no slot.
int pl::bulks::GetInstallBulkFile(unsigned long id, CplString& file) {
  file.Empty();
  if (pl::facade::InSet(kInProjectFile, id)) {
    file = "proj";
    return 1;
  }
  const BulkClass* bulk = Find(id);
  if (bulk == nullptr) return 0;
  file = bulk->file;
  return 1;
}

int pl::bulks::GetInstallBulkSlot(unsigned long id, CplString& slot) {
  slot.Empty();
  const BulkClass* bulk = Find(id);
  if (bulk == nullptr) return 0;
  slot = bulk->slot;
  return 1;
}

int pl::bulks::GetInstallBulkCardSlot(unsigned long id, CplString& slot) {
  slot.Empty();
  const BulkClass* bulk = Find(id);
  // Multiple and set classes are refused because their slot is the shared one. A single class such
  // as 7155 gives "__$$__NB_CIVIL_" followed by the card suffix.
  if (bulk == nullptr || (bulk->group != Group::kSingle && bulk->group != Group::kFlatSingle)) return 0;
  slot = bulk->slot;
  slot += kFileCardsSuffix;
  return 1;
}

// Unlike the other getters, this one leaves its output untouched on failure, so the caller must
// test the result before using `type`.
int pl::bulks::GetInstallBulkType(unsigned long id, int& type) {
  const BulkClass* bulk = Find(id);
  if (bulk == nullptr) return 0;
  type = bulk->type;
  return 1;
}

// Leads from a multiple class to its set class, 7115 to 7305; single and set classes fail with 0.
int pl::bulks::GetInstallBulkEntryClass(unsigned long id, unsigned long& entry) {
  entry = 0;
  const BulkClass* bulk = Find(id);
  if (bulk == nullptr || bulk->entry_class == 0) return 0;
  entry = bulk->entry_class;
  return 1;
}

// Leads the opposite way, from a set class to its multiple class: 7305 gives 7115.
int pl::bulks::GetInstallBulkSetEntryClass(unsigned long id, unsigned long& multiple) {
  multiple = 0;
  const BulkClass* bulk = Find(id);
  if (bulk == nullptr || bulk->set_of == 0) return 0;
  multiple = bulk->set_of;
  return 1;
}

// Either side of a pair gives the same limit, 99 for both 7175 and 7335. Single classes store 0
// and therefore fail.
int pl::bulks::GetInstallBulkMaxEntries(unsigned long id, int& count) {
  count = 0;
  const BulkClass* bulk = Find(id);
  if (bulk == nullptr || bulk->max_entries == 0) return 0;
  count = bulk->max_entries;
  return 1;
}
