// CplEMLLibrary: the import of an equipment model library text file, line by
// line and record by record.
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"
#include "project/libraries/eml_library.h"
#include "project/libraries/internal/held_file.h"
#include "project/libraries/internal/import_text_file.h"
#include "project/libraries/internal/library_layout.h"
#include "project/libraries/internal/pair_values.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

using pl::libraries::kCostCurvePoints;
using pl::libraries::kImportLineSize;

// ProcessLine1 handles the first line and Import_LIB_file runs the other nine from kSteps. The
// field tables below hold one element for each line, so a change here must reach them too.
constexpr int kRecordLines = 10;

// The template of the library's class, or null.
CplTemplate* LibraryTemplate(CplLibrary& library) {
  CplTemplate* library_template = nullptr;
  if (CplTemplateList::GetATemplate(library.getClassID(), "EML Library", library.IsIP(), &library_template) == 0) {
    return nullptr;
  }
  return library_template != nullptr && library_template->IsValid() != 0 ? library_template : nullptr;
}

using NumberFields = std::vector<pl::libraries::NumberColumns>;

// The points of a cost-curve line, `width` columns each (StorePoints).
NumberFields PointFields(int width, const char* prefix) {
  // Columns count from 1 and include both ends: at width 8 the third point takes columns 17 to 24
  // and is named CpCostAtSizeValue3.
  NumberFields fields;
  for (int point = 0; point < kCostCurvePoints; ++point) {
    fields.push_back({point * width + 1, (point + 1) * width, prefix + std::to_string(point + 1)});
  }
  return fields;
}

// The fields that hold numbers on each line of a record, from its first:
// the four lines of cost-curve points and the cost adjustments of the
// alternative materials.
const std::array<NumberFields, kRecordLines>& RecordNumberFields() {
  static const std::array<NumberFields, kRecordLines> fields = {
      NumberFields{},
      NumberFields{},
      NumberFields{},
      NumberFields{},
      NumberFields{},
      PointFields(7, "CpSizeValue"),
      PointFields(8, "CpCostAtSizeValue"),
      PointFields(7, "CpSettingLaborAtSizeValue"),
      PointFields(7, "CpWeightAtSizeValue"),
      NumberFields{{6, 11, "CpCostAdjustmentForMaterialA"}, {17, 22, "CpCostAdjustmentForMaterialB"}},
  };
  return fields;
}

using RecordLineFields = std::vector<pl::libraries::FieldColumns>;

// The point names of the cost-curve lines, kept for the fields that name them.
const std::vector<std::string>& PointNames(const char* prefix) {
  // The field tables keep bare character pointers, so the strings need static lifetime. Elements
  // of a std::map do not move when others are added, and each list is filled only once, so
  // pointers handed out stay valid.
  static std::map<std::string, std::vector<std::string>> names;
  std::vector<std::string>& kept = names[prefix];
  if (kept.empty()) {
    for (int point = 0; point < kCostCurvePoints; ++point) kept.push_back(prefix + std::to_string(point + 1));
  }
  return kept;
}

RecordLineFields PointColumns(int width, const char* prefix) {
  RecordLineFields fields;
  const std::vector<std::string>& names = PointNames(prefix);
  for (int point = 0; point < kCostCurvePoints; ++point) {
    fields.push_back({point * width + 1, (point + 1) * width, names[static_cast<std::size_t>(point)].c_str()});
  }
  return fields;
}

// Every field of each line of a record, from its first, also those the
// writer puts there again and the import does not store (the description
// on line 4, the class and type on line 5): a value must keep to them.
const std::array<RecordLineFields, kRecordLines>& RecordFields() {
  static const std::array<RecordLineFields, kRecordLines> fields = {
      RecordLineFields{{1, 5, "START"},
             {7, 12, "Reference ID"},
             {17, 40, "CpItemDescription"},
             {43, 45, "CpEquipmentClass"},
             {50, 59, "CpEquipmentType"}},
      RecordLineFields{{1, 60, "CpRemarks1"}},
      RecordLineFields{{1, 60, "CpRemarks2"}},
      RecordLineFields{{9, 32, "CpItemDescription"},
             {34, 45, "CpPrimarySizingParameter"},
             {47, 58, "CpDescriptiveParameterA"},
             {61, 72, "CpDescriptiveParameterB"}},
      RecordLineFields{{1, 3, "CpEquipmentClass"},
             {4, 13, "CpEquipmentType"},
             {14, 18, "CpMaterial"},
             {19, 21, "CpCodeOfAccount"},
             {23, 30, "CpPrimarySizeUnitOfMeasure"},
             {31, 38, "CpUnitOfMeasureA"},
             {39, 46, "CpUnitOfMeasureB"},
             {47, 55, "CpSizingMethod"}},
      PointColumns(7, "CpSizeValue"),
      PointColumns(8, "CpCostAtSizeValue"),
      PointColumns(7, "CpSettingLaborAtSizeValue"),
      PointColumns(7, "CpWeightAtSizeValue"),
      RecordLineFields{{1, 5, "CpAlternateMaterialA"},
             {6, 11, "CpCostAdjustmentForMaterialA"},
             {12, 16, "CpAlternateMaterialB"},
             {17, 22, "CpCostAdjustmentForMaterialB"}},
  };
  return fields;
}

// The fields of the header line.
constexpr pl::libraries::FieldColumns kEmlHeaderFields[] = {
    {1, 6, "__Lib Id__"}, {15, 24, "__Lib Date__"}, {26, 28, "__Lib Cost Basis__"}};

}  // namespace

// Returns 0 at the end of the file or for unusable arguments, 1 for a whole line and 2 for a cut
// one. Callers must treat 2 as a line read, since the buffer then holds its beginning.
int CplEMLLibrary::ReadNextLine(std::FILE* stream, char* line, int size) {
  if (stream == nullptr || line == nullptr || size < 1) return 0;
  switch (pl::libraries::ReadImportLine(stream, line, size)) {
    case pl::util::LineRead::kEnd: return 0;
    case pl::util::LineRead::kWhole: return 1;
    case pl::util::LineRead::kCut: return 2;
  }
  return 0;
}

// Returns 0 and stores no pair when GetDataField refuses the columns. field is scratch space that
// the next call overwrites, so its text must be used before that.
int CplEMLLibrary::StoreField(char* field, const char* line, int size, int first, int last, const char* pair) {
  if (GetDataField(field, line, size, first, last) == 0) return 0;
  return StorePair(pair, field);
}

// Only the HEADER mark is required; the date and the cost basis are set when their columns can be
// read. The mark itself is handed to SetLibID, because the identifier is taken from the same
// columns 1 to 6.
int CplEMLLibrary::ProcessHeaderInfo(char* line, char* field, int size) {
  if (GetDataField(field, line, size, 1, 6) == 0 || match_strings(field, "HEADER", 6) == 0) return 0;
  SetLibID(field);
  if (GetDataField(field, line, size, 15, 24) != 0) SetLibDate(field);
  if (GetDataField(field, line, size, 26, 28) != 0) SetLibCostBasis(field);
  return 1;
}

// Returning 0 means that no record starts here, and Import_LIB_file tries the next line. The
// checks all come before emptySlot and the first StorePair, so a refused line stores nothing. A
// repeated or invalid identifier thus skips the later lines of its record too, unless one of them
// passes as a start itself.
int CplEMLLibrary::ProcessLine1(char* field, char* line, int size) {
  if (match_vs_blanks_and_eos(line, size - 1) == 0) return 0;
  if (GetDataField(field, line, size, 1, 5) == 0 || match_strings(field, "START", 5) == 0) return 0;
  if (GetDataField(field, line, size, 7, 12) == 0) return 0;
  CplString id(field);
  if (CheckifRefIDisUnique(id) == 0 || VerifyValidityOfrefID(id, kRefIdLimit) == 0) return 0;
  // The identifier is the current entry now, and holds no pairs.
  emptySlot();
  StorePair("Reference ID", id);
  StoreField(field, line, size, 17, 40, "CpItemDescription");
  StoreField(field, line, size, 43, 45, "CpEquipmentClass");
  StoreField(field, line, size, 50, 59, "CpEquipmentType");
  return 1;
}

int CplEMLLibrary::ProcessLine2(char* field, char* line, int size) {
  StoreField(field, line, size, 1, 60, "CpRemarks1");
  return 1;
}

int CplEMLLibrary::ProcessLine3(char* field, char* line, int size) {
  StoreField(field, line, size, 1, 60, "CpRemarks2");
  return 1;
}

int CplEMLLibrary::ProcessLine4(char* field, char* line, int size) {
  StoreField(field, line, size, 34, 45, "CpPrimarySizingParameter");
  StoreField(field, line, size, 47, 58, "CpDescriptiveParameterA");
  StoreField(field, line, size, 61, 72, "CpDescriptiveParameterB");
  return 1;
}

// Keeps a listed unit as its position in the template's list, so the third unit is stored as "2";
// UnitPositionToText turns it back once the record has passed its checks. Without a template or a
// place in the list the text itself is stored.
int CplEMLLibrary::StoreUnit(const char* pair, const char* unit) {
  if (CplTemplate* library_template = LibraryTemplate(*this)) {
    CStrList units;
    CStrList descriptions;
    if (library_template->GetSlotScrollLists(pair, units, descriptions) != 0) {
      const long position = units.GetIndex(unit);
      if (position >= 0) return StorePair(pair, std::to_string(position).c_str());
    }
  }
  return StorePair(pair, unit);
}

// A code of account outside the range becomes 100 and an unknown sizing method becomes LINEAR,
// each with a message, so the record can still be imported. Columns that GetDataField refuses
// store no pair, and RequiredItemsPresent then turns the record down if the pair is a required
// one.
int CplEMLLibrary::ProcessLine5(char* field, char* line, int size) {
  StoreField(field, line, size, 14, 18, "CpMaterial");
  if (GetDataField(field, line, size, 19, 21) != 0) {
    if (pl::libraries::IsCodeOfAccount(field)) {
      StorePair("CpCodeOfAccount", field);
    } else {
      m_printf("Code of Account is not within (100,299) range.\nIt is: %s\nSetting it to 100.\nIn .ProcessLine5.",
               field);
      StorePair("CpCodeOfAccount", "100");
    }
  }
  constexpr struct {
    int first;
    int last;
    const char* pair;
  } kUnits[] = {{23, 30, "CpPrimarySizeUnitOfMeasure"}, {31, 38, "CpUnitOfMeasureA"}, {39, 46, "CpUnitOfMeasureB"}};
  for (const auto& unit : kUnits) {
    if (GetDataField(field, line, size, unit.first, unit.last) != 0) StoreUnit(unit.pair, field);
  }
  if (GetDataField(field, line, size, 47, 55) != 0) {
    if (pl::libraries::IsSizingMethod(field)) {
      StorePair("CpSizingMethod", field);
    } else {
      m_printf("Sizing mode is not one of the correct choices.\nIt is: %s\nSetting it to LINEAR.\nIn .ProcessLine5.",
               field);
      StorePair("CpSizingMethod", "LINEAR");
    }
  }
  return 1;
}

// width must match the line's element in both field tables: 8 for costs, 7 for the others. At
// width 7 the third point is read from columns 15 to 21. A point that cannot be read gets no pair,
// and only the first two sizes and costs are required.
int CplEMLLibrary::StorePoints(char* field, const char* line, int size, int width, const char* prefix) {
  for (int point = 0; point < kCostCurvePoints; ++point) {
    const std::string pair = prefix + std::to_string(point + 1);
    StoreField(field, line, size, point * width + 1, (point + 1) * width, pair.c_str());
  }
  return 1;
}

int CplEMLLibrary::ProcessLine6(char* field, char* line, int size) {
  return StorePoints(field, line, size, 7, "CpSizeValue");
}

int CplEMLLibrary::ProcessLine7(char* field, char* line, int size) {
  return StorePoints(field, line, size, 8, "CpCostAtSizeValue");
}

int CplEMLLibrary::ProcessLine8(char* field, char* line, int size) {
  return StorePoints(field, line, size, 7, "CpSettingLaborAtSizeValue");
}

int CplEMLLibrary::ProcessLine9(char* field, char* line, int size) {
  return StorePoints(field, line, size, 7, "CpWeightAtSizeValue");
}

int CplEMLLibrary::ProcessLine10(char* field, char* line, int size) {
  StoreField(field, line, size, 1, 5, "CpAlternateMaterialA");
  StoreField(field, line, size, 6, 11, "CpCostAdjustmentForMaterialA");
  StoreField(field, line, size, 12, 16, "CpAlternateMaterialB");
  StoreField(field, line, size, 17, 22, "CpCostAdjustmentForMaterialB");
  return 1;
}

// Undoes StoreUnit: a stored "2" becomes the third unit of the list. Each early return leaves the
// pair as it is, so a unit kept as text stays text unless it reads as a number.
void CplEMLLibrary::UnitPositionToText(const char* pair) {
  CplTemplate* library_template = LibraryTemplate(*this);
  if (library_template == nullptr) return;
  CplSlot value;
  if (GetValue(pair, value) == 0) return;
  const auto position = pl::libraries::NumberOf(value);
  if (!position) return;
  CStrList units;
  CStrList descriptions;
  if (library_template->GetSlotScrollLists(pair, units, descriptions) == 0) return;
  // A position outside the list keeps what was read.
  if (*position < 0 || *position >= static_cast<double>(units.GetLength())) return;
  StorePair(pair, units.GetTextAt(static_cast<unsigned long>(*position)));
}

// Runs after the required pairs were found and just before WriteNewEntry, so that the entry is
// written with unit texts. Units A and B are converted only if their descriptive parameter is
// stored; otherwise the pair keeps what StoreUnit put there.
void CplEMLLibrary::ProcessRawImport() {
  if (LibraryTemplate(*this) == nullptr) return;
  UnitPositionToText("CpPrimarySizeUnitOfMeasure");
  CplSlot parameter;
  if (GetValue("CpDescriptiveParameterA", parameter) != 0) UnitPositionToText("CpUnitOfMeasureA");
  if (GetValue("CpDescriptiveParameterB", parameter) != 0) UnitPositionToText("CpUnitOfMeasureB");
}

// After the header it searches for a START line, runs the nine steps on the lines that follow, and
// writes the pairs as one entry if no line was faulty and the required pairs are there. A result
// of 1 means that the header was accepted, not that a record was stored.
int CplEMLLibrary::Import_LIB_file(char* path) {
  if (path == nullptr) return 0;
  const pl::fs::StdioFile file = pl::libraries::OpenImportText(path);
  char line[kImportLineSize];
  char field[kImportLineSize];
  int line_number = 0;
  int read = 0;
  const auto next_line = [&]() {
    read = ReadNextLine(file.get(), line, kImportLineSize);
    if (read == 0) return false;
    ++line_number;
    if (read == 2) {
      m_printf("Line %d is longer than %d characters: only its first %d are read.\nIn .Import_LIB_file.",
               line_number, kImportLineSize - 1, kImportLineSize - 1);
    }
    return true;
  };
  // A line whose text is not sound is said and its record refused.
  const auto sound = [&](std::span<const pl::libraries::NumberColumns> numbers) {
    const auto fault = pl::libraries::ImportLineFault(line, kImportLineSize, numbers);
    if (!fault) return true;
    m_printf("Line %d: %s; its record is not imported.\nIn .Import_LIB_file.", line_number, fault->c_str());
    return false;
  };
  // Nor is one with a value that begins before its field or stands between
  // two fields.
  const auto placed = [&](std::size_t record_line) {
    const auto fault = pl::libraries::StrayValueFault(line, kImportLineSize, RecordFields()[record_line]);
    if (!fault) return true;
    m_printf("Line %d: %s; its record is not imported.\nIn .Import_LIB_file.", line_number, fault->c_str());
    return false;
  };
  // A file that does not open reads as one blank line: no header.
  if (!next_line() || pl::libraries::ImportLineFault(line, kImportLineSize, {})) return 0;
  const pl::libraries::HeldFile held(*this, true);
  if (const auto fault = pl::libraries::StrayValueFault(line, kImportLineSize, kEmlHeaderFields)) {
    m_printf("Line 1: %s; the file is not imported.\nIn .Import_LIB_file.", fault->c_str());
    return 0;
  }
  if (ProcessHeaderInfo(line, field, kImportLineSize) == 0) return 0;

  bool at_end = false;
  while (!at_end) {
    bool found = false;
    while (!found) {
      if (!next_line()) break;
      found = sound({}) && ProcessLine1(field, line, kImportLineSize) != 0;
    }
    if (!found) break;
    // This check waits until the line is accepted as a record start, because only such a line has
    // these fields; on other lines it would bring up needless messages.
    bool whole = placed(0);
    using LineStep = int (CplEMLLibrary::*)(char*, char*, int);
    // kSteps[i] handles record line i + 2, which is element i + 1 of the field tables.
    constexpr LineStep kSteps[kRecordLines - 1] = {
        &CplEMLLibrary::ProcessLine2, &CplEMLLibrary::ProcessLine3, &CplEMLLibrary::ProcessLine4,
        &CplEMLLibrary::ProcessLine5, &CplEMLLibrary::ProcessLine6, &CplEMLLibrary::ProcessLine7,
        &CplEMLLibrary::ProcessLine8, &CplEMLLibrary::ProcessLine9, &CplEMLLibrary::ProcessLine10};
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
      if (!next_line()) {
        at_end = true;
        break;
      }
      // whole stands last so that sound still runs, and reports, on each line after an earlier one
      // has failed. The step below runs in either case, which keeps the lines in step with the
      // record.
      whole = sound(RecordNumberFields()[i + 1]) && placed(i + 1) && whole;
      (this->*kSteps[i])(field, line, kImportLineSize);
    }
    CStrList names;
    CStrList values;
    ReadPairs(names, values);
    if (whole && RequiredItemsPresent(&names, &values) != 0) {
      ProcessRawImport();
      WriteNewEntry();
    }
    // Done whether or not the entry was written, so that no pair of this record passes into the
    // next.
    EmptySlot();
  }
  return 1;
}
