// CplUCLLibrary: construction, the required pairs of an entry, one entry
// from the user interface, the listing and the escalation of costs.
#include "platform/objstore/loader.h"
#include "project/libraries/ucl_library.h"

#include <optional>
#include <string>

#include "project/libraries/internal/escalated_cost.h"
#include "project/libraries/internal/held_file.h"
#include "project/libraries/internal/library_target.h"
#include "project/libraries/internal/listed_columns.h"
#include "project/libraries/internal/ucl_values.h"
#include "project/libraries/library_upgrade.h"

namespace {


// An optional value of Insert_UCL_Data: its pair and its widest text.
struct OptionalPair {
  const char* name;
  int width;
};

bool BeginsWith(const char* text, const char* prefix, int count) {
  return CplLibrary::match_strings(text, prefix, count) != 0;
}

bool IsBlankText(const CplString& text) { return text.IsBlank() != 0; }

}  // namespace

// The steps keep this order: the file is placed, the library object is validated with the same
// create flag the base class got, and only then is the library brought to the current version.
CplUCLLibrary::CplUCLLibrary(unsigned long user_instance, const char* file, int is_ip, int create)
    : CplLibrary(user_instance, "UCL Library", 9000, create, 0) {
  Init();
  PlaceFile(file, is_ip, "UCLDir");
  Validate(create);
  pl::libraries::UpdateLibraryToCurVer(this);
}

CplUCLLibrary::~CplUCLLibrary() = default;

// Goes through the two lists in step, value i belonging to name i, and raises one flag for each
// required pair wherever it stands. The value 12 passes as a code of account; an empty description
// or a null value leaves its flag down.
int CplUCLLibrary::RequiredItemsPresent(CStrList* names, CStrList* values) {
  if (names == nullptr || values == nullptr) return 0;
  bool description = false;
  bool code_of_account = false;
  for (unsigned long i = 0; i < names->GetLength(); ++i) {
    const char* name = names->GetTextAt(i);
    const char* value = values->GetTextAt(i);
    if (BeginsWith(name, "CpItemDescription", 16) && value != nullptr && *value != '\0') description = true;
    if (BeginsWith(name, "CpCodeOfAccount", 15) && value != nullptr &&
        CplSlot(value, PL_SLOT_TYPE_ANY).IsNumber() != 0) {
      code_of_account = true;
    }
  }
  return description && code_of_account ? 1 : 0;
}

// The pairs go into the current entry only. The caller names and empties the slot first and writes
// it with unloadSlot afterwards, as Insert_UCL_Data and the import do.
int CplUCLLibrary::InsertTheRequiredItems(CplString* ref_id, CplString* description, CplString* code_of_account) {
  if (ref_id == nullptr || description == nullptr || code_of_account == nullptr) return 1;
  StorePair("Reference ID", *ref_id);
  StorePair("CpItemDescription", *description);
  StorePair("CpCodeOfAccount", *code_of_account);
  return 1;
}

int CplUCLLibrary::Insert_UCL_Data(CplString ref_id, CplString description, CplString code_of_account,
                                   CplString remarks1, CplString remarks2, CplString material,
                                   CplString material_cost, CplString labor_cost, CplString labor_hours,
                                   CplString unit, CplString date, CplString source) {
  // Upper case comes first because the checks below and the stored pair use this text: ab12 is
  // looked up, and kept, as AB12.
  ConvertToUpper(&ref_id);
  if (GoodStringValue(&ref_id, 1, 6) == 0 || CheckifRefIDisUnique(ref_id) == 0 ||
      VerifyValidityOfrefID(ref_id, kRefIdLimit) == 0 || GoodStringValue(&description, 1, 24) == 0 ||
      GoodStringValue(&code_of_account, 1, 3) == 0) {
    return 0;
  }
  const pl::libraries::HeldFile held(*this, true);
  // The identifier holds no pairs: its entry starts empty.
  SetSlotName(ref_id);
  emptySlot();
  InsertTheRequiredItems(&ref_id, &description, &code_of_account);
  // Each width is that of the field's columns in the import text, so both ways in hold values to
  // the same size: 60 for a remark, as in columns 113 to 172, and 5 for the material, as in 46 to
  // 50.
  const std::pair<OptionalPair, const CplString*> optional[] = {
      {{"CpRemarks1", 60}, &remarks1},          {{"CpRemarks2", 60}, &remarks2},
      {{"CpMaterial", 5}, &material},           {{"CpMaterialCostPerUnit", 7}, &material_cost},
      {{"CpLaborCostPerUnit", 7}, &labor_cost}, {{"CpLaborHoursPerUnit", 6}, &labor_hours},
      {{"CpUnitOfMeasure", 8}, &unit},          {{"Date", 8}, &date},
      {{"Source", 24}, &source},
  };
  for (const auto& [pair, value] : optional) {
    // A value too wide is dropped whole, not cut: the date 2026-01-01 has 10 characters against a
    // width of 8 and is not stored.
    if (value->IsEmpty() == 0 && value->GetLength() <= pair.width) StorePair(pair.name, *value);
  }
  CStrList names;
  CStrList values;
  // The pairs are read back from the slot, so the test below judges what was stored. A code of
  // account such as A1 fails it, and the slot is then emptied without being written.
  ReadPairs(names, values);
  if (RequiredItemsPresent(&names, &values) != 0) unloadSlot();
  EmptySlot();
  return 1;
}

// Gathers five values of each entry as a row and hands the rows over only after the last entry, so
// a return of 0 comes before HandOver. class_id is set even then.
int CplUCLLibrary::GetDatabaseEntries(int& class_id, CStrList* ids, CStrList* descriptions, CStrList* materials,
                                      CStrList* dates, CStrList* sources) {
  class_id = static_cast<int>(getClassID());
  const pl::libraries::HeldFile held(*this, false);
  CStrList slots;
  if (!held.open() || GetObjectSlots(slots) == 0) return 0;
  pl::libraries::ListedColumns<5> listed({ids, descriptions, materials, dates, sources});
  const auto shown = [](const CplString& text) { return std::string(IsBlankText(text) ? " " : text.Text()); };
  bool unreadable = false;
  // The import stores the date and the source as "Date" and "Source";
  // entries of older libraries may hold them under the longer names.
  const auto either = [this, &unreadable](const char* name, const char* older) {
    CplString text = PairText(name, &unreadable);
    return IsBlankText(text) ? PairText(older, &unreadable) : text;
  };
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* entry = slots.GetTextAt(i);
    if (!IsEntryName(entry)) continue;
    // Only a storage failure ends the listing here. After another failed load the pair reads still
    // run, and an entry that yields no identifier is passed over below.
    if (LoadEntry(entry) == 0 && pl::objstore::LastError() == pl::objstore::LoadError::kStorage) return 0;
    const CplString id = PairText("Reference ID", &unreadable);
    const CplString description = PairText("CpItemDescription", &unreadable);
    const CplString material = PairText("CpMaterial", &unreadable);
    const CplString date = either("Date", "CpUCLdataDate");
    const CplString source = either("Source", "CpUCLdataSource");
    EmptySlot();
    // A list that left out an entry it could not read would pass for whole.
    if (unreadable) return 0;
    // Skipped before the first Add, so an entry gives a value to all five columns or to none, and
    // the columns stay in step.
    if (id.IsEmpty() != 0 || IsBlankText(id)) continue;
    listed.Add(0, id.Text());
    listed.Add(1, shown(description));
    listed.Add(2, shown(material));
    listed.Add(3, shown(date));
    listed.Add(4, shown(source));
  }
  listed.HandOver();
  return 1;
}

// Runs each_entry twice under one held file: the first pass computes the new costs and writes
// nothing, the second computes them again and stores them. The date is set between the two, and
// Commit is reached only when all three steps succeeded.
int CplUCLLibrary::Escalate(CplString date, double material_percent, double labor_percent) {
  if (date.GetLength() > 10 || !pl::libraries::MayWriteLibrary(FnWithPath(), ObjectName())) return 0;
  pl::libraries::HeldFile held(*this, true);
  CStrList slots;
  if (!held.open() || GetObjectSlots(slots) == 0) return 0;
  const std::pair<const char*, double> costs[] = {{"CpMaterialCostPerUnit", material_percent},
                                                  {"CpLaborCostPerUnit", labor_percent}};
  // Every entry escalated, or only checked: a cost that would escalate to no
  // finite cost refuses the library before anything is written.
  const auto each_entry = [&](bool write) {
    for (unsigned long i = 0; i < slots.GetLength(); ++i) {
      const char* entry = slots.GetTextAt(i);
      if (!IsEntryName(entry)) continue;
      if (LoadEntry(entry) == 0) {
        if (pl::objstore::LastError() == pl::objstore::LoadError::kStorage) return false;
        continue;
      }
      bool escalated_all = true;
      for (const auto& [name, percent] : costs) {
        const std::optional<double> cost = pl::libraries::ReadValueNumber(*this, name);
        if (!cost) continue;
        const auto escalated = pl::libraries::EscalatedCost(*cost, percent);
        // With write false the test ends at the escalated value and SetValue is not called. A
        // false result leaves the loop at once and fails the whole pass.
        escalated_all = escalated && (!write || SetValue(name, *escalated, "", 0) != 0);
        if (!escalated_all) break;
      }
      const bool written = escalated_all && (!write || unloadSlot() != 0);
      EmptySlot();
      if (!written) return false;
    }
    return true;
  };
  if (!each_entry(false) || SetLibDate(date) == 0 || !each_entry(true)) return 0;
  return held.Commit();
}
