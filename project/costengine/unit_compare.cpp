// Comparison of the units of two project scenarios before one is merged into
// the other: unit system, pipeline area flag, currency and custom units.
#include <cmath>
#include <memory>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/base/template_object.h"
#include "platform/fs/name_check.h"
#include "platform/fs/path_text.h"
#include "platform/ui/message_box.h"
#include "platform/units/units_calls.h"
#include "project/config/config_item.h"
#include "project/core/current_project.h"
#include "project/core/project_dirs.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/number_text.h"
#include "project/costengine/unit_factors.h"
#include "project/objecttree/cpl_project.h"
#include "project/templates/cpl_template.h"

namespace {

// Both Text and the constructor's path rely on this name and on the file being called "std"; a
// basis object under another name would read as having no texts.
constexpr const char* kBasisObject = "Standard Basis Input File";
// The custom-unit categories compared, each a slot of the units
// specifications of the standard basis named after the category.
struct Category {
  unsigned long class_id;
  const char* slot;
};
constexpr Category kCategories[] = {
    {2234, "Length and Area"}, {2235, "Volume"},   {2236, "Mass and Unit Mass"}, {2237, "Pressure"},
    {2238, "Velocity and Flow Rate"}, {2239, "Electrical"}, {2240, "Power"},   {2241, "Viscosity"},
};
// "Pipeline Area Flag" is read into a field of this size.
constexpr std::size_t kPipelineFlagSize = 30;
// Names of the current project and scenario, and of path parts.
constexpr std::size_t kNameSize = 260;

bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// The standard basis "std" of a scenario directory, opened for reading
// while this lives.
class StandardBasis {
 public:
  explicit StandardBasis(const char* dir)
      : path_(pl::facade::JoinPath(dir, "std")), db_(1, path_.c_str(), 0) {
    open_ = db_.IsValid() != 0 && db_.Open(1) != 0 && db_.IsOpen() != 0;
  }
  bool open() const { return open_; }
  const std::string& path() const { return path_; }

  // An object that is not valid and a slot that cannot be read both give "", so two bases that
  // both lack a slot compare as equal.
  std::string Text(const char* slot, std::size_t size) {
    CplGenericObject object(1, path_.c_str(), kBasisObject);
    std::string text(size, '\0');
    if (object.IsValid() == 0 || object.GetValue(slot, text.data(), size) == 0) return std::string();
    text.resize(text.find('\0'));
    return text;
  }
  // Case does not matter, so "i-p" counts as inch-pound. Everything else, an unreadable slot
  // included, counts as metric.
  bool InchPound() { return pl::fs::EqualsIgnoreCase(Text("units of measure", kNameSize), "I-P"); }

 private:
  // Must stay declared before db_, which is built from its text.
  std::string path_;
  CplODB db_;  // closes what it opened
  bool open_ = false;
};

// What the item says of a custom-unit slot through its template in the
// template list: display name, the unit its factor is stated against, its
// conversion slot and unit type.
struct CustomUnit {
  CplString display_name;
  CplString unit;
  CplString conversion_slot;
  CplString type_id;
};

bool CustomUnitOf(CplProjectConfigItem& item, const char* slot, CustomUnit& unit) {
  return item.GetUOMSlotInfo(CplString(slot), unit.display_name, unit.unit, unit.conversion_slot, unit.type_id) == 1;
}

// A failed read gives the one-character text "\x01", which keeps it apart from a slot that was
// read and is empty; Readable tests for it.
std::string ItemText(CplProjectConfigItem& item, const char* slot) {
  char text[kTemplateTextBufferSize] = {};
  return item.GetValue(slot, text, sizeof text) != 0 ? std::string(text) : std::string("\x01");
}

bool Readable(const std::string& text) { return text != "\x01"; }

bool IsBlank(const char* text) {
  return text == nullptr || std::string_view(text).find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

bool pl::costengine::FactorsAgree(double a, double b) {
  // NaN has to leave here: it would pass the limit test below, as comparisons with it are false,
  // and casting it to an integer is undefined.
  if (std::isnan(a) || std::isnan(b)) return false;
  constexpr double kLimit = 9.2e18;  // inside the range of a 64-bit integer
  const double ta = std::trunc(a * 1000.0);
  const double tb = std::trunc(b * 1000.0);
  // Infinite thousandfolds end here as well, so the cast below only sees values that fit.
  if (std::fabs(ta) >= kLimit || std::fabs(tb) >= kLimit) return a == b;
  // Truncation, not distance, decides: 0.1581 and 0.1589 both become 158 and agree, while 0.1589
  // and 0.1591 become 158 and 159 and do not, though they lie closer together.
  return static_cast<std::int64_t>(ta) == static_cast<std::int64_t>(tb);
}

// Answers 1 when the scenarios are comparable and 0 when they are not or when either basis cannot
// be opened. With the merge parameter at 0 the basis settings are not weighed against each other
// and the custom units alone decide. Both bases stay open until the custom units have been
// compared.
int CplAppTasks::CompareUnits(const char* current_dir, const char* merging_dir) {
  if (IsEmpty(current_dir) || IsEmpty(merging_dir)) return 0;
  StandardBasis current(current_dir);
  if (!current.open()) return 0;
  StandardBasis merging(merging_dir);
  if (!merging.open()) return 0;

  const int current_ip = current.InchPound() ? 1 : 0;
  const int merging_ip = merging.InchPound() ? 1 : 0;
  if (CplProject::GetMergeParameter() != 0) {
    // Ends without a message, unlike the two checks below. While merging, the custom units are
    // therefore reached from here only with equal unit systems, and no factor needs converting.
    if (current_ip != merging_ip) return 0;
    if (current.Text("Pipeline Area Flag", kPipelineFlagSize) != merging.Text("Pipeline Area Flag", kPipelineFlagSize)) {
      m_printf("current project and merging project have different pipe line flags.");
      return 0;
    }
    // The texts must match exactly, case included: "USD" against "usd" is a difference.
    if (current.Text("Currency Symbol", kTemplateTextBufferSize) !=
        merging.Text("Currency Symbol", kTemplateTextBufferSize)) {
      m_printf("Currencies of current project and merging project are different.");
      return 0;
    }
  }
  return CompareCustomUnits(current.path().c_str(), current_ip, merging.path().c_str(), merging_ip);
}

int CplAppTasks::CompareCustomUnits(const char* current_file, int current_ip, const char* merging_file,
                                    int merging_ip) {
  // A missing file name means there is nothing to compare and counts as agreement, whereas
  // CompareUnits answers 0 for a missing directory.
  if (IsEmpty(current_file) || IsEmpty(merging_file)) return 1;
  char project[kNameSize] = {};
  char scenario[kNameSize] = {};
  // The current side's names come from the session and not from current_file, so the session must
  // already stand on the scenario being compared.
  pl::facade::GetCurrentProjectScenario(project, scenario);
  // The merging scenario is named by the directory that holds its file and
  // its project by the one above; names that are no valid names (a root, a
  // "..") make the file not comparable.
  const std::string scenario_dir = pl::fs::ParentPath(merging_file);
  // For ".../P2/Base/std" the scenario is "Base" and the project "P2".
  const std::string merging_scenario = pl::fs::FileName(scenario_dir);
  const std::string merging_project = pl::fs::FileName(pl::fs::ParentPath(scenario_dir));
  if (!pl::fs::IsValidName(merging_scenario) || !pl::fs::IsValidName(merging_project)) return 0;

  bool differ = false;
  for (const Category& category : kCategories) {
    CplProjectConfigItem current(1, category.class_id, current_file, nullptr, category.slot, project, scenario, 0,
                                 nullptr);
    CplProjectConfigItem merging(1, category.class_id, merging_file, nullptr, category.slot,
                                 merging_project.c_str(), merging_scenario.c_str(), 0, nullptr);
    // A category whose item is not valid on either side is passed over and counts as agreeing.
    // After the first difference the remaining items are still constructed but no longer compared.
    if (differ || current.IsValid() == 0 || merging.IsValid() == 0) continue;
    if (CompareTypeCustomUnits(&current, current_ip, &merging, merging_ip) == 0) differ = true;
  }
  return differ ? 0 : 1;
}

// Walks the current side's entries and looks each one up on the merging side, so a unit that only
// the merging side has never counts. Items that are null or not valid give 0 here, while
// CompareCustomUnits skips such a category before calling.
int CplAppTasks::CompareTypeCustomUnits(CplProjectConfigItem* current, int current_ip, CplProjectConfigItem* merging,
                                        int merging_ip) {
  if (current == nullptr || merging == nullptr || current->IsValid() == 0 || merging->IsValid() == 0) return 0;
  CStrList current_units;
  CStrList merging_units;
  if (GetUnitNamesandConversions(current, current_units) == 0 ||
      GetUnitNamesandConversions(merging, merging_units) == 0) {
    return 1;
  }
  int answer = 1;
  for (unsigned long i = 0; i < current_units.GetLength(); ++i) {
    std::uint64_t current_data = 0;
    const char* entry = current_units.GetTextAt(i, &current_data);
    if (IsBlank(entry)) continue;
    // The whole entry, such as "BBL[8]", is looked up, so the same name with another unit type
    // counts as missing.
    const long at = merging_units.GetIndex(entry);
    if (at < 0) {
      if (CplProject::GetMergeParameter() == 0) continue;
      answer = 0;
      break;
    }
    std::uint64_t merging_data = 0;
    merging_units.GetTextAt(static_cast<unsigned long>(at), &merging_data);
    double current_factor = pl::costengine::FactorOfEntry(current_data);
    double merging_factor = pl::costengine::FactorOfEntry(merging_data);
    // Factors of the same unit system are compared as they stand. A disagreement fixes the answer
    // at 0, since nothing later sets it back.
    if (current_ip == merging_ip) {
      if (!pl::costengine::FactorsAgree(current_factor, merging_factor)) answer = 0;
      continue;
    }
    // The metric side's factor is stated in inch-pound first.
    const std::string text = entry;
    // Cutting at the last bracket removes just the appended type: "BBL[8]" gives "BBL", and a name
    // with a bracket of its own keeps it.
    const CplString name(text.substr(0, text.rfind('[')).c_str());
    // Only the local copy of the metric factor is changed. A factor that cannot be converted
    // leaves the pair uncompared and does not count as a difference.
    const int converted = current_ip != 0 ? GetConvertedConversionInIP(merging, name, &merging_factor)
                                          : GetConvertedConversionInIP(current, name, &current_factor);
    if (converted != 0 && !pl::costengine::FactorsAgree(current_factor, merging_factor)) answer = 0;
  }
  return answer;
}

// Replaces the content of units with one entry per readable custom unit, "name[type]", with the
// factor as its data word. An item without slots answers 1 with an empty list; 0 is kept for an
// item that is null or not valid.
int CplAppTasks::GetUnitNamesandConversions(CplProjectConfigItem* item, CStrList& units) {
  if (item == nullptr || item->IsValid() == 0) return 0;
  units.RemoveAll();
  CStrList slots;
  if (item->GetSlots(slots, 0) == 0) return 1;
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* slot = slots.GetTextAt(i);
    CustomUnit unit;
    if (!CustomUnitOf(*item, slot, unit)) continue;
    const std::string name = ItemText(*item, slot);
    const std::string factor = ItemText(*item, unit.conversion_slot.Text());
    // A unit lacking a readable name or factor is left out entirely, so it is never compared with
    // a made-up factor.
    if (!Readable(name) || !Readable(factor)) continue;
    const std::string entry = name + "[" + unit.type_id.str() + "]";
    units.Append(entry.c_str(), pl::costengine::EntryDataOfFactor(pl::costengine::LeadingReal(factor)));
  }
  return 1;
}

// Multiplies *factor by the ratio between the named unit's reference unit and the inch-pound unit
// of its type. Where it answers 0, *factor is left as it was.
int CplAppTasks::GetConvertedConversionInIP(CplProjectConfigItem* item, CplString name, double* factor) {
  if (item == nullptr || item->IsValid() == 0 || factor == nullptr || IsBlank(name.Text())) return 0;
  CStrList slots;
  item->GetSlots(slots, 0);
  for (unsigned long i = 0; i < slots.GetLength(); ++i) {
    const char* slot = slots.GetTextAt(i);
    CustomUnit unit;
    // The first custom unit with exactly this name settles the result; the type is not part of the
    // match.
    if (!CustomUnitOf(*item, slot, unit) || ItemText(*item, slot) != name.str()) continue;
    CplString inch_pound;
    const long type = pl::costengine::LeadingIntegerSaturated(unit.type_id.str());
    if (CplTemplateObject::LookUpUnitInfo(type, 1, inch_pound) == 0) return 0;
    double converted = 0.0;
    char unit_text[pl::units::kUnitTextBufferSize] = {};
    // Converting 1.0 yields the ratio itself: one cubic metre gives about 35.3147 cubic feet, so
    // 0.158987 becomes about 5.6146.
    units_adjust(unit.unit.Text(), inch_pound.Text(), 1.0, &converted, unit_text, "", "");
    // The unit text handed back must be the one asked for; otherwise the number is not taken as a
    // conversion.
    if (inch_pound.str() != unit_text) return 0;
    *factor *= converted;
    return 1;
  }
  return 0;
}
