// Which equipment can be sized interactively, and with which sizing
// template. Categories compare without regard to letter case; types compare
// without regard to case and blanks, except "TURBOEXP" (case only).
#include "project/core/interactive_sizing.h"

#include <string>
#include <string_view>

#include "platform/fs/path_text.h"
#include "platform/util/str_helpers.h"
#include "project/core/buffers.h"

namespace {

// Decides from an equipment category and type whether an item can be sized interactively, and
// names the template for it. Both functions trim the ends of their texts and run down a chain of
// category tests in which the first match decides; where the type matters, it is looked up in a
// small table. The vessel and tower tables serve both functions, so a change there reaches both
// answers. The answers are still independent: an item can be sizeable without a template, or get a
// template name without being sizeable.
struct TypeTemplate {
  const char* type;
  const char* template_name;  // null: sizeable, but no template
};

// Serves only as a list of accepted types; the exchanger templates are chosen in
// GetInteractiveSizerTemplateCode.
constexpr TypeTemplate kExchangerTypes[] = {{"FLOAT HEAD", nullptr}, {"FIXED T S", nullptr},  {"U Tube", nullptr},
                                            {"THERMOSIPH", nullptr}, {"AIR COOLER", nullptr}, {"TEMA EXCH", nullptr},
                                            {"KETTLE", nullptr}};
constexpr TypeTemplate kVesselTypes[] = {{"CYLINDER", "Vessel_Vertical"}, {"HORIZ DRUM", "Vessel_Horizontal"},
                                         {"STORAGE", "Vessel_Spheroid"},  {"SPHERE", "Vessel_Spherical"},
                                         {"SPHEROID", "Vessel_Spheroid"}, {"REACTOR", "Vessel_Agitated"},
                                         {"MIXER", "Vessel_Agitated"},    {"OPEN TOP", "Vessel_Agitated"}};
constexpr TypeTemplate kSingleTowerTypes[] = {
    {"TRAYED", "Tower_Trayed_Single"}, {"PACKED", "Tower_Packed_Single"}, {"TOWER", "Tower_MultiDiameter"}};
// TOWER needs its row although it has no template: without it IsExpertAvailable2 would answer 0
// for such a double tower.
constexpr TypeTemplate kDoubleTowerTypes[] = {
    {"TRAYED", "Tower_Trayed_Double"}, {"PACKED", "Tower_Packed_Double"}, {"TOWER", nullptr}};

constexpr std::string_view kTurboExpander = "TURBOEXP";

// A text with its trailing blanks removed.
std::string TrimEnd(const char* text) {
  // A null text becomes empty and so matches no category. Leading blanks stay, so " DHE" is not
  // taken for "DHE".
  std::string out = text != nullptr ? text : "";
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  return out;
}

bool Is(const std::string& category, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) {
    if (pl::fs::EqualsIgnoreCase(category, name)) return true;
  }
  return false;
}

// Gives a row of the table, or null when the type is not listed. Callers must keep that null apart
// from a row found whose template name is null.
template <std::size_t N>
const TypeTemplate* FindType(const TypeTemplate (&types)[N], const std::string& type) {
  for (const TypeTemplate& entry : types) {
    if (stricmpwos(entry.type, type.c_str()) == 0) return &entry;
  }
  return nullptr;
}

bool IsVesselCategory(const std::string& c) { return Is(c, {"DVT", "DHT", "EVT", "DAT", "EAT"}); }
bool IsPumpCategory(const std::string& c) { return Is(c, {"DCP", "ECP", "EP"}); }
bool IsCompressorCategory(const std::string& c) { return Is(c, {"DGC", "EGC", "EAC"}); }

}  // namespace

namespace pl::facade {

int IsExpertAvailable2(const char* category_text, const char* type_text, const char* item_type) {
  const std::string category = TrimEnd(category_text);
  const std::string type = TrimEnd(type_text);
  bool available = false;
  if (Is(category, {"DHE", "DRB"})) {
    available = FindType(kExchangerTypes, type) != nullptr;
  } else if (IsVesselCategory(category)) {
    available = FindType(kVesselTypes, type) != nullptr;
  } else if (IsPumpCategory(category) || Is(category, {"EGP", "EVP"}) || IsCompressorCategory(category)) {
    // These categories are sizeable whatever the type, even with an empty one.
    available = true;
  } else if (Is(category, {"DTUR"})) {
    // Blanks count here: "turboexp" passes, "TURBO EXP" does not.
    available = pl::fs::EqualsIgnoreCase(type, kTurboExpander);
  } else if (Is(category, {"DTW"})) {
    available = FindType(kSingleTowerTypes, type) != nullptr;
  } else if (Is(category, {"DDDT"})) {
    available = FindType(kDoubleTowerTypes, type) != nullptr;
  } else if (Is(category, {"C"})) {
    // The one branch that reads `item_type`; the equipment type plays no part in it.
    available = Is(TrimEnd(item_type), {"LNG", "ESKARN"});
  }
  return available ? 1 : 0;
}

void GetInteractiveSizerTemplateCode(const char* category_text, const char* type_text, char* template_name) {
  if (template_name == nullptr) return;
  const std::string category = TrimEnd(category_text);
  const std::string type = TrimEnd(type_text);
  const char* name = nullptr;
  // Set inside the conditions below. When a vessel or tower type is not listed, the condition
  // fails, no later category matches either, and `name` stays null.
  const TypeTemplate* found = nullptr;
  // Only the first three characters count, so longer categories beginning with DHE or DRB come
  // here too. Taking them from position 0 works for shorter and empty texts as well.
  if (Is(category.substr(0, 3), {"DHE", "DRB"})) {
    // Any type other than the air cooler gets the common template, including types missing from
    // kExchangerTypes.
    name = stricmpwos(type.c_str(), "AIR COOLER") == 0 ? "AirCooler" : "HeatExchanger";
  } else if (IsVesselCategory(category) && (found = FindType(kVesselTypes, type)) != nullptr) {
    name = found->template_name;
  } else if (IsPumpCategory(category)) {
    name = "Pump";
  } else if (Is(category, {"EGP"})) {
    name = "Pump_Gear";
  } else if (Is(category, {"EVP"})) {
    name = "Pump_Vacuum";
  } else if (IsCompressorCategory(category)) {
    name = "Compressor";
  } else if (Is(category, {"DTUR"}) && pl::fs::EqualsIgnoreCase(type, kTurboExpander)) {
    name = "TurboExpander";
  } else if (Is(category, {"DTW"}) && (found = FindType(kSingleTowerTypes, type)) != nullptr) {
    name = found->template_name;
  } else if (Is(category, {"DDDT"}) && (found = FindType(kDoubleTowerTypes, type)) != nullptr) {
    name = found->template_name;
  } else if (Is(category, {"C"})) {
    // The item type is not known here, so the name is given for every C item; whether it can be
    // sized is for IsExpertAvailable2 to say.
    name = "HeatExchanger_PlateFin";
  }
  // The empty text stands both for an item that matched nothing and for a row without a template,
  // such as DDDT with TOWER.
  pl::facade::CopyOut(name != nullptr ? name : "", template_name, pl::facade::kShortTextBufferSize);
}

}  // namespace pl::facade
