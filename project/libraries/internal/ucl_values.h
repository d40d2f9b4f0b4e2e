// Inside the unit-cost library code: reading a value as text or as a
// number, the way the library, its items and their entries decide whether
// a value "reads as a number" (its text form taken as a slot value).
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"

namespace pl::libraries {

// The text form of a value; nothing when it cannot be read.
inline std::optional<std::string> ReadValueText(CplValueObject& object, const char* name) {
  CplSlot value;
  if (object.GetValue(name, value) == 0) return std::nullopt;
  CplString form;
  value.GetValue(form);
  return form.str();
}

// The value as a number: a number, or a text that reads as one.
inline std::optional<double> ReadValueNumber(CplValueObject& object, const char* name) {
  const std::optional<std::string> text = ReadValueText(object, name);
  if (!text) return std::nullopt;
  const CplSlot parsed(text->c_str(), PL_SLOT_TYPE_ANY);
  if (parsed.IsNumber() == 0) return std::nullopt;
  return parsed.Number();
}

// A conversion factor that may divide costs: finite and above 0.
inline bool IsUsableFactor(double factor) { return std::isfinite(factor) && factor > 0; }

}  // namespace pl::libraries
