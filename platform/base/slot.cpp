/*
 * Wraps a SlotValue that holds a text, a number with units or a list, with a flag for whether it
 * was set. The SetValue forms build a whole new value and then mark it valid, so a refused input
 * leaves the former one in place. Unit conversion is delegated to one process-wide function
 * installed through SetUnitsConverter; until then only equal units match.
 */
#include "platform/base/slot.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/lists/text_codec.h"
#include "platform/objstore/text_form.h"

namespace {

PlUnitsConverter& Converter() {
  static PlUnitsConverter converter = nullptr;
  return converter;
}

}  // namespace

void SetUnitsConverter(PlUnitsConverter converter) { Converter() = converter; }

CplSlot::CplSlot(const char* text, int type) { SetValue(text, type); }

CplSlot::CplSlot(double number, const char* units) { SetValue(number, units); }

void CplSlot::Clear() {
  m_value = pl::objstore::SlotValue();
  m_valid = 0;
}

CStrList CplSlot::List() const {
  CStrList list;
  if (IsList()) {
    for (const std::string& entry : m_value.list) list.Append(entry.c_str());
  }
  return list;
}

int CplSlot::GetValue(CplString& out) const {
  if (!m_valid) {
    // The output is emptied as well, so no earlier text remains in it when the answer is 0.
    out.Empty();
    return 0;
  }
  out = pl::objstore::TextForm(m_value).c_str();
  return 1;
}

int CplSlot::SetValue(const char* text, int type) {
  if (text == nullptr) return 0;
  namespace store = pl::objstore;
  double number = 0;
  switch (type) {
    case PL_SLOT_TYPE_TEXT:
      m_value = store::SlotValue::Text(text);
      break;
    case PL_SLOT_TYPE_NUMBER:
      // Parsing goes into a local, so text that is no number leaves the slot unchanged.
      if (!store::ParseNumber(text, number)) return 0;
      m_value = store::SlotValue::Number(number);
      break;
    case PL_SLOT_TYPE_LIST:
      m_value = store::SlotValue::List(pl::lists::SplitEntries(text, store::kTextListSeparator));
      break;
    default:
      // " 12.5 " is a number; the text form of a number with units is that
      // number again; anything else stays text.
      m_value = store::ParseNumber(text, number) ? store::SlotValue::Number(number) : store::FromTextForm(text);
      break;
  }
  m_valid = 1;
  return 1;
}

int CplSlot::SetValue(double number, const char* units) {
  m_value = pl::objstore::SlotValue::Number(number, units != nullptr ? units : "");
  m_valid = 1;
  return 1;
}

int CplSlot::SetValue(const CStrList& list) {
  m_value = pl::objstore::SlotValue::List(list.Texts());
  m_valid = 1;
  return 1;
}

int CplSlot::GetValueInUnits(const char* units, double& out) const {
  if (!IsNumber() || units == nullptr) return 0;
  // Equal unit names need no converter, and neither does a number without units asked for in "".
  if (m_value.units == units) {
    out = m_value.number;
    return 1;
  }
  const PlUnitsConverter convert = Converter();
  return convert != nullptr && convert(m_value.number, m_value.units.c_str(), units, &out) != 0 ? 1 : 0;
}

// The slot keeps its own units and the given number is converted to them; a slot without units
// takes the given ones. Null units count as "": given to a slot in "M", they differ from it and go
// to the converter, and without one the answer is 0 and the slot is unchanged.
int CplSlot::ConvertValue(double number, const char* units) {
  const std::string from = units != nullptr ? units : "";
  if (!HasUnits() || from == m_value.units) return SetValue(number, HasUnits() ? m_value.units.c_str() : from.c_str());
  const CplSlot given(number, from.c_str());
  double converted = 0;
  if (!given.GetValueInUnits(m_value.units.c_str(), converted)) return 0;
  m_value.number = converted;
  return 1;
}

std::optional<double> NumberIn(const CplSlot& value) {
  if (value.IsNumber() != 0) return value.Number();
  const char* text = value.Text();
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(text, &end);
  // strtod reads a leading number and ignores the rest: "12 bar" gives 12, while "bar" consumes
  // nothing and gives no number.
  if (end == text) return std::nullopt;
  return number;
}
