// CplUCLLibrary: the import of a unit cost library text file, one entry a
// line.
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/ui/message_box.h"
#include "project/libraries/internal/held_file.h"
#include "project/libraries/internal/import_text_file.h"
#include "project/libraries/internal/library_layout.h"
#include "project/libraries/ucl_library.h"

namespace {

using pl::libraries::kImportLineSize;

// The entries written between two commits of a large import: the file's
// uncommitted pages are held in memory (about 1 KiB an entry), so a
// million entries in one transaction would hold near a gigabyte.
constexpr int kEntriesPerCommit = 20000;

// The optional fields of an entry line, in the order they are stored.
constexpr pl::libraries::FieldColumns kOptionalFields[] = {
    {113, 172, "CpRemarks1"},          {173, 232, "CpRemarks2"},         {46, 50, "CpMaterial"},
    {16, 22, "CpMaterialCostPerUnit"}, {23, 29, "CpLaborCostPerUnit"},   {31, 36, "CpLaborHoursPerUnit"},
    {38, 45, "CpUnitOfMeasure"},       {81, 88, "Date"},                  {89, 112, "Source"},
};

// Every field of an entry line.
constexpr pl::libraries::FieldColumns kEntryFields[] = {
    {5, 10, "Reference ID"},           {12, 14, "CpCodeOfAccount"},       {16, 22, "CpMaterialCostPerUnit"},
    {23, 29, "CpLaborCostPerUnit"},    {31, 36, "CpLaborHoursPerUnit"},   {38, 45, "CpUnitOfMeasure"},
    {46, 50, "CpMaterial"},            {57, 80, "CpItemDescription"},     {81, 88, "Date"},
    {89, 112, "Source"},               {113, 172, "CpRemarks1"},          {173, 232, "CpRemarks2"},
};

// The fields of the header line.
constexpr pl::libraries::FieldColumns kUclHeaderFields[] = {
    {11, 17, "__Lib Id__"}, {19, 28, "__Lib Date__"}, {30, 32, "__Lib Cost Basis__"}};

// The fields of an entry line that hold numbers.
const pl::libraries::NumberColumns kNumberFields[] = {
    {16, 22, "CpMaterialCostPerUnit"}, {23, 29, "CpLaborCostPerUnit"}, {31, 36, "CpLaborHoursPerUnit"}};

}  // namespace

int CplUCLLibrary::InsertAllOtherItems(char* field, char* line, int size) {
  if (field == nullptr || line == nullptr) return 1;
  for (const pl::libraries::FieldColumns& optional : kOptionalFields) {
    if (GetDataField(field, line, size, optional.first, optional.last) != 0) StorePair(optional.pair, field);
  }
  return 1;
}

int CplUCLLibrary::Import_LIB_file(char* path) {
  pl::libraries::ImportSummary summary;
  return Import_LIB_file(path, summary);
}

int CplUCLLibrary::Import_LIB_file(char* path, pl::libraries::ImportSummary& summary) {
  summary = {};
  if (path == nullptr) return 0;
  const pl::fs::StdioFile file = pl::libraries::OpenImportText(path);
  char line[kImportLineSize];
  char field[kImportLineSize];
  int line_number = 0;
  const auto next_line = [&]() {
    const pl::util::LineRead read = pl::libraries::ReadImportLine(file.get(), line, kImportLineSize);
    if (read == pl::util::LineRead::kEnd) return false;
    ++line_number;
    if (read == pl::util::LineRead::kCut) {
      m_printf("Line %d is longer than %d characters: only its first %d are read.\nIn .Import_LIB_file.",
               line_number, kImportLineSize - 1, kImportLineSize - 1);
    }
    return true;
  };
  // A file that does not open reads as one blank line: no header.
  next_line();
  if (pl::libraries::ImportLineFault(line, kImportLineSize, {})) return 0;
  if (const auto fault = pl::libraries::FieldPlacementFault(line, kImportLineSize, kUclHeaderFields)) {
    m_printf("Line 1: %s; the file is not imported.\nIn .Import_LIB_file.", fault->c_str());
    return 0;
  }
  const pl::libraries::HeldFile held(*this, true);

  if (GetDataField(field, line, kImportLineSize, 11, 17) == 0) return 0;
  if (match_strings(field, "LIBRARY", 7) == 0) return 0;
  SetLibID(field);
  const bool dated = GetDataField(field, line, kImportLineSize, 19, 28) != 0;
  if (dated) SetLibDate(field);
  const bool based = GetDataField(field, line, kImportLineSize, 30, 32) != 0;
  if (based) SetLibCostBasis(field);
  if (!dated || !based) return 0;
  summary.header_valid = true;

  while (next_line()) {
    auto fault = pl::libraries::ImportLineFault(line, kImportLineSize, kNumberFields);
    if (!fault) fault = pl::libraries::FieldPlacementFault(line, kImportLineSize, kEntryFields);
    if (fault) {
      m_printf("Line %d: %s; it is not imported.\nIn .Import_LIB_file.", line_number, fault->c_str());
      ++summary.refused;
      continue;
    }
    if (GetDataField(field, line, kImportLineSize, 5, 10) == 0) {
      ++summary.refused;
      continue;
    }
    CplString ref_id(field);
    if (CheckifRefIDisUnique(ref_id) == 0) {
      ++summary.duplicates;
      continue;
    }
    char description[kImportLineSize];
    if (VerifyValidityOfrefID(ref_id, kRefIdLimit) == 0 || GetDataField(field, line, kImportLineSize, 12, 14) == 0 ||
        GetDataField(description, line, kImportLineSize, 57, 80) == 0) {
      ++summary.refused;
      continue;
    }
    CplString code_of_account(field);
    CplString item_description(description);
    // The identifier holds no pairs: its entry starts empty.
    SetSlotName(ref_id);
    emptySlot();
    InsertTheRequiredItems(&ref_id, &item_description, &code_of_account);
    InsertAllOtherItems(field, line, kImportLineSize);
    // Written into the held file, committed every kEntriesPerCommit entries
    // and at the end.
    unloadSlot();
    EmptySlot();
    ++summary.taken;
    // Nothing is held here: the commit writes what the entries put into the
    // file, and lets the store's cache go.
    if (summary.taken % kEntriesPerCommit == 0) Commit();
  }
  return summary.taken > 0 ? 1 : 0;
}
