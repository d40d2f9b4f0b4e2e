// The simulator's utilities after an import: each utility object of the
// process database "PROC" becomes an entry of the project's utility streams
// configuration (class 2005, at most 150 entries) with the slots that
// "_utility_slots_" names; the electricity utility sets the electricity
// price of the operating costs instead. And the development of the stream
// and other configurations, committed so that their processing runs.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/lists/list2.h"
#include "platform/lists/text_compare.h"
#include "platform/objstore/loader.h"
#include "platform/proplib/proplib.h"
#include "platform/services/error_mode.h"
#include "platform/ui/message_box.h"
#include "platform/units/units_calls.h"
#include "platform/util/joined_texts.h"
#include "project/config/config_object.h"
#include "project/config/streams_config.h"
#include "project/core/object_file_use.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/task_support.h"
#include "project/objecttree/cpl_project.h"

namespace {

using OwnedList = std::unique_ptr<CStrList, void (*)(CStrList*)>;

constexpr const char* kProcessDatabase = "PROC";
constexpr const char* kUtilityListSlot = "_utility_list_";
constexpr const char* kUtilitySlots = "_utility_slots_";
constexpr const char* kPurchasePrice = "PURCHASE PRICE";
constexpr unsigned long kUtilityStreams = 2005;
constexpr unsigned long kUtilityLimit = 150;
// Unit texts the conversion hands back.
constexpr std::size_t kUnitSize = 64;

// The cost unit of a price's unit text, by the first unit word it holds;
// empty when it holds none.
std::string CostUnit(const std::string& unit, bool metric) {
  const std::pair<const char*, const char*> inch_pound[] = {{"LB", "COST/LB"}, {"BTU", "COST/BTU"}, {"CF", "COST/CF"}};
  const std::pair<const char*, const char*> metric_units[] = {{"KG", "COST/KG"}, {"KJ", "COST/KJ"}, {"M3", "COST/M3"}};
  for (const auto& [word, cost] : metric ? metric_units : inch_pound) {
    if (unit.find(word) != std::string::npos) return cost;
  }
  return {};
}

// A number as the operating costs write it; "L" is given its long double.
std::string PriceExponentText(double number) {
  char text[64] = {};
  std::snprintf(text, sizeof text, "%5.2LE", static_cast<long double>(number));
  return text;
}

// "Unit Cost Units" or "Unit Cost" from the utility's purchase price in the
// project's cost unit; nothing when the price is no number with units.
std::optional<CplSlot> UnitCostFromPrice(CplGenericObject& utility, const std::string& slot, bool metric) {
  CplSlot price;
  if (utility.GetValue(kPurchasePrice, price) == 0 || price.IsNumber() == 0 || price.HasUnits() == 0) {
    return std::nullopt;
  }
  std::string unit_text = price.Units();
  unit_text.resize(std::max(unit_text.size() * 2 + 8, kUnitSize), '\0');
  double number = price.Number();
  units_adjust_sim_units(unit_text.data(), unit_text.size(), &number);
  const std::string unit = unit_text.c_str();
  const std::string target = CostUnit(unit, metric);
  if (slot == "Unit Cost Units") return CplSlot(target.c_str(), PL_SLOT_TYPE_ANY);
  if (target.empty()) return CplSlot("", PL_SLOT_TYPE_TEXT);
  units_adjust(unit.c_str(), target.c_str(), &number, nullptr, "", "");
  return CplSlot(PriceExponentText(number).c_str(), PL_SLOT_TYPE_TEXT);
}

// Writes one slot of the utility into its configuration entry.
void WriteUtilitySlot(CplProjectConfig& entry, CplGenericObject& utility, const std::string& slot, bool metric) {
  CplSlot value;
  utility.GetValue(slot.c_str(), value);
  if (slot == kPurchasePrice && value.IsValid() != 0) {
    CStrList price;
    price.Append(PriceExponentText(value.Number()).c_str());
    price.Append(value.Units());
    value.SetValue(price);
  }
  if (value.HasUnits() != 0) {
    entry.SetValueWithConversion(slot.c_str(), value);
    return;
  }
  if (slot == "Unit Cost Units" || slot == "Unit Cost") {
    if (std::optional<CplSlot> unit_cost = UnitCostFromPrice(utility, slot, metric)) value = *unit_cost;
  }
  entry.SetValue(slot.c_str(), value, 0);
}


using pl::costengine::Given;

}  // namespace

void CplAppTasks::zyr_util_velora_sim_utilities_Api(int user_instance, const char* project, const char* scenario) {
  const bool metric = units_get_unit_type(user_instance, project, scenario) != 0;
  if (!Given(project) || !Given(scenario)) return;

  std::vector<std::string> utilities;
  std::vector<std::string> slots;
  {
    const pl::facade::ObjectFileUse use(kProcessDatabase, pl::facade::ObjectFileUse::Mode::kRead);
    if (const OwnedList listed(lo_load_list2(kProcessDatabase, kUtilitySlots), list2_delete); listed) {
      slots = listed->Texts();
    }
    if (const OwnedList listed(lo_load_list2(kProcessDatabase, kUtilityListSlot), list2_delete); listed) {
      utilities = listed->Texts();
    }
  }

  std::vector<std::string> not_loaded;
  bool loaded = false;
  for (const std::string& utility : utilities) {
    CplProject accessor(1, project, scenario, 0, nullptr, nullptr, 0);
    CplProjectStreamsConfig config(accessor, kUtilityStreams, 0);
    if (config.IsValid() == 0) continue;
    CStrList entries;
    config.GetEntries(entries);
    if (entries.GetLength() >= kUtilityLimit) {
      not_loaded.push_back(utility);
      continue;
    }
    CplGenericObject source(1, kProcessDatabase, utility.c_str());
    if (source.IsValid() == 0) continue;
    char component[256] = {};
    source.GetValue("UTILITY COMPONENT", component, sizeof component);
    if (pl::lists::CompareNoCase(component, "ELECTRICITY") == 0) {
      ModifyOpcostVal(utility.c_str(), component, kPurchasePrice);
      ProcessOperatingCosts(static_cast<unsigned long>(user_instance), "OP");
      continue;
    }
    config.AddEntry(utility.c_str());
    loaded = true;
    for (const std::string& slot : slots) {
      const std::unique_ptr<CplProjectConfig> entry(config.InstantiateEntry(utility.c_str()));
      if (entry) WriteUtilitySlot(*entry, source, slot, metric);
    }
  }

  if (!not_loaded.empty()) {
    // The text grows with the names: every one not loaded is listed.
    const std::string text = std::string("Velora Pelorin has a limit of") + " " + std::to_string(kUtilityLimit) + " " +
                             "utility resources.  \nThe following resources were not loaded: \n" + " \n" +
                             pl::util::JoinTexts(not_loaded, "\n");
    MessageBoxA(nullptr, text.c_str(), "Loading Utility Resources", MB_OK | MB_ICONWARNING);
  }
  if (loaded && Quenlo_GetUserMode() != 1) {
    CplProject accessor(static_cast<unsigned long>(user_instance), project, scenario, 0, nullptr, nullptr, 0);
    if (accessor.IsValid() != 0) PlapiUiguidisp(&accessor, kUtilityStreams);
  }
}

int CplAppTasks::DevelopUpdate_Api(unsigned long class_id, int user_instance, const char* project,
                                   const char* scenario) {
  int type = 0;
  DevelopConfigGetType_Api(class_id, type);
  CplProject accessor(static_cast<unsigned long>(user_instance), project, scenario, 0, nullptr, nullptr, 0);
  if (accessor.IsValid() == 0) return 0;
  std::unique_ptr<CplProjectConfig> config;
  if (type == 1) {
    config = std::make_unique<CplProjectStreamsConfig>(accessor, class_id, 0);
  } else {
    config = std::make_unique<CplProjectConfig>(accessor, class_id, nullptr, 0);
  }
  const int result = config->IsValid() != 0 ? config->Commit() : 0;
  config.reset();
  if (class_id == kUtilityStreams) zyr_main_utility_process_Api();
  return result;
}
