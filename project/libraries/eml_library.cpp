// CplEMLLibrary: construction, the required pairs of an entry, entries from
// the user interface, the listing and the escalation of costs.
#include "platform/objstore/loader.h"
#include "project/libraries/eml_library.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ui/message_box.h"
#include "project/libraries/internal/escalated_cost.h"
#include "project/libraries/internal/held_file.h"
#include "project/libraries/internal/library_target.h"
#include "project/libraries/internal/listed_columns.h"
#include "project/libraries/internal/pair_values.h"
#include "project/libraries/library_upgrade.h"

namespace {

using pl::libraries::NumberOfText;

constexpr int kCostPoints = 9;
// Positions in the lists given to Insert_EML_Data, where position 0 is the reference identifier.
// Callers must keep to this order, since these two values are checked by position and not by name.
constexpr int kSizingMethodIndex = 8;
constexpr int kCodeOfAccountIndex = 7;

// The pairs every entry needs; a pair counts for the first that it passes.
enum class Required { kText, kNumber, kCodeOfAccount, kSizingMethod };
// A stored name matches when it begins with the compared characters, so a longer name matches too.
// With 11, CpSizingMethod is compared only as far as "CpSizingMet".
struct RequiredPair {
  const char* name;
  int compared;  // characters of the name compared; 0 for all of it
  Required test;
};
constexpr RequiredPair kRequiredPairs[] = {
    {"CpItemDescription", 0, Required::kText},
    {"CpEquipmentClass", 0, Required::kText},
    {"CpEquipmentType", 0, Required::kText},
    {"CpMaterial", 0, Required::kText},
    {"CpPrimarySizeUnitOfMeasure", 0, Required::kText},
    {"CpPrimarySizingParameter", 0, Required::kText},
    {"CpSizeValue1", 0, Required::kNumber},
    {"CpSizeValue2", 0, Required::kNumber},
    {"CpCostAtSizeValue1", 0, Required::kNumber},
    {"CpCostAtSizeValue2", 0, Required::kNumber},
    {"CpCodeOfAccount", 15, Required::kCodeOfAccount},
    {"CpSizingMethod", 11, Required::kSizingMethod},
};
constexpr std::size_t kRequiredCount = std::size(kRequiredPairs);

bool BeginsWithPrefix(const char* text, const char* prefix, int count) {
  const int length = count > 0 ? count : static_cast<int>(std::strlen(prefix));
  return CplLibrary::match_strings(text, prefix, length) != 0;
}

bool IsNullOrBlank(const char* text) { return text == nullptr || CplString(text).IsBlank() != 0; }

}  // namespace

CplEMLLibrary::CplEMLLibrary(unsigned long user_instance, const char* file, int is_ip, int create)
    : CplLibrary(user_instance, "EML Library", 9500, create, 0) {
  Init();
  PlaceFile(file, is_ip, "EMLDir");
  Validate(create);
  pl::libraries::UpdateLibraryToCurVer(this);
}

CplEMLLibrary::~CplEMLLibrary() = default;

// The two lists are parallel: the name at the index must begin with the given one and the value
// there must read as a number. Null lists or a negative index give 0.
int CplEMLLibrary::TestNumReqEntry(int index, CStrList* names, CStrList* values, CplString name) {
  if (names == nullptr || values == nullptr || index < 0) return 0;
  const auto at = static_cast<unsigned long>(index);
  return BeginsWithPrefix(names->GetTextAt(at), name, 0) && NumberOfText(values->GetTextAt(at)) ? 1 : 0;
}

// Only a null or empty value fails; a value of blanks passes, since just its first character is
// looked at.
int CplEMLLibrary::TestStringReqEntry(int index, CStrList* names, CStrList* values, CplString name) {
  if (names == nullptr || values == nullptr || index < 0) return 0;
  const auto at = static_cast<unsigned long>(index);
  const char* value = values->GetTextAt(at);
  return BeginsWithPrefix(names->GetTextAt(at), name, 0) && value != nullptr && *value != '\0' ? 1 : 0;
}

// Runs each stored pair past the required ones, marks what it satisfies, and returns 1 only when
// all are marked. The order of the pairs and any extra ones do not matter. values must be parallel
// to names.
int CplEMLLibrary::RequiredItemsPresent(CStrList* names, CStrList* values) {
  if (names == nullptr || values == nullptr) return 0;
  bool present[kRequiredCount] = {};
  for (unsigned long i = 0; i < names->GetLength(); ++i) {
    const int index = static_cast<int>(i);
    const char* name = names->GetTextAt(i);
    const char* value = values->GetTextAt(i);
    for (std::size_t r = 0; r < kRequiredCount; ++r) {
      const RequiredPair& pair = kRequiredPairs[r];
      // Every test needs the name first; most pairs are not required ones.
      if (!BeginsWithPrefix(name, pair.name, pair.compared)) continue;
      bool passes = false;
      switch (pair.test) {
        case Required::kText:
          passes = TestStringReqEntry(index, names, values, pair.name) != 0;
          break;
        case Required::kNumber:
          passes = TestNumReqEntry(index, names, values, pair.name) != 0;
          break;
        case Required::kCodeOfAccount:
          passes = pl::libraries::IsCodeOfAccount(value);
          break;
        case Required::kSizingMethod:
          passes = pl::libraries::IsSizingMethod(value);
          break;
      }
      // A matching name with a failing value does not end the search: the pair goes on to the
      // later requirements, and another pair may still satisfy this one.
      if (passes) {
        present[r] = true;
        break;
      }
    }
  }
  for (const bool found : present) {
    if (!found) return 0;
  }
  return 1;
}

// Item 0 is the identifier and each further item one pair with its own length limit. Returns 0
// only before anything is stored. A 1 says that the identifier was accepted, not that the entry
// was written, which needs all the required pairs.
int CplEMLLibrary::Insert_EML_Data(CStrList* names, CStrList* values, int* limits, int count) {
  if (names == nullptr || values == nullptr || limits == nullptr || count < 1) return 0;
  const char* given = values->GetTextAt(0);
  if (given == nullptr || *given == '\0' || static_cast<int>(std::strlen(given)) > limits[0] + 1) return 0;
  CplString id(given);
  ConvertToUpper(&id);
  if (CheckifRefIDisUnique(id) == 0 || VerifyValidityOfrefID(id, kRefIdLimit) == 0) return 0;

  const pl::libraries::HeldFile held(*this, true);
  // The identifier is the current entry now, and holds no pairs.
  emptySlot();
  for (int i = 1; i < count; ++i) {
    const char* name = names->GetTextAt(static_cast<unsigned long>(i));
    const char* value = values->GetTextAt(static_cast<unsigned long>(i));
    // An empty or overlong value is left out without ending the call; if its pair is a required
    // one, the entry is not written below. With a limit of 5, six characters pass and seven do
    // not.
    if (name == nullptr || *name == '\0' || value == nullptr || *value == '\0' ||
        static_cast<int>(std::strlen(value)) > limits[i] + 1) {
      continue;
    }
    if (i == kSizingMethodIndex && !pl::libraries::IsSizingMethod(value)) {
      m_printf("Sizing mode is not se to one of the correct choices.\nIt is: %s\nSetting it to LINEAR.\n"
               "In .Insert_EML_Data.",
               value);
      // Only the local pointer changes, so the caller's list keeps the value it gave.
      value = "LINEAR";
    } else if (i == kCodeOfAccountIndex && !pl::libraries::IsCodeOfAccount(value)) {
      m_printf("Code of Account is not within (100, 299) range.\nIt is: %s\nSetting it to 100.\n"
               "In .Insert_EML_Data.",
               value);
      value = "100";
    }
    StorePair(name, value);
  }
  CStrList stored_names;
  CStrList stored_values;
  ReadPairs(stored_names, stored_values);
  // The pairs are read back from the entry, so the check sees the replaced values and not the ones
  // given.
  if (RequiredItemsPresent(&stored_names, &stored_values) != 0) WriteNewEntry();
  EmptySlot();
  return 1;
}

// Rows are gathered in listed and handed over only after the whole loop, so each failure returns
// before HandOver. class_id is set in any case.
int CplEMLLibrary::GetDatabaseEntries(int& class_id, CStrList* ids, CStrList* descriptions, CStrList* classes,
                                      CStrList* types, CStrList* /*unused*/) {
  class_id = static_cast<int>(getClassID());
  const pl::libraries::HeldFile held(*this, false);
  CStrList slots;
  if (!held.open() || GetObjectSlots(slots) == 0) return 0;
  pl::libraries::ListedColumns<4> listed({ids, descriptions, classes, types});
  const auto shown = [](const CplString& text) { return std::string(text.IsBlank() != 0 ? "  " : text.Text()); };
  bool unreadable = false;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* entry = slots.GetTextAt(i);
    if (!IsEntryName(entry)) continue;
    SelectEntry(entry);
    const CplString id = PairText("Reference ID", &unreadable);
    const CplString description = PairText("CpItemDescription", &unreadable);
    const CplString equipment_class = PairText("CpEquipmentClass", &unreadable);
    const CplString type = PairText("CpEquipmentType", &unreadable);
    EmptySlot();
    // A list that left out an entry it could not read would pass for whole.
    if (unreadable) return 0;
    // An entry without an identifier gets no row. In the other columns a blank is shown as two
    // spaces, so each row still fills all four.
    if (IsNullOrBlank(id)) continue;
    listed.Add(0, id.Text());
    listed.Add(1, shown(description));
    listed.Add(2, shown(equipment_class));
    listed.Add(3, shown(type));
  }
  listed.HandOver();
  return 1;
}

// Makes two passes over the same entries: the first works out each new cost without writing, the
// second stores them. The library date is set between the passes and Commit comes last. The second
// percentage is not used.
int CplEMLLibrary::Escalate(CplString date, double percent, double /*second_percent*/) {
  // Ten characters is also the width of the date field that ProcessHeaderInfo reads, columns 15 to
  // 24.
  if (date.GetLength() > 10 || !pl::libraries::MayWriteLibrary(FnWithPath(), ObjectName())) return 0;
  pl::libraries::HeldFile held(*this, true);
  CStrList slots;
  if (!held.open() || GetObjectSlots(slots) == 0) return 0;
  // Every cost point escalated, or only checked: a cost that would escalate
  // to no finite cost refuses the library before anything is written.
  const auto each_point = [&](bool write) {
    for (unsigned long i = 0; i < slots.GetLength(); ++i) {
      const char* entry = slots.GetTextAt(i);
      if (!IsEntryName(entry)) continue;
      SelectEntry(entry);
      for (int point = 1; point <= kCostPoints; ++point) {
        const std::string name = "CpCostAtSizeValue" + std::to_string(point);
        CplSlot value;
        if (GetValue(name.c_str(), value) == 0) {
          // A missing point is skipped, but a storage failure also makes GetValue return 0.
          // LastError tells them apart, so that a cost that could not be read does not silently
          // stay unescalated.
          if (pl::objstore::LastError() == pl::objstore::LoadError::kStorage) return false;
          continue;
        }
        const auto cost = pl::libraries::NumberOf(value);
        if (!cost) continue;
        const auto escalated = pl::libraries::EscalatedCost(*cost, percent);
        if (!escalated || (write && SetValue(name.c_str(), *escalated, "", 0) == 0)) return false;
      }
    }
    return true;
  };
  // The order matters: the chain stops at the first failure, so a failed check leaves both the
  // date and the costs as they were.
  if (!each_point(false) || SetLibDate(date) == 0 || !each_point(true)) return 0;
  return held.Commit();
}
