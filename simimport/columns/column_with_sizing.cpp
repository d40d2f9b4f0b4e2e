/*
 * Turns a column's tray and packing analysis into section objects in the process file, plus list
 * slots on the column that name them. ReadColumnAnalyzerData picks the source: the sections of
 * active options, or the legacy arrays when the column has no options at all. Both routes go
 * through templates that take the array, the names and a read method, so trays and packings share
 * one loop each. For a section, an analyzer object is opened in the column's file, lent the
 * section record, and told to write its slots.
 */
#include <strings.h>

#include <string>

#include "platform/lists/str_list.h"
#include "records/process/VcpColumn.h"
#include "records/process/VcpOptionTraySectionResultData.h"
#include "records/process/VcpPackSectionResultData.h"
#include "records/process/VcpTraySectionResultData.h"
#include "simimport/columns/column_objects.h"
#include "simimport/flowsheet/column_blocks.h"

namespace {

using pl::simimport::EntryCount;
using pl::simimport::columns::TextOf;

// The infixes carry their own separators, so a column name and a position can be joined on
// directly: "COL" and 3 give "COL - TRAY RATING - SECTION - 3".
constexpr const char* kTraySizingInfix = " - TRAY SIZING - SECTION - ";
constexpr const char* kTrayRatingInfix = " - TRAY RATING - SECTION - ";
constexpr const char* kPackSizingInfix = " - PACKING SIZING - SECTION - ";
constexpr const char* kPackRatingInfix = " - PACKING RATING - SECTION - ";

std::string SectionName(const std::string& column, const char* infix, int position) {
  return column + infix + std::to_string(position);
}

// Writes one section object from `section`, lent to it for the call.
template <typename Section>
void WriteSection(const CplSimulationOp& column, const std::string& name, Section& section,
                  void (CplSimColumnAnalyzerData::*read)()) {
  const std::string file = column.FnWithPath();
  CplSimColumnAnalyzerData object(column.UserInstance(), file.c_str(), name.c_str(), 1);
  // Declared after `object`, so the loan ends before the object is destroyed. `read` must suit the
  // type of `section`: the read methods cast the record and write nothing when the cast fails.
  BorrowRecord lent(object, section);
  (object.*read)();
}

void WriteList(CplSimulationOp& column, const char* slot, CStrList& names) {
  // An empty list leaves the slot unwritten, so a column without such sections does not gain an
  // empty slot.
  if (names.GetLength() != 0) column.SetValue(slot, names, 0);
}

// The sections of one option's array: kind text "Sizing" (any case) or any
// other for rating; a section without kind is left out.
template <typename Section>
void ReadOptionSections(CplSimulationOp& column, const std::string& column_name, VcpArray<VString, Section>& array,
                        VcpString& (Section::*kind)(), const char* sizing_infix, const char* rating_infix,
                        const char* sizing_slot, const char* rating_slot, void (CplSimColumnAnalyzerData::*read)()) {
  const int count = EntryCount(array.Length());
  CStrList sizing;
  CStrList rating;
  for (int i = 0; i < count; ++i) {
    Section section = array.ValueAtLocation(i);
    const std::optional<std::string> text = TextOf((section.*kind)());
    // Skipped without renumbering: names use the position in the array, so kinds "Sizing", none,
    // "Rating" give sizing section 1 and rating section 3.
    if (!text) continue;
    const bool is_sizing = strcasecmp(text->c_str(), "Sizing") == 0;
    // Sizing and rating share the one count, so neither list is sure to start at 1 or to run
    // without gaps.
    const std::string name = SectionName(column_name, is_sizing ? sizing_infix : rating_infix, i + 1);
    (is_sizing ? sizing : rating).Append(name.c_str());
    WriteSection(column, name, section, read);
  }
  WriteList(column, sizing_slot, sizing);
  WriteList(column, rating_slot, rating);
}

// One legacy array: every element with a record is a section of the array's
// kind, named by its position.
template <typename Section>
void ReadLegacySections(CplSimulationOp& column, const std::string& column_name, VcpArray<VcpNoId, Section>& array,
                        const char* infix, const char* slot, void (CplSimColumnAnalyzerData::*read)()) {
  const int count = EntryCount(array.Length());
  CStrList names;
  for (int i = 0; i < count; ++i) {
    Section section = array.ValueAtLocation(i);
    // Tests the record itself and not the kind text, which plays no part in the legacy arrays. The
    // position of a skipped element stays unused.
    if (section.Record() == nullptr) continue;
    const std::string name = SectionName(column_name, infix, i + 1);
    WriteSection(column, name, section, read);
    names.Append(name.c_str());
  }
  WriteList(column, slot, names);
}

// A name given by the caller wins, even an empty one. Only a null name falls back to the block's
// name, and a missing block name gives the empty text.
std::string LegacyColumnName(VcpColumn& column, const char* name) {
  return name != nullptr ? std::string(name) : TextOf(column.BlockName()).value_or("");
}

}  // namespace

void CplSimColumnWithSizing::ReadColumnAnalyzerData(const char* name) {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  const int count = EntryCount(column->AnalysisOptions().Length());
  // The legacy arrays are read only when there are no options. Options that are all inactive leave
  // the column without sections, and the legacy arrays stay unread.
  if (count == 0) {
    ReadLegacyColumnSizing(name);
    ReadLegacyColumnRating(name);
    return;
  }
  for (int i = 0; i < count; ++i) {
    VcpOptionTraySectionResultData option = column->AnalysisOptions().ValueAtLocation(i);
    const std::optional<std::string> active = TextOf(option.OptionActive());
    // The whole text must equal "True" in any case: "TRUE" passes, while "Truely" and a missing
    // flag do not.
    if (!active || strcasecmp(active->c_str(), "True") != 0) continue;
    ReadTraySections(option);
    ReadPackSections(option);
  }
}

void CplSimColumnWithSizing::ReadTraySections(VcpOptionTraySectionResultData& option) {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  // Options name their sections after the block; the name handed to ReadColumnAnalyzerData does
  // not reach this path.
  const std::string column_name = TextOf(column->BlockName()).value_or("");
  ReadOptionSections(*this, column_name, option.OptionTraySections(), &VcpTraySectionResultData::TraySectionKind,
                     kTraySizingInfix, kTrayRatingInfix, "TRAY SIZING SECTIONS", "TRAY RATING SECTIONS",
                     &CplSimColumnAnalyzerData::ReadTraySectionData);
}

void CplSimColumnWithSizing::ReadPackSections(VcpOptionTraySectionResultData& option) {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  const std::string column_name = TextOf(column->BlockName()).value_or("");
  ReadOptionSections(*this, column_name, option.OptionPackSections(), &VcpPackSectionResultData::PackSectionKind,
                     kPackSizingInfix, kPackRatingInfix, "PACKING SIZING SECTIONS", "PACKING RATING SECTIONS",
                     &CplSimColumnAnalyzerData::ReadPackSectionData);
}

// Each array is passed with the infix, slot and read method that fit it. These must stay matched,
// because the array alone decides the kind of its sections.
void CplSimColumnWithSizing::ReadLegacyColumnSizing(const char* name) {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  const std::string column_name = LegacyColumnName(*column, name);
  ReadLegacySections(*this, column_name, column->LegacyTraySizingSections(), kTraySizingInfix,
                     "TRAY SIZING SECTIONS", &CplSimColumnAnalyzerData::ReadTraySectionData);
  ReadLegacySections(*this, column_name, column->LegacyPackSizingSections(), kPackSizingInfix,
                     "PACKING SIZING SECTIONS", &CplSimColumnAnalyzerData::ReadPackSectionData);
}

// Uses the same rating slots and infixes as the option path, so the sections are found under the
// same slot names whichever path ran.
void CplSimColumnWithSizing::ReadLegacyColumnRating(const char* name) {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  const std::string column_name = LegacyColumnName(*column, name);
  ReadLegacySections(*this, column_name, column->LegacyTrayRatingSections(), kTrayRatingInfix,
                     "TRAY RATING SECTIONS", &CplSimColumnAnalyzerData::ReadTraySectionData);
  ReadLegacySections(*this, column_name, column->LegacyPackRatingSections(), kPackRatingInfix,
                     "PACKING RATING SECTIONS", &CplSimColumnAnalyzerData::ReadPackSectionData);
}

void CplSimColumnAnalyzerData::ReadTraySectionData() {
  auto* section = dynamic_cast<VcpTraySectionResultData*>(GetVcpRecord());
  if (section == nullptr) return;
  // Stage numbers are written without units, while the lengths below are given in "m".
  SetValue("START STAGE", static_cast<int>(section->TrayStartStage()), nullptr, 0);
  SetValue("END STAGE", static_cast<int>(section->TrayEndStage()), nullptr, 0);
  SetValue("TOWER DIAMETER", static_cast<double>(section->TrayTowerDiameter().value), "m", 0);
  SetValue("TRAY SPACING", static_cast<double>(section->TraySpacing()), "m", 0);
  // A missing internal type is written as empty text, so a tray section gets its slots either way,
  // unlike a packing section.
  SetValue("INTERNAL TYPE", TextOf(section->TrayInternalType()).value_or("").c_str(), 0);
}

void CplSimColumnAnalyzerData::ReadPackSectionData() {
  auto* section = dynamic_cast<VcpPackSectionResultData*>(GetVcpRecord());
  if (section == nullptr) return;
  const std::optional<std::string> type = TextOf(section->PackInternalType());
  // Comes before the first SetValue, so a packing section without internal type gets no slots at
  // all. Its object has already been made by then, and the callers list its name regardless.
  if (!type) return;
  SetValue("START STAGE", static_cast<int>(section->PackStartStage()), nullptr, 0);
  SetValue("END STAGE", static_cast<int>(section->PackEndStage()), nullptr, 0);
  SetValue("TOWER DIAMETER", static_cast<double>(section->PackTowerDiameter()), "m", 0);
  SetValue("HETP", static_cast<double>(section->PackHetp()), "m", 0);
  SetValue("TOWER HEIGHT", static_cast<double>(section->PackTowerHeight()), "m", 0);
  SetValue("INTERNAL TYPE", type->c_str(), 0);
}
