// Fix-ups of files imported from older input decks: the design-pressure and
// design-temperature range tables of a design-criteria file, derived from
// its multiplier, increase and minimum values, and the interest rate of an
// investment-analysis file moved into the desired rate of return.
#include "project/config/design_criteria.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/base/generic_object.h"
#include "platform/base/odb.h"
#include "platform/ui/text_output.h"
#include "platform/units/units_calls.h"
#include "platform/util/float_text.h"
#include "project/core/object_file_use.h"

namespace {

constexpr const char* kDesignCriteria = "Design Criteria";
// Both the count CalcTable hands out and the number of rows SaveTable writes; the lists must have
// this length.
constexpr int kRanges = 5;
// Width of the middle ranges, in whichever base units the table uses.
constexpr double kRangeSpan = 100;

// What differs between the pressure and the temperature table.
struct Quantity {
  // Its presence marks a table as already made, and CalcTable then leaves the file alone.
  const char* count_slot;      // "Number of Design ... Ranges"
  const char* click_slot;      // "Design Pressure" / "Design Temperature"
  const char* base_units_slot;
  const char* slot_prefix;     // "DESIGN PRESSURE" / "DESIGN TEMPERATURE"
  // A factor for pressure (1.1 means 10 percent more), an amount to add for temperature.
  const char* step_slot;       // multiplier or increase
  double step_default;
  const char* minimum_slot;
  double minimum_default;
  const char* minimum_units;   // of a minimum given without units
  // The base units for each unit system: the minimum is converted to them and their name is stored
  // with the table.
  const char* metric_units;
  const char* ip_units;
  const char* empty_parameter;  // written for an empty parameter
};

constexpr Quantity kPressure = {"Number of Design Pressure Ranges",
                                "Design Pressure",
                                "Design Pressure Base Units",
                                "DESIGN PRESSURE",
                                "Design Pressure - Multiplier",
                                1.1,
                                "Minimum Design Pressure",
                                15,
                                "PSIG",
                                "KPA",
                                "PSIA",
                                "0"};
constexpr Quantity kTemperature = {"Number of Design Temperature Ranges",
                                   "Design Temperature",
                                   "Design Temperature Base Units",
                                   "DESIGN TEMPERATURE",
                                   "Design Temperature - Increase",
                                   50,
                                   "Minimum Design Temperature",
                                   50,
                                   "DEG F",
                                   "DEG C",
                                   "DEG F",
                                   "0.0"};

std::string Format(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

// The whole part, plus one when the fraction is above one half (exactly one
// half stays; a negative value loses its fraction).
double RoundMinimum(double value) {
  // So 29.7 gives 30, 29.5 gives 29 and -3.7 gives -3.
  const double whole = std::trunc(value);
  return value - whole > 0.5 ? whole + 1 : whole;
}

// Gives, for example, "DESIGN PRESSURE LOWER LIMIT RANGE 1"; ranges count from 1.
std::string RangeSlot(const Quantity& quantity, const char* part, int range) {
  return std::string(quantity.slot_prefix) + " " + part + " RANGE " + std::to_string(range);
}

// Works out the five ranges in memory and writes nothing to the file. A return of 0 means no table
// is to be saved, and the lists and the count are then as the caller passed them, since every
// refusal comes before the first change to them.
int CalcTable(const Quantity& quantity, bool is_pressure, char* file, CStrList& lower, CStrList& upper,
              CStrList& param_a, CStrList& param_b, int* count, int metric, unsigned long user_instance) {
  if (count == nullptr) return 0;
  CplGenericObject criteria(user_instance, file, kDesignCriteria);
  CplSlot slot;
  if (!criteria.IsValid() || criteria.GetValue(quantity.count_slot, slot) != 0) return 0;

  // A step that is missing or is not a number falls back to the default.
  const double step = criteria.GetValue(quantity.step_slot, slot) != 0 && slot.IsNumber() ? slot.Number()
                                                                                          : quantity.step_default;
  double minimum = quantity.minimum_default;
  std::string minimum_units = quantity.minimum_units;
  if (criteria.GetValue(quantity.minimum_slot, slot) != 0) {
    if (slot.IsNumber()) {
      minimum = slot.Number();
      if (slot.HasUnits()) minimum_units = slot.Units();
    } else {
      // Text that is not a number leaves the default minimum in force, but without units.
      minimum_units.clear();
    }
  }
  const char* base_units = metric != 0 ? quantity.metric_units : quantity.ip_units;
  // Preset to the unconverted minimum, which stands if units_adjust writes no result.
  double converted = minimum;
  units_adjust(minimum_units.c_str(), base_units, minimum, &converted);
  const double m = RoundMinimum(converted);
  // The parameters keep six decimals: a multiplier or increase they would
  // show as zero is refused, and the stored table stays as it is.
  const double parameter = is_pressure ? (step - 1) * 100 : step;
  // A multiplier of 1.1 gives a parameter of 10 and passes. One of 1.000000001 gives 0.0000001,
  // which six decimals show as 0.000000, and is refused.
  if (FixedFormShowsAsZero(parameter, 6)) {
    pl::ui::WriteText(std::string("Design criteria ") + file + ": \"" + quantity.step_slot + "\" " +
                      compiler_float_to_string(step) + " would be kept as a parameter of " + Format(parameter) +
                      ". The table is not made.\n");
    return 0;
  }

  *count = kRanges;
  lower.RemoveAll();
  upper.RemoveAll();
  param_a.RemoveAll();
  param_b.RemoveAll();
  const std::string a_rest = is_pressure ? Format((step - 1) * 100) : "0.0";
  const std::string b_rest = is_pressure ? "0.0" : Format(step);
  // Pressure starts at zero, temperature at absolute zero: -273.15 in metric units, -460
  // otherwise.
  lower.Append(is_pressure ? "0.0" : Format(metric != 0 ? -273.15 : -460.0).c_str());
  upper.Append(Format(m).c_str());
  // The first range, up to the minimum, carries the minimum itself in parameter B. The later ones
  // carry the percentage in A for pressure or the increase in B for temperature, with the other
  // parameter at zero.
  param_a.Append(is_pressure ? "-100" : "-100.0");
  param_b.Append(Format(m).c_str());
  double start = m;
  // Fills ranges 2 to 4; the first and the last are written outside the loop. With a minimum of 30
  // the limits run 0 to 30, 30 to 130, 130 to 230, 230 to 330, and from 330 on.
  for (int range = 2; range < *count; ++range, start += kRangeSpan) {
    lower.Append(Format(start).c_str());
    upper.Append(Format(start + kRangeSpan).c_str());
    param_a.Append(a_rest.c_str());
    param_b.Append(b_rest.c_str());
  }
  lower.Append(Format(start).c_str());
  // The last range has no upper limit. The empty text still has to be appended to keep the four
  // lists equally long.
  upper.Append("");
  param_a.Append(a_rest.c_str());
  param_b.Append(b_rest.c_str());
  return 1;
}

// Writes the lists as CalcTable left them. The metric flag must be the one used there, because it
// picks the units named beside the numbers.
int SaveTable(const Quantity& quantity, char* file, CStrList& lower, CStrList& upper, CStrList& param_a,
              CStrList& param_b, int* count, int metric, unsigned long user_instance) {
  CplGenericObject criteria(user_instance, file, kDesignCriteria, 0, nullptr, 1);
  if (!criteria.IsValid() || count == nullptr) return 0;
  // A null text is stored as an empty one.
  const auto text_at = [](CStrList& list, int index) {
    const char* text = list.GetTextAt(static_cast<unsigned long>(index));
    return std::string(text != nullptr ? text : "");
  };
  criteria.SetValue(quantity.count_slot, static_cast<double>(*count), "", 0);
  criteria.SetValue(quantity.click_slot, "<Click Here>", 0);
  criteria.SetValue(quantity.base_units_slot, metric != 0 ? quantity.metric_units : quantity.ip_units, 0);
  for (int i = 0; i < kRanges; ++i) {
    std::string a = text_at(param_a, i);
    std::string b = text_at(param_b, i);
    criteria.SetValue(RangeSlot(quantity, "LOWER LIMIT", i + 1).c_str(), text_at(lower, i).c_str(), 0);
    criteria.SetValue(RangeSlot(quantity, "UPPER LIMIT", i + 1).c_str(), text_at(upper, i).c_str(), 0);
    // Only empty parameters are replaced; an empty limit is written as it is, since it marks the
    // open end of the last range.
    criteria.SetValue(RangeSlot(quantity, "PARAMETER A", i + 1).c_str(),
                      a.empty() ? quantity.empty_parameter : a.c_str(), 0);
    criteria.SetValue(RangeSlot(quantity, "PARAMETER B", i + 1).c_str(),
                      b.empty() ? quantity.empty_parameter : b.c_str(), 0);
  }
  return 1;
}

}  // namespace

int pl::config::CalcDesCritData_Pres(char* file, CStrList& lower, CStrList& upper, CStrList& param_a,
                                    CStrList& param_b, int* count, int metric, unsigned long user_instance) {
  return CalcTable(kPressure, true, file, lower, upper, param_a, param_b, count, metric, user_instance);
}

int pl::config::CalcDesCritData_Temp(char* file, CStrList& lower, CStrList& upper, CStrList& param_a,
                                    CStrList& param_b, int* count, int metric, unsigned long user_instance) {
  return CalcTable(kTemperature, false, file, lower, upper, param_a, param_b, count, metric, user_instance);
}

int pl::config::SaveData_Pres(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b,
                             int* count, int metric, unsigned long user_instance) {
  return SaveTable(kPressure, file, lower, upper, param_a, param_b, count, metric, user_instance);
}

int pl::config::SaveData_Temp(char* file, CStrList& lower, CStrList& upper, CStrList& param_a, CStrList& param_b,
                             int* count, int metric, unsigned long user_instance) {
  return SaveTable(kTemperature, file, lower, upper, param_a, param_b, count, metric, user_instance);
}

// Returns 1 once the file could be opened for use, whether or not a table was made. Each table is
// saved only if its calculation succeeded, so one already in the file is not overwritten.
int pl::config::DesCritFileUpdateAfterImport(char* file, int metric, unsigned long user_instance) {
  const CplODB db(user_instance, file, 0);
  if (!db.IsValid()) return 0;
  const pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  CStrList lower, upper, param_a, param_b;
  // Shared by both tables; each successful calculation sets it anew before the save reads it.
  int count = 0;
  if (pl::config::CalcDesCritData_Pres(file, lower, upper, param_a, param_b, &count, metric, user_instance) != 0) {
    pl::config::SaveData_Pres(file, lower, upper, param_a, param_b, &count, metric, user_instance);
  }
  if (pl::config::CalcDesCritData_Temp(file, lower, upper, param_a, param_b, &count, metric, user_instance) != 0) {
    pl::config::SaveData_Temp(file, lower, upper, param_a, param_b, &count, metric, user_instance);
  }
  return 1;
}

// Returns nonzero only when the interest rate was copied. A file that already has a desired rate
// gives 0, although its interest rate is removed.
int pl::config::InvestAnalFileUpdateAfterImport(char* file, unsigned long user_instance) {
  const CplODB db(user_instance, file, 0);
  if (!db.IsValid()) return 0;
  const pl::facade::ObjectFileUse use(file, pl::facade::ObjectFileUse::Mode::kWrite);
  if (!use.ok()) return 0;
  CplGenericObject parameters(user_instance, file, "Investment Analysis Parameters", 0, nullptr, 1);
  if (!parameters.IsValid()) return 0;
  CplSlot interest;
  CplString interest_text;
  // A missing or empty interest rate ends the work before anything has changed.
  if (parameters.GetValue("Interest Rate", interest) == 0 || interest.GetValue(interest_text) == 0 ||
      interest_text.IsEmpty()) {
    return 0;
  }
  int copied = 0;
  CplSlot desired;
  CplString desired_text;
  if (parameters.GetValue("Desired Rate of Return", desired) == 0 || desired.GetValue(desired_text) == 0 ||
      desired_text.IsEmpty()) {
    copied = parameters.SetValue("Desired Rate of Return", interest, 0);
  }
  // Also removed when the desired rate was there before and kept its own value. A second run then
  // stops at the check for an interest rate.
  parameters.DeleteAttribute("Interest Rate");
  return copied;
}
