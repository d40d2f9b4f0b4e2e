// The entry set of an external-streams file, built from a project's
// streams: one entry per stream that opens, numbered by its position in the
// caller's list, holding its line name and the process conditions it has.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/card_kind.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_info_node.h"
#include "project/objecttree/stream.h"
#include "project/templates/cpl_template.h"
#include "project/templates/cpl_template_list.h"

namespace {

constexpr unsigned long kStreamsSetClass = 23002;
constexpr const char* kStreamNameSlot = "ExStreamName";

// A stream property and the entry slot it fills. A property `as_read` keeps
// the stream's own unit; the others take the template's display unit.
struct StreamProperty {
  const char* property;
  const char* slot;
  bool as_read;
};

constexpr std::array<StreamProperty, 12> kStreamProperties = {{
    {"TEMPERATURE", "ExStreamTemperature", false},
    {"PRESSURE", "ExStreamPressure", false},
    {"MOLECULAR WEIGHT", "ExStreamMolecularWeight", true},
    {"TOTAL MASS FLOW", "ExStreamTotalMassFlow", false},
    {"LIQUID MASS FLOW", "ExStreamLiquidMassFlow", false},
    {"LIQUID MASS DENSITY", "ExStreamLiquidMassDensity", false},
    {"LIQUID VISCOSITY", "ExStreamLiquidViscosity", false},
    {"VAPOR MASS FLOW", "ExStreamVaporMassFlow", false},
    {"VAPOR MASS DENSITY", "ExStreamVaporMassDensity", false},
    {"VAPOR VISCOSITY", "ExStreamVaporViscosity", false},
    {"SOLID MASS FLOW", "ExStreamSolidMassFlow", false},
    {"SOLID MASS DENSITY", "ExStreamSolidMassDensity", false},
}};

// The display unit of each entry slot that converts, as the set's template
// gives it; none for a slot without one.
using TemplateUnits = std::array<std::optional<std::string>, kStreamProperties.size()>;

TemplateUnits UnitsOf(CplTemplate& streams_template) {
  TemplateUnits units;
  for (std::size_t i = 0; i < kStreamProperties.size(); ++i) {
    if (kStreamProperties[i].as_read) continue;
    CplString unit;
    if (streams_template.GetSlotUnits(kStreamProperties[i].slot, unit) != 0 && unit.IsBlank() == 0) {
      units[i] = unit.str();
    }
  }
  return units;
}

// A value in the template's unit when it converts into it; otherwise (no
// template unit, no number, or units the library cannot convert) as read,
// so that no reading is lost or stored under a unit it is not in.
void StoreProperty(CplProjectConfigItemInMemory& entry, const char* slot, CplSlot& value,
                   const std::optional<std::string>& unit) {
  double converted = 0;
  if (unit && value.GetValueInUnits(unit->c_str(), converted) != 0) {
    entry.SetValue(slot, converted, unit->c_str(), 0);
    return;
  }
  entry.SetValue(slot, value, 0);
}

// Fills one entry from its stream; the entry's commit answer.
int FillEntry(CplProjectConfigItemInMemory& entry, CplStream& stream, const TemplateUnits& units) {
  char line_name[512] = {};
  stream.GetLineName(line_name);
  entry.SetValue(kStreamNameSlot, line_name, 0);
  for (std::size_t i = 0; i < kStreamProperties.size(); ++i) {
    CplSlot value;
    value.Clear();
    if (stream.GetValueWithInheritance(kStreamProperties[i].property, value, nullptr) == 0) continue;
    StoreProperty(entry, kStreamProperties[i].slot, value, units[i]);
  }
  return entry.Commit();
}

}  // namespace

int CplFlatFile::LoadStreamFromData(CplProject* project, TList<CplObjectInfoNode>* streams) {
  m_pendingEntries.reset();
  m_specs.reset();
  auto set = std::make_shared<CplProjectConfigItemSetInMemory>(kStreamsSetClass, FnWithPath().c_str(), nullptr,
                                                               ProjectName(), ScenarioName());
  if (set->IsValid() == 0) return 0;
  // The set lives in memory; its file is held open only when there is one.
  const bool opened = set->OpenFile() != 0;
  if (!opened) {
    set->SetFn(nullptr);
    set->SetPath(nullptr);
  }
  CplTemplate* streams_template = nullptr;
  if (CplTemplateList::GetATemplate(set.get(), &streams_template) == 0 || streams_template == nullptr ||
      streams_template->IsValid() == 0) {
    return 0;
  }
  const TemplateUnits units = UnitsOf(*streams_template);
  m_specs = set;

  // Into a set that starts empty, each new name goes under the next number
  // at the end of the list, where adding it by name puts it, without a
  // search of the whole list for every stream.
  CStrList held;
  const CplStrListPair* listed = set->Entries();
  const bool starts_empty =
      (listed == nullptr || listed->GetLength() == 0) && (set->GetEntries(held) == 0 || held.GetLength() == 0);
  unsigned long added = 0;
  int answer = 0;
  const long count = project != nullptr && streams != nullptr ? static_cast<long>(streams->GetLength()) : 0;
  for (int i = 0; i < count; ++i) {
    CplObjectInfoNode node;
    if (streams->GetItemAt(i, node) == 0) continue;
    const std::unique_ptr<CplStream> stream(node.InstantiateStream(*project, 0));
    if (!stream || stream->IsValid() == 0) continue;
    const std::string name = "Item " + std::to_string(i + 1);
    std::unique_ptr<CplProjectConfigItemInMemory> entry;
    if (!starts_empty) {
      set->AddEntry(name.c_str());
      entry.reset(set->InstantiateEntry(name.c_str()));
    } else if (added < CplProjectConfigItemSetInMemory::kMaxEntries) {
      entry.reset(set->QuickEntry(name.c_str()));
      ++added;
    }
    if (!entry || entry->IsValid() == 0) continue;
    answer = FillEntry(*entry, *stream, units);
  }
  if (opened) set->CloseFile(0, 0);
  return answer;
}
