// The case's utilities, one object "FM-UTIL-<name>" each, written by the walk
// of every flowsheet.
#include <string>
#include <string_view>

#include "platform/base/generic_object.h"
#include "records/process/VcpTopRecord.h"
#include "records/process/VcpUtility.h"
#include "runtime/properties/VcpReal.h"
#include "simimport/flowsheet/case_records.h"
#include "simimport/flowsheet/walk_support.h"
#include "simimport/open/CplFlowsheet.h"

namespace {

// Writes one object for each utility of the open top record and enters its name in a list object.
// The type text decides the rest: FluidOf turns it into a process fluid, and a null fluid means
// electricity. ReadUtilities then hands the object to WriteElectricity or WriteFluidUtility, which
// use different units for usage and price.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Lowers the letters A to Z only, so the result does not depend on the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The process fluid of a utility type; null for electricity, which has none.
const char* FluidOf(std::string_view type) {
  if (SameIgnoringCase(type, "REFRIGERATION")) return "Propane";
  if (SameIgnoringCase(type, "WATER")) return "Water";
  if (SameIgnoringCase(type, "OIL")) return "Low Temp Hot Oil";
  if (SameIgnoringCase(type, "GAS")) return "Methane";
  if (SameIgnoringCase(type, "ELECTRICITY")) return nullptr;
  // Any type not named above, an empty one included, counts as steam.
  return "Steam";
}

void WriteElectricity(CplSimulationOp& object, VcpUtility& utility) {
  const double price = utility.ElectricityPrice();
  // The number carries no unit here; the slot after it holds the unit as text.
  object.SetValue("Unit Cost", price, nullptr, 0);
  object.SetValue("Unit Cost Units", "$/J", 0);
  object.SetValue("PURCHASE PRICE", price, "$/J", 0);
  object.SetValue("TOTAL USAGE RATE", static_cast<double>(utility.UsageRate()), "J/s", 0);
}

void WriteFluidUtility(CplSimulationOp& object, VcpUtility& utility) {
  object.SetValue("TOTAL USAGE RATE", static_cast<double>(utility.UsageRate()), "kg/s", 0);
  const double inlet_temperature = utility.InletTemperature();
  const double exit_temperature = utility.ExitTemperature();
  object.SetValue("Inlet Temperature", inlet_temperature, "K", 0);
  object.SetValue("Exit Temperature", exit_temperature, "K", 0);
  const double inlet_pressure = utility.InletPressure();
  const double exit_pressure = utility.ExitPressure();
  object.SetValue("Inlet Pressure", inlet_pressure, "Pa", 0);
  object.SetValue("Exit Pressure", exit_pressure, "Pa", 0);
  // The higher of the two pressures: 200000 Pa in and 150000 Pa out give 200000 Pa.
  object.SetValue("Pressure", inlet_pressure > exit_pressure ? inlet_pressure : exit_pressure, "Pa", 0);
  const double energy = utility.EnergyPerMass();
  object.SetValue("Energy Transfer per Unit Mass", energy, "J/kg", 0);
  // Either sign is enough. A utility warming from 300 K to 310 K is a heat sink even if its energy
  // value is positive; with equal temperatures the energy's sign decides.
  const bool sink = energy < 0 || exit_temperature > inlet_temperature;
  object.SetValue("Utility Type", sink ? "Heat Sink" : "Heat Source", 0);

  const double per_mass = utility.PricePerMass();
  // The price per mass wins when present, and otherwise the price per energy is used. The unit
  // texts change with the number, so both branches must set all three slots.
  if (per_mass != VcpReal::missing) {
    object.SetValue("Unit Cost", per_mass, nullptr, 0);
    object.SetValue("Unit Cost Units", "$/kg", 0);
    object.SetValue("PURCHASE PRICE", per_mass, "$/kg", 0);
  } else {
    const double per_energy = utility.PricePerEnergy();
    object.SetValue("Unit Cost", per_energy, nullptr, 0);
    object.SetValue("Unit Cost Units", "$/J", 0);
    object.SetValue("PURCHASE PRICE", per_energy, "$/J", 0);
  }
}

}  // namespace

// Returns before making any object when there is no top record. The flowsheet's own file receives
// the list and the utility objects.
void CplFlowsheet::ReadUtilities() {
  std::optional<VcpTopRecord> top = pl::simimport::OpenTopRecord();
  if (!top) return;
  const std::string file = FnWithPath();
  CplGenericObject list(UserInstance(), file.c_str(), "_utility_list_", 1);

  VcpArray<VString, VcpUtility>& utilities = top->Utilities();
  for (int i = 0, count = pl::simimport::EntriesOf(utilities); i < count; ++i) {
    VString key = utilities.IDAtLocation(i);
    VcpUtility utility = utilities.ValueAtLocation(i);
    const std::string name = std::string("FM-UTIL-") + (key.CValue() != nullptr ? key.CValue() : "");
    CplSimulationOp object(UserInstance(), file.c_str(), name.c_str(), 1);
    object.SetValue("__UNITOP_GUID", utility.Guid(), 0);
    list.SetValue(name.c_str(), "", 0);
    object.SetValue("Simulator Source", "Flowmar", 0);

    VString type_text = utility.TypeText();
    // A utility without a type keeps its object, GUID, source and list entry, but gets no fluid,
    // cost or usage.
    if (type_text.CValue() == nullptr) continue;
    const std::string type = type_text.CValue();
    object.SetValue("UTILITY COMPONENT", type.c_str(), 0);
    const char* fluid = FluidOf(type);
    if (fluid != nullptr) {
      object.SetValue("Fluid", fluid, 0);
    } else {
      // Replaces the record's spelling set just above, such as "ELECTRICITY", with one fixed text,
      // so it has to come second.
      object.SetValue("UTILITY COMPONENT", "Electricity", 0);
    }
    object.SetValue("TOTAL COST", static_cast<double>(utility.TotalCost()), "Cost/s", 0);
    if (fluid != nullptr) {
      WriteFluidUtility(object, utility);
    } else {
      WriteElectricity(object, utility);
    }
  }
}
