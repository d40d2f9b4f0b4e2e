// The wage crafts of a project: the standard crafts with the project's own.
#include "project/units/crafts.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "project/config/project_config.h"
#include "project/core/class_ids.h"
#include "project/units/currency_crafts.h"

namespace pl::facade {
namespace {

// The codes stand in ascending numeric order. MergeCrafts copies them as they are and then inserts
// project codes by number, so a new row must go at its numeric place.
constexpr struct {
  const char* code;
  const char* name;
} kStandardCrafts[] = {
    {"51", "Laborer/Labourer"},
    {"53", "Millwright/Fitter"},
    {"54", "Rigger"},
    {"56", "Light vehicle driver"},
    {"57", "Heavy vehicle driver"},
    {"59", "Oiler"},
    {"60", "Mechanic/Plant fitter"},
    {"62", "Light equipment operator"},
    {"63", "Medium equipment operator"},
    {"64", "Heavy equipment operator"},
    {"66", "Pipefitter/Plater"},
    {"67", "Pipe welder"},
    {"69", "Cement/Concrete finisher"},
    {"70", "Carpenter/Joiner"},
    {"71", "Bricklayer"},
    {"72", "Ironworker-rebar/Steel fixer"},
    {"74", "Ironworker-struct./steel erector"},
    {"75", "Welder-structural"},
    {"77", "Welder-special"},
    {"78", "Welder-fabricator"},
    {"79", "Boilermaker"},
    {"81", "Instrument fitter"},
    {"83", "Electrician-line/Electrical tech."},
    {"84", "Electrician-wiring/Electrician"},
    {"86", "Sheetmetal worker"},
    {"87", "Insulator"},
    {"89", "Painter"},
};

using pl::classes::kCraftSetClass;
constexpr std::size_t kCraftTextSize = 512;

// A text value of a craft entry; nothing when the entry has none.
std::optional<std::string> EntryText(CplValueObject& entry, const char* slot) {
  char text[kCraftTextSize] = {};
  if (entry.GetValue(slot, text, sizeof text) == 0) return std::nullopt;
  return std::string(text);
}

// The leading digits of a code as a decimal number ("062" is 62; none is 0).
std::string NormalisedCode(const std::string& code) {
  // Codes are compared as text in the merge, so leading zeros have to go first. A code with no
  // leading digit becomes "0": "A1" and "B2" count as the same craft, and the later one replaces
  // the earlier.
  std::size_t digits = 0;
  while (digits < code.size() && code[digits] >= '0' && code[digits] <= '9') ++digits;
  return std::to_string(digits == 0 ? 0L : std::strtol(code.substr(0, digits).c_str(), nullptr, 10));
}

// A position at or past the end appends, since there is no element to insert in front of.
void InsertOrAppend(CStrList& list, long position, const std::string& text) {
  std::string copy = text;
  if (position >= 0 && static_cast<unsigned long>(position) < list.GetLength()) {
    list.InsertAt(static_cast<unsigned long>(position), &copy, 0);
  } else {
    list.Append(text.c_str());
  }
}

}  // namespace

// Index i means the same craft in both lists, so whatever is inserted or removed in one is matched
// in the other. Earlier contents of the lists are dropped.
void MergeCrafts(CStrList& codes, CStrList& names, const std::vector<ProjectCraft>& crafts) {
  codes.RemoveAll();
  names.RemoveAll();
  for (const auto& craft : kStandardCrafts) {
    codes.Append(craft.code);
    names.Append(craft.name);
  }
  for (const ProjectCraft& craft : crafts) {
    // Without this check an empty code would be normalised to "0" and enter the list as a craft.
    if (!craft.code || craft.code->empty()) continue;
    const std::string code = NormalisedCode(*craft.code);
    const long known = codes.GetIndex(code.c_str());
    if (known >= 0) {
      // The old pair goes before the code is sorted in again, so a known code appears once. For
      // "062" the standard pair at index 7 is removed and "62" returns to index 7 with the
      // project's name.
      codes.RemoveAt(static_cast<unsigned long>(known));
      names.RemoveAt(static_cast<unsigned long>(known));
    }
    const long position = codes.AddSortedAsNumber(code.c_str(), 0);
    if (position < 0) {
      names.Append(" ");
    } else if (craft.name) {
      InsertOrAppend(names, position, *craft.name);
    } else {
      // At this point names is one shorter than codes, so a position equal to its length means the
      // craft came last. A nameless craft gets an empty text there and a single blank further up.
      InsertOrAppend(names, position, static_cast<unsigned long>(position) < names.GetLength() ? " " : "");
    }
  }
}

std::optional<std::vector<ProjectCraft>> ProjectCrafts(CplProjectConfigItemSet* config) {
  if (config == nullptr) return std::nullopt;
  CplProjectConfigItemSet set(config->UserInstance(), kCraftSetClass, config->FnWithPath().c_str(), nullptr, nullptr,
                              config->ProjectName(), config->ScenarioName(), 0, nullptr);
  if (!set.IsValid()) return std::nullopt;
  CStrList entries;
  set.GetEntries(entries);
  std::vector<ProjectCraft> crafts;
  for (const std::string& entry_name : entries.Texts()) {
    if (entry_name.empty()) continue;
    // InstantiateEntry hands over an object that this pointer frees at the end of each pass.
    const std::unique_ptr<CplProjectConfigItem> entry(set.InstantiateEntry(entry_name.c_str()));
    if (!entry || !entry->IsValid()) continue;
    // An entry lacking the code slot is dropped here. One whose code is present but empty is
    // passed on, and MergeCrafts skips it.
    const std::optional<std::string> code = EntryText(*entry, "CwCraftCode");
    if (!code) continue;
    crafts.push_back({code, EntryText(*entry, "CwCraftName")});
  }
  return crafts;
}

}  // namespace pl::facade

// Answers 0 only for a missing list. A null configuration or a set that cannot be opened still
// gives 1, with the standard crafts alone.
int pl::project_units::GetWageCraftList(CStrList* codes, CStrList* names, CplProjectConfigItemSet* config) {
  if (codes == nullptr || names == nullptr) return 0;
  const auto crafts = pl::facade::ProjectCrafts(config);
  pl::facade::MergeCrafts(*codes, *names, crafts ? *crafts : std::vector<pl::facade::ProjectCraft>{});
  return 1;
}
