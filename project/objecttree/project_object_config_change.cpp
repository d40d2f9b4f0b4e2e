// Whether a multi-diameter tower's simulated column was reconfigured since
// the tower stored its section counts, and the clearing of its internals.
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/slot.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/lists/text_compare.h"
#include "project/objecttree/data_share_access.h"
#include "project/objecttree/project_object.h"
#include "project/objecttree/sim_case.h"
#include "project/objecttree/sub_entry.h"

namespace {

namespace ds = pl::objecttree::datashare;

constexpr unsigned long kColumnClass = 405;
constexpr unsigned long kSectionClass = 406;
constexpr unsigned long kTowerInternalsClass = 91;
constexpr const char* kTrayed = "TRAYED";
constexpr const char* kPacked = "PACKED";
constexpr const char* kUnknown = "UNKNOWN";

// The column's section lists in the order they are walked, each read from
// its first slot that exists, with the type its sections default to. The
// names are those the simulator import writes, exactly.
struct SectionList {
  std::vector<const char*> slots;
  const char* default_type;
};
const SectionList kSectionLists[] = {
    {{"TRAY RATING SECTIONS", "TRAY SIZING SECTIONS"}, kTrayed},
    {{"PACKING RATING SECTIONS", "PACKING SIZING SECTIONS"}, kPacked},
    {{"sizing sections"}, kUnknown},
};

bool Same(const std::string& a, const char* b) { return pl::lists::CompareNoCase(a, b) == 0; }

// The section names of a list slot (or of a text slot, one a line); none
// when the column has no such slot.
std::optional<std::vector<std::string>> SectionNames(CplSimCaseObject& column, const char* slot) {
  CplSlot value;
  if (column.GetValueWithInheritance(slot, value, nullptr) == 0 || value.IsValid() == 0) return std::nullopt;
  CStrList lines;
  if (value.IsList() != 0) {
    lines = value.List();
  } else {
    CplString text;
    value.GetValue(text);
    lines.AddTextList(text.Text());
  }
  std::vector<std::string> names;
  for (std::string& line : lines.Texts()) {
    if (!line.empty()) names.push_back(std::move(line));
  }
  return names;
}

std::string TextOf(CplValueObject& object, const char* slot) {
  CplSlot value;
  CplString text;
  if (object.GetValueWithInheritance(slot, value, nullptr) == 0 || value.GetValue(text) == 0) return {};
  return text.str();
}

struct SectionCounts {
  long trayed = 0;
  long packed = 0;
};

// Counts the column's sections by type: a section's own "INTERNAL TYPE"
// ("TRAYED" or "PACKED") over its list's default; a section of neither type
// counts as trayed, and a column without sections as one trayed section.
SectionCounts CountSections(CplSimCase& sim_case, CplSimCaseObject& column) {
  SectionCounts counts;
  std::string default_type;
  for (const SectionList& list : kSectionLists) {
    std::optional<std::vector<std::string>> names;
    for (const char* slot : list.slots) {
      if ((names = SectionNames(column, slot))) break;
    }
    if (!names) continue;
    default_type = list.default_type;
    for (const std::string& name : *names) {
      std::string type = Same(default_type, kUnknown) ? "" : default_type;
      CplSimCaseObject section(name.c_str(), kSectionClass, sim_case, 0);
      if (section.IsValid() != 0) {
        const std::string own = TextOf(section, "INTERNAL TYPE");
        if (Same(own, kTrayed) || Same(own, kPacked)) type = own;
      }
      ++(Same(type, kPacked) ? counts.packed : counts.trayed);
    }
  }
  if (counts.trayed == 0 && counts.packed == 0) counts.trayed = 1;
  return counts;
}

// The GUID of the unit-operation block whose "Economics" flowsheet holds the
// component's economic record; none without such a record, flowsheet or block.
std::optional<std::string> CostedBlockGuid(const std::string& record_guid) {
  std::optional<std::string> guid;
  if (ds::Top() == nullptr || record_guid.empty()) return guid;
  ds::Guarded([&] {
    VcpProjectEquipment record(ds::Top(), record_guid.c_str());
    if (record.Record() == nullptr) return;
    VcpUoBlock block = ds::OwningBlock(record);
    if (block.Record() == nullptr) return;
    guid = block.Guid();
  });
  return guid;
}

}  // namespace

int CplProjectObject::IsConfigChanged() {
  SectionCounts counts;
  CplSimCase sim_case(UserInstance(), "proc", ProjectName(), ScenarioName(), 0, PL_SIMULATOR_B);
  if (sim_case.IsValid() != 0) {
    const std::optional<std::string> block = CostedBlockGuid(ReadText(ds::kEquipmentGuidSlot).value_or(""));
    if (!block) return 0;
    CplSimCaseObject column(block->c_str(), kColumnClass, sim_case, 0);
    if (column.IsValid() != 0) counts = CountSections(sim_case, column);
  }
  const auto stored = [&](const char* slot) {
    CplSlot value;
    if (GetValueWithInheritance(slot, value, nullptr) == 0) return 0.0;
    return value.IsNumber() != 0 ? value.Number() : std::atof(value.Text() != nullptr ? value.Text() : "");
  };
  const bool same = stored("Number of Trayed Sections") == static_cast<double>(counts.trayed) &&
                    stored("Number of Packed Sections") == static_cast<double>(counts.packed);
  return same ? 0 : 1;
}

void CplProjectObject::RemoveInternalData() {
  CplSubEntry internals("Tower Internals", kTowerInternalsClass, this);
  internals.ClearInternalValues();
}
