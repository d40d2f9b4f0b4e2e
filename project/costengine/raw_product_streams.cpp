// The raw-material ("RAW", class 1805) and product ("PROD", class 1905)
// streams of a scenario rebuilt from its simulation: every simulated stream
// with a unit cost that only enters the process becomes a raw material, one
// that only leaves it a product, each with its cost in the program's cost
// unit, its rate and the basis (volume, mass or energy) of the cost. The
// basis follows from the rate unit that goes with the cost's unit in the
// installation's property database.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/base/sys_odb.h"
#include "platform/lists/str_list.h"
#include "platform/lists/tlist.h"
#include "platform/relations/process_streams.h"
#include "platform/units/units_calls.h"
#include "project/config/config_object.h"
#include "project/config/streams_config.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/rate_basis.h"
#include "project/objecttree/connector_info_node.h"
#include "project/objecttree/sim_case.h"

namespace {

constexpr unsigned long kRawMaterialsClass = 1805;
constexpr unsigned long kProductsClass = 1905;
constexpr unsigned long kStreamClass = 705;

using pl::costengine::kEnergyBasis;
using pl::costengine::kMassBasis;
using pl::costengine::kNoBasis;
using pl::costengine::kVolumeBasis;

// The cost unit recorded beside each rate unit ("KG/H" to "COST/KG").
class CostUnits {
 public:
  explicit CostUnits(int user_instance) {
    CplSysODB database(static_cast<unsigned long>(user_instance), "pxprop");
    if (database.Exists() == 0) return;
    CplGenericObject object(static_cast<unsigned long>(user_instance), database.DB(), "Unit Cost Units Object");
    if (object.IsValid() != 0) object.LoadAllSlots(rate_units_, cost_units_, 0, 0);
  }
  std::string For(const std::string& rate_unit) const {
    const long at = rate_units_.GetIndex(rate_unit.c_str());
    const char* cost_unit = at >= 0 ? cost_units_.GetTextAt(static_cast<unsigned long>(at)) : nullptr;
    return cost_unit != nullptr ? cost_unit : "";
  }

 private:
  CStrList rate_units_;
  CStrList cost_units_;
};

void DeleteAllEntries(CplProjectStreamsConfig& config) {
  CStrList entries;
  if (config.GetEntries(entries, nullptr, nullptr) == 0) return;
  for (const std::string& entry : entries.Texts()) config.DeleteEntry(entry.c_str());
}

struct Sides {
  bool feed = false;
  bool product = false;
};

// Which sides of the process the stream's ports stand for; none when the
// stream has no ports.
std::optional<Sides> SidesOf(CplSimCaseObject& stream) {
  const std::unique_ptr<TList<CplConnectorInfoNode>> connectors(stream.GetConnectors(PL_DIRECTION_EITHER, 1, nullptr));
  if (!connectors || connectors->GetLength() == 0) return std::nullopt;
  Sides sides;
  for (unsigned long i = 0; i < connectors->GetLength(); ++i) {
    switch (ovr_proc_is_stream(connectors->ItemAt(i)->Name(), 0)) {
      case kProcFeedStream:
        sides.feed = true;
        break;
      case kProcProductStream:
        sides.product = true;
        break;
      default:
        break;
    }
  }
  return sides;
}

std::optional<CplSlot> Number(CplSimCaseObject& stream, const char* slot) {
  CplSlot value;
  if (stream.GetValue(slot, value) == 0 || value.IsNumber() == 0) return std::nullopt;
  return value;
}

// The simulator's spelling of a unit in the program's terms ("$/kg" gives
// "COST/KG"), the value converted with it.
std::string InProgramTerms(const std::string& unit, double& value) {
  std::vector<char> text(unit.size() * 4 + 1, '\0');  // room for each "$" to become "COST"
  std::copy(unit.begin(), unit.end(), text.begin());
  if (units_adjust_sim_units(text.data(), text.size(), &value) == 0) return unit;
  return text.data();
}

int BasisOf(std::string& rate_unit, int user_instance) {
  int basis = CplAppTasks::GetUnitBasis(rate_unit.data(), user_instance);
  if (basis != kNoBasis) return basis;
  // A cost unit that named a rate already ("COST/KG/H" gives "KG/H/H").
  rate_unit = rate_unit.substr(0, rate_unit.find('/') + 1) + "H";
  return CplAppTasks::GetUnitBasis(rate_unit.data(), user_instance);
}

// The entry's values, in the order they are written.
struct Entry {
  std::string basis_name;
  std::optional<double> cost;  // none: written empty
  std::string cost_unit;
  double rate = 0;
  std::string rate_unit;
};

// Everything but "Process Stream" of one stream's entry, from its unit cost.
Entry Price(CplSimCaseObject& stream, const CplSlot& unit_cost, PL_SIMULATOR_TYPE simulator, int user_instance,
            const CostUnits& cost_units) {
  Entry entry;
  double cost = unit_cost.Number();
  const std::string unit = InProgramTerms(unit_cost.Units(), cost);
  entry.cost = cost;
  const auto slash = unit.find('/');
  entry.rate_unit = (slash == std::string::npos ? unit : unit.substr(slash + 1)) + "/H";

  const char* rate_slot = "TOTAL MASS FLOW";
  switch (BasisOf(entry.rate_unit, user_instance)) {
    case kVolumeBasis: {
      const auto cost_basis = Number(stream, "Unit Cost Basis");
      const bool liquid = simulator == PL_SIMULATOR_B || (cost_basis && cost_basis->Number() == 3);
      rate_slot = liquid ? "IDEAL LIQUID VOLUME" : "TOTAL VOLUMETRIC FLOW";
      entry.basis_name = "Volume Basis";
      break;
    }
    case kMassBasis:
      entry.basis_name = "Mass Basis";
      break;
    case kEnergyBasis:
      rate_slot = "DUTY";
      entry.basis_name = "Energy";
      break;
    default: {
      // Quoted per mole: recorded per mass unit. Without a molecular weight
      // the cost cannot be taken over and stays empty.
      entry.basis_name = "Mass Basis";
      if (const auto mole = entry.rate_unit.find("MOL"); mole != std::string::npos) {
        entry.rate_unit = entry.rate_unit.substr(0, mole) + "/H";
      }
      CplSlot weight_slot;
      CplString weight_text;
      double weight = 0;
      if (stream.GetValue("MOLECULAR WEIGHT", weight_slot) != 0 && weight_slot.GetValue(weight_text) != 0) {
        weight = std::strtod(weight_text.Text(), nullptr);
      }
      entry.cost = weight != 0 ? std::optional<double>(cost / weight) : std::nullopt;
      break;
    }
  }
  if (const auto rate = Number(stream, rate_slot)) {
    entry.rate = rate->Number();
    units_adjust(rate->Units(), entry.rate_unit.c_str(), &entry.rate, nullptr, "", "");
  }
  entry.cost_unit = cost_units.For(entry.rate_unit);
  return entry;
}

void Write(CplProjectConfig& target, const char* stream, const Entry& entry) {
  target.SetValue("Process Stream", stream, 0);
  target.SetValue("Specification Basis", entry.basis_name.c_str(), 0);
  if (entry.cost) {
    target.SetValue("Unit Cost", *entry.cost, nullptr, 0);
  } else {
    target.SetValue("Unit Cost", "", 0);
  }
  target.SetValue("Unit Cost Units", entry.cost_unit.c_str(), 0);
  target.SetValue("Rate", entry.rate, entry.rate_unit.c_str(), 0);
  target.SetValue("Rate Units", entry.rate_unit.c_str(), 0);
}

}  // namespace

int CplAppTasks::CreateRawAndProductStreams(int user_instance, const char* project) {
  const CostUnits cost_units(user_instance);
  const unsigned long user = static_cast<unsigned long>(user_instance);
  CplProjectStreamsConfig raw_materials(user, "RAW", kRawMaterialsClass, 0, nullptr);
  CplProjectStreamsConfig products(user, "PROD", kProductsClass, 0, nullptr);
  if (raw_materials.IsValid() == 0 || products.IsValid() == 0) return 0;
  DeleteAllEntries(raw_materials);
  DeleteAllEntries(products);

  CplSimCase sim_case(user, "stream_list", project, nullptr, 0, PL_SIMULATOR_B);
  CStrList streams;
  sim_case.GetSlots(streams);
  const PL_SIMULATOR_TYPE simulator = sim_case.SimType();
  for (const std::string& name : streams.Texts()) {
    CplSimCaseObject stream(name.c_str(), kStreamClass, sim_case, 0);
    const std::optional<Sides> sides = SidesOf(stream);
    if (!sides) continue;
    const std::optional<CplSlot> unit_cost = Number(stream, "Unit Cost");
    if (!unit_cost || sides->feed == sides->product) continue;
    CplProjectStreamsConfig& config = sides->feed ? raw_materials : products;
    config.AddEntry(name.c_str());
    const std::unique_ptr<CplProjectConfig> entry(config.InstantiateEntry(name.c_str()));
    if (!entry) continue;
    Write(*entry, name.c_str(), Price(stream, *unit_cost, simulator, user_instance, cost_units));
  }
  return 1;
}
