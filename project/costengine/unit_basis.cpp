// The basis on which a stream's unit cost is quoted, told by the rate unit
// that goes with the cost's unit in the installation's property database
// "pxprop" (SystemCacheDir): its objects "Rate Units For IP" and "Rate Units
// For Metric" list the rate units of each basis.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/base/sys_odb.h"
#include "platform/ui/message_box.h"
#include "project/costengine/app_tasks.h"
#include "project/costengine/rate_basis.h"

namespace {

using pl::costengine::kEnergyBasis;
using pl::costengine::kMassBasis;
using pl::costengine::kNoBasis;
using pl::costengine::kVolumeBasis;

struct RateUnits {
  std::vector<std::string> volume;
  std::vector<std::string> mass;
  std::vector<std::string> energy;
};

void AddEntries(CplGenericObject& object, const char* slot, std::vector<std::string>& to) {
  CplSlot value;
  if (object.GetValue(slot, value) == 0) return;
  for (std::string& entry : value.List().Texts()) to.push_back(std::move(entry));
}

// The rate units of both unit systems, merged per basis.
RateUnits ReadRateUnits(unsigned long user_instance, const std::string& database) {
  RateUnits units;
  for (const char* system : {"Rate Units For IP", "Rate Units For Metric"}) {
    CplGenericObject object(user_instance, database.c_str(), system);
    if (object.IsValid() == 0) continue;
    AddEntries(object, "Mass Basis", units.mass);
    AddEntries(object, "Volume Basis", units.volume);
    AddEntries(object, "Energy", units.energy);
  }
  return units;
}

bool HoldsUnit(const std::vector<std::string>& units, const std::string& unit) {
  return std::find(units.begin(), units.end(), unit) != units.end();
}

}  // namespace

int CplAppTasks::GetUnitBasis(char* rate_unit, int user_instance) {
  // Opened here unless it is open already; the destructor closes only what
  // it opened.
  CplSysODB database(static_cast<unsigned long>(user_instance), "pxprop");
  if (database.Exists() == 0) {
    const std::string path = *database.DB() != '\0' ? database.DB() : "pxprop";
    const std::string text = "The program is not installed properly. Could not locate " + path + " database.";
    m_printf("%s", text.c_str());
    return kNoBasis;
  }
  if (database.Open(0) == 0) return kNoBasis;
  const RateUnits units = ReadRateUnits(static_cast<unsigned long>(user_instance), database.DB());

  const std::string unit = rate_unit != nullptr ? rate_unit : "";
  if (HoldsUnit(units.volume, unit)) return kVolumeBasis;
  if (HoldsUnit(units.mass, unit)) return kMassBasis;
  if (HoldsUnit(units.energy, unit)) return kEnergyBasis;
  return kNoBasis;
}
