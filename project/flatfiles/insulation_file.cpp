// Hot and cold insulation schedule tables (classes 22021, 22023): a header
// line naming the table and one data line a row. The rows' temperatures
// carry the unit the units line selects from the load on; when the file is
// written they are converted into the units line's unit.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/slot.h"
#include "platform/fs/path_text.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/ui/text_output.h"
#include "project/config/config_in_memory.h"
#include "project/core/slot_text.h"
#include "project/decks/card_parser_array_list.h"
#include "project/decks/card_processors.h"
#include "project/decks/flat_card_placement.h"
#include "project/decks/flat_file_lines.h"
#include "project/decks/number_field_watch.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/card_kind.h"
#include "project/flatfiles/internal/insulation_lines.h"
#include "project/templates/cpl_template.h"

namespace {

namespace insulation = pl::flatfiles::insulation;

constexpr const char* kIdentifierSlot = "CpTableIdentifier";
constexpr const char* kNameSlot = "CpTableName";
constexpr const char* kTemperatureUnitSlot = "GpExLibTemperatureUnits";
// The units line's temperature text is read up to this length.
constexpr std::size_t kMaxUnitsText = 29;

using pl::core::SlotTextOrEmpty;


std::vector<std::string> TemperatureSlotsOf(CplValueObject& row) {
  CStrList names;
  row.GetSlots(names, 0, 0);
  std::vector<std::string> temperatures;
  for (const std::string& name : names.Texts()) {
    if (insulation::IsTemperatureSlot(name)) temperatures.push_back(name);
  }
  return temperatures;
}

// The table's temperature unit: that of the units line's letter, else the
// template's unit of the first temperature.
std::string TableTemperatureUnit(CplValueObject* units, CplTemplate& table_template) {
  if (units != nullptr && units->IsValid() != 0) {
    if (auto unit = insulation::UnitOfLetter(SlotTextOrEmpty(*units, kTemperatureUnitSlot))) return *unit;
  }
  CplString unit;
  table_template.GetSlotUnits(insulation::kFirstTemperatureSlot, unit);
  return unit.str();
}

// Tags every temperature of a row just read with the table's unit; the
// numbers stay as read.
void TagTemperatures(CplValueObject& row, const std::string& unit) {
  for (const std::string& slot : TemperatureSlotsOf(row)) {
    CplSlot value;
    if (row.GetValue(slot.c_str(), value) == 0) continue;
    if (const auto number = NumberIn(value)) row.SetValue(slot.c_str(), *number, unit.c_str(), 0);
  }
}

// Converts every temperature of a row into `target`. A temperature that
// cannot be converted (a unit the units library does not know) keeps its
// number and unit; their count.
int ConvertTemperatures(CplValueObject& row, const std::string& target) {
  int kept = 0;
  for (const std::string& slot : TemperatureSlotsOf(row)) {
    CplSlot stored;
    if (row.GetValue(slot.c_str(), stored) == 0) continue;
    const auto number = NumberIn(stored);
    if (!number) continue;
    CplSlot converted(0.0, target.c_str());
    if (converted.ConvertValue(*number, stored.Units()) == 0) {
      ++kept;
      continue;
    }
    row.SetValue(slot.c_str(), converted, 0);
  }
  return kept;
}

// Brings the table's temperatures into the unit of the units line's text
// (when it has one); the set's own unit slot is left as it is, as the
// temperatures say their unit themselves.
void ConvertTableTemperatures(CplProjectConfigItemSetInMemory& set, CplValueObject* units, const std::string& file) {
  if (units == nullptr) return;
  const std::string letter = SlotTextOrEmpty(*units, kTemperatureUnitSlot).substr(0, kMaxUnitsText);
  if (pl::flatfiles::IsBlankLine(letter) || letter == SlotTextOrEmpty(set, kTemperatureUnitSlot)) return;
  const std::string target = insulation::TargetUnitOf(letter);
  int kept = 0;
  CStrList entries;
  set.GetEntries(entries);
  for (const std::string& entry : entries.Texts()) {
    const std::unique_ptr<CplProjectConfigItemInMemory> row(set.InstantiateEntry(entry.c_str()));
    if (row == nullptr || row->IsValid() == 0) continue;
    kept += ConvertTemperatures(*row, target);
    row->Commit();
  }
  set.Commit();
  if (kept > 0) {
    pl::ui::WriteText("Flat file " + file + ": " + std::to_string(kept) + " temperature(s) cannot be converted into \"" +
                      target + "\" and keep their values and units.\n");
  }
}

}  // namespace

int CplFlatFile::LoadInsulSpecs() {
  std::vector<std::string> comments;
  std::vector<std::string> units;
  std::vector<std::string> table;
  if (const auto text = ReadAll()) {
    for (const std::string& line : pl::flatfiles::SplitLines(*text)) {
      if (pl::flatfiles::IsBlankLine(line)) continue;
      if (pl::flatfiles::IsCommentLine(line)) {
        comments.push_back(line);
      } else if (pl::flatfiles::IsUnitsLine(line)) {
        units.push_back(line);
      } else if (pl::flatfiles::IsBarLine(line)) {
        table.push_back(line);
      }
    }
  }
  CStrList units_lines = pl::flatfiles::ToList(units);
  LoadUOM(units_lines);

  const std::string file = FnWithPath();
  auto set = std::make_shared<CplProjectConfigItemSetInMemory>(pl::flatfiles::SetClassOf(ClassId()), file.c_str(),
                                                               nullptr, ProjectName(), ScenarioName());
  if (set->IsValid() == 0) return 0;
  const bool opened = set->OpenFile() != 0;
  if (!opened) {
    // The table is no object file: the set lives in memory alone.
    set->SetFn(nullptr);
    set->SetPath(nullptr);
  }
  const pl::flatfiles::BoundTemplate bound(*set);
  if (bound.Get() == nullptr) return 0;
  const std::string unit = TableTemperatureUnit(m_uom.get(), *bound.Get());
  CplCardParserArray* layout = nullptr;
  if (CplCardParserArrayList::GetACardParserArray(bound.Get(), &layout) == 0 || layout == nullptr) return 0;

  const std::vector<pl::decks::CardValueField> fields = pl::decks::FlatCardFields(*layout);
  insulation::TableHeader header;
  for (std::size_t j = 0; j < table.size(); ++j) {
    if (auto named = insulation::HeaderOf(table[j])) {
      if (auto fault = insulation::HeaderFault(table[j])) pl::decks::NoteCardFault(table[j], std::move(*fault));
      header = std::move(*named);
      continue;
    }
    const std::string name = "Item " + std::to_string(j + 1);
    const std::unique_ptr<CplProjectConfigItemInMemory> row(set->QuickEntry(name.c_str()));
    if (row == nullptr || row->IsValid() == 0) continue;
    CStrList line;
    line.Append(table[j].c_str());
    ProcessFlatFileCard(layout, &line, row.get());
    pl::decks::NoteMisplacedValues(line, fields);
    TagTemperatures(*row, unit);
    row->Commit();
  }
  set->SetValue(kIdentifierSlot, header.identifier.c_str(), 0);
  set->SetValue(kNameSlot, header.name.c_str(), 0);
  set->SetValue(kTemperatureUnitSlot, unit.c_str(), 0);
  if (opened) set->CloseFile(0, 0);
  m_specs = std::move(set);
  if (!comments.empty()) {
    CStrList comment_lines = pl::flatfiles::ToList(comments);
    LoadRemarks(comment_lines);
  }
  return 1;
}

int CplFlatFile::UnLoadInsulSpecs() {
  if (m_specs == nullptr) return 0;
  CplProjectConfigItemSetInMemory& set = *m_specs;
  pl::flatfiles::FlatFileText out;
  unsigned long version = 0;
  if (HasVersion() != 0 && GetVersion(version) != 0) out.Add(pl::flatfiles::VersionLine(version));
  CStrList remark_lines;
  UnLoadRemarks(remark_lines);
  if (const std::string joined = remark_lines.GetTextList('\n'); !pl::flatfiles::IsBlankLine(joined)) out.Add(joined);
  CplString units_cards;
  if (m_uom != nullptr && m_uom->GetCards(units_cards) != 0) out.Add(units_cards.str());

  std::string name;
  if (ProjectName() != nullptr) {
    name = SlotTextOrEmpty(set, kNameSlot).substr(0, insulation::kMaxTableName);
  } else {
    name = insulation::TableNameOfFile(pl::fs::FileName(FnWithPath()));
    set.SetValue(kNameSlot, name.c_str(), 0);
  }
  const std::string identifier = SlotTextOrEmpty(set, kIdentifierSlot).substr(0, 1);
  out.Add("|" + identifier + "|" + name);

  ConvertTableTemperatures(set, m_uom.get(), FnWithPath());
  CplString cards;
  if (set.GetCards(cards) != 0) {
    for (const std::string& card : pl::flatfiles::SplitLines(cards.str())) out.Add(card);
  }
  return out.Write(FnWithPath());
}
