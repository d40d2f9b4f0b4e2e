// Inside the bulks: reading a bulk's values as text, and the whole number
// at the start of a text (leading blanks, an optional sign, digits; 0 when
// there is none), as line and loop numbers are read.
#pragma once

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/base/slot.h"
#include "platform/base/value_object.h"

namespace pl::bulks {

// The text form of a value; false when it cannot be read.
inline bool ReadValueText(CplValueObject& object, const char* name, std::string& text) {
  CplSlot value;
  if (object.GetValue(name, value) == 0) return false;
  CplString form;
  value.GetValue(form);
  text = form.str();
  return true;
}

inline long LeadingInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
  const std::size_t sign = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digits = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0) ++i;
  if (i == digits) return 0;
  return std::strtol(text.substr(sign, i - sign).c_str(), nullptr, 10);
}

}  // namespace pl::bulks
