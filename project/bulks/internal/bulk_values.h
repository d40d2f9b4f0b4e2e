// Inside the bulks: reading a bulk's values as text, the whole number at
// the start of a text (leading blanks, an optional sign, digits; 0 when
// there is none), as line and loop numbers are read, numbered descriptions,
// and the completion every instrument loop gets on commit.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/slot.h"
#include "platform/base/value_object.h"
#include "platform/lists/str_list.h"
#include "platform/proplib/proplib.h"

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

// `format` ("Line %d", "Loop %d") with `number`.
inline std::string Numbered(const char* format, long number) {
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<int>(number));
  return text;
}

// An instrument loop without a description is described by its loop number
// ("Loop %d"); then the property library may update its scroll lists, whose
// changed values are written back.
inline void CompleteInstrumentLoop(CplValueObject& loop_bulk) {
  std::string text;
  std::string loop;
  if (!ReadValueText(loop_bulk, "CpInstrumentItemDescription", text) &&
      ReadValueText(loop_bulk, "CpInstrumentLoopNumber", loop)) {
    loop_bulk.SetValue("CpInstrumentItemDescription", Numbered("Loop %d", LeadingInteger(loop)).c_str(), 0);
  }
  CStrList names;
  CStrList values;
  CStrList facets;
  if (loop_bulk.LoadAllSlots(names, values, facets, 0, 0) != 0 &&
      DynamicInstrumentScrollsUpdateInit(names, values, facets, "CpInstrumentProcessVariable") != 0) {
    loop_bulk.UnLoadAllSlots(names, values, facets, 0, 0);
  }
}

}  // namespace pl::bulks
