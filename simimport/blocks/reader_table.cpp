/*
 * Writes single record properties into slots, with one WriteProperty overload for each property
 * type that a table row can name. WriteRows picks the overload from the type the row's accessor
 * returns, and the form then decides how the value is passed to SetValue.
 */
#include "simimport/blocks/reader_table.h"

#include <strings.h>

#include <optional>

#include "platform/util/whole_number.h"
#include "runtime/core/VString.h"

namespace pl::simimport {

// An absent text matches no word, not even an empty one.
bool EqualsNoCase(const std::optional<std::string>& text, const char* word) {
  return text && strcasecmp(text->c_str(), word) == 0;
}

std::optional<std::string> TextValue(const VcpString& property) {
  VString text = property;
  const char* value = text.CValue();
  if (value == nullptr) return std::nullopt;
  // The characters are copied, so the result does not depend on the local VString.
  return std::string(value);
}

void WriteProperty(CplSimulationOp& object, const char* slot, const VcpReal& property, SlotForm form,
                   const char* units) {
  const double value = property;
  if (form == SlotForm::kInteger) {
    // A value no integer holds is not written, as a missing one.
    const std::optional<int> whole = pl::util::WholePart<int>(value);
    if (property.isNull() || !whole) return;
    object.SetValue(slot, *whole, units, 0);
    return;
  }
  object.SetValue(slot, value, units, 0);
}

void WriteProperty(CplSimulationOp& object, const char* slot, const VcpInteger& property, SlotForm form,
                   const char* units) {
  const int value = property;
  if (form == SlotForm::kNumber) {
    // Read as a real, an absent integer is the missing real.
    if (property.isNull()) return;
    object.SetValue(slot, static_cast<double>(value), units, 0);
    return;
  }
  object.SetValue(slot, value, units, 0);
}

void WriteProperty(CplSimulationOp& object, const char* slot, const VcpString& property, SlotForm /*form*/,
                   const char* /*units*/, RowCondition condition) {
  const std::optional<std::string> text = TextValue(property);
  // Only an absent text is skipped, and only under kTextHoldsValue; under kAlways it is written as
  // an empty text. A text that is present but empty is written either way.
  if (!text && condition == RowCondition::kTextHoldsValue) return;
  object.SetValue(slot, text ? text->c_str() : "", 0);
}

}  // namespace pl::simimport
