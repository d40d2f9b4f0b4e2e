#include "project/upgrade/cost_basis_date.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <string>

#include "platform/base/slot.h"
#include "platform/ui/message_box.h"
#include "project/config/config_object.h"
#include "project/core/build_stamps.h"
#include "project/objecttree/cpl_project.h"

namespace pl::upgrade {
namespace {

constexpr unsigned long kStandardBasis = 2205;
constexpr unsigned long kScheduleAdjustments = 2265;

// The date slots of the standard basis beside their slots in the schedule,
// in the basis's order: year, month, day.
struct DateSlot {
  const char* basis;
  const char* schedule;
};
constexpr DateSlot kDateSlots[] = {
    {"Estimated Start Year of Basic Engineering", "PsEngineeringStartYear"},
    {"Estimated Start Month of Basic Engineering", "PsEngineeringStartMonth"},
    {"Estimated Start Day of Basic Engineering", "PsEngineeringStartDay"},
};
using Date = std::array<std::string, std::size(kDateSlots)>;  // year, month, day

// Writes the schedule's date (day, year, month, in that order) and commits
// it, when the project has a schedule.
void WriteScheduleDate(CplProject& project, const Date& date) {
  CplProjectConfig schedule(project, kScheduleAdjustments, nullptr, 0);
  if (schedule.IsValid() == 0) return;
  for (const std::size_t part : {2u, 0u, 1u}) schedule.SetValue(kDateSlots[part].schedule, date[part].c_str(), 0);
  schedule.Commit();
}

}  // namespace

int UpdateCostBasisDate(CplProject& project, int fill_missing) {
  if (project.IsValid() == 0) {
    MessageBoxA(nullptr, "Invalid Project.", "Message", MB_OK);
    return 0;
  }
  CplProjectConfig basis(project, kStandardBasis, nullptr, 0);
  if (basis.IsValid() == 0) return 1;
  const Date defaults{pl::core::CostBasisYear(), "JAN", "1"};

  bool changed = false;
  if (fill_missing != 0) {
    for (std::size_t part = 0; part < defaults.size(); ++part) {
      CplSlot value;
      if (basis.GetValue(kDateSlots[part].basis, value) != 0) continue;
      basis.SetValue(kDateSlots[part].basis, defaults[part].c_str(), 0);
      changed = true;
    }
    if (!changed) {
      // The basis's own date goes to the schedule as it is.
      Date own;
      for (std::size_t part = 0; part < own.size(); ++part) {
        char text[256] = {};
        if (basis.GetValue(kDateSlots[part].basis, text, sizeof text) != 0) own[part] = text;
      }
      WriteScheduleDate(project, own);
    }
  } else {
    for (std::size_t part = 0; part < defaults.size(); ++part) {
      CplSlot value;
      if (basis.GetValue(kDateSlots[part].basis, value) == 0 || value.IsValid() == 0) continue;
      basis.SetValue(kDateSlots[part].basis, defaults[part].c_str(), 0);
      changed = true;
    }
  }
  if (changed) {
    basis.Commit();
    WriteScheduleDate(project, defaults);
  }
  return 1;
}

}  // namespace pl::upgrade
