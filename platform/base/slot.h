// CplSlot: one slot value held in memory: a text, a number with units, or a
// list of texts; or nothing (invalid). Its text form is the store's (see
// platform/objstore/text_form.h): a number reads as its number and units.
//
// Unit conversion goes through the units library, which registers itself
// with SetUnitsConverter once the project's units are loaded; without it only
// values already in the wanted units convert.
#pragma once

#include <optional>

#include "platform/export.h"
#include "platform/lists/cpl_string.h"
#include "platform/lists/str_list.h"
#include "platform/objstore/value.h"

// Slot types of CplSlot(text, type) and SetValue(text, type).
inline constexpr int PL_SLOT_TYPE_ANY = 0;  // a number when the text is one, else the text form read back
inline constexpr int PL_SLOT_TYPE_TEXT = 1;
inline constexpr int PL_SLOT_TYPE_NUMBER = 2;
inline constexpr int PL_SLOT_TYPE_LIST = 3;  // the text is a text list

class PL_EXPORT CplSlot {
 public:
  CplSlot() = default;
  CplSlot(const char* text, int type);
  CplSlot(double number, const char* units);
  explicit CplSlot(pl::objstore::SlotValue value) : m_value(std::move(value)), m_valid(1) {}

  void Clear();
  int IsValid() const { return m_valid; }
  int IsNumber() const { return m_valid && m_value.kind == pl::objstore::SlotKind::kNumber ? 1 : 0; }
  int IsText() const { return m_valid && m_value.kind == pl::objstore::SlotKind::kText ? 1 : 0; }
  int IsList() const { return m_valid && m_value.kind == pl::objstore::SlotKind::kList ? 1 : 0; }
  int HasUnits() const { return IsNumber() && !m_value.units.empty() ? 1 : 0; }

  // 0 unless a number.
  double Number() const { return IsNumber() ? m_value.number : 0.0; }
  // "" unless a number with units.
  const char* Units() const { return IsNumber() ? m_value.units.c_str() : ""; }
  // The text of a text slot; null for any other.
  const char* Text() const { return IsText() ? m_value.text.c_str() : nullptr; }
  // The entries of a list slot (empty for any other).
  CStrList List() const;

  // The text form; 0 (and `out` emptied) when invalid.
  int GetValue(CplString& out) const;

  // Parses `text` by `type` (PL_SLOT_TYPE_...); 1, or 0 for a null text.
  int SetValue(const char* text, int type);
  int SetValue(double number, const char* units);
  int SetValue(const CStrList& list);

  // This number in `units` (through the units library); 0 when this is no
  // number or cannot be converted.
  int GetValueInUnits(const char* units, double& out) const;
  // Takes `number` given in `units` into this slot's units (or as it is
  // when this slot has none); 0 when the units cannot be converted.
  int ConvertValue(double number, const char* units);

  const pl::objstore::SlotValue& value() const { return m_value; }

 private:
  pl::objstore::SlotValue m_value;
  int m_valid = 0;
};

// The slot's number: a number slot's, or the number a text slot begins
// with (as strtod reads it); nothing for another slot or a text without one.
PL_EXPORT std::optional<double> NumberIn(const CplSlot& value);

// The units library's conversion: `value` from units `from` into `to` into
// `out`, 1 on success. Null unregisters.
using PlUnitsConverter = int (*)(double value, const char* from, const char* to, double* out);
PL_EXPORT void SetUnitsConverter(PlUnitsConverter converter);
