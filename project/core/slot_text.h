// Inside the project layer: the whole text form of a value of an object.
#pragma once

#include <string>

#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/lists/cpl_string.h"

namespace pl::core {

// False (and `text` untouched) when the value cannot be read.
inline bool ReadSlotText(CplValueObject& object, const char* slot, std::string& text) {
  CplSlot value;
  CplString form;
  if (object.GetValue(slot, value) == 0 || value.GetValue(form) == 0) return false;
  text = form.str();
  return true;
}

// Empty when the value cannot be read.
inline std::string SlotTextOrEmpty(CplValueObject& object, const char* slot) {
  std::string text;
  ReadSlotText(object, slot, text);
  return text;
}

}  // namespace pl::core
