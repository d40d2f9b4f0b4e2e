#include "project/templates/cpl_template.h"

#include <cstdlib>

namespace {

long AttributeNumber(const CplString& text) { return std::strtol(text, nullptr, 10); }

}  // namespace

CplTemplate::CplTemplate(CplValueObject* /*object*/, int /*flag*/) {}

CplTemplate::CplTemplate(CplString name, int /*ip_flag*/, int /*flag*/) : m_name(name.str()) {}

int CplTemplate::GetSlotUnits(const char* slot, CplString& units) {
  units.Empty();
  return GetSlotAttribute(slot, "Project Units", units);
}

int CplTemplate::GetSlotBaseUnits(const char* slot, CplString& units) {
  units.Empty();
  return GetSlotAttribute(slot, "Units", units);
}

int CplTemplate::HasSlot(const char* slot) {
  return slot != nullptr && m_attributes.count(slot) != 0 ? 1 : 0;
}

int CplTemplate::GetSlotAttribute(const char* slot, const char* attribute, CplString& value) {
  if (slot == nullptr || attribute == nullptr) return 0;
  const auto found = m_attributes.find(slot);
  if (found == m_attributes.end()) return 0;
  const auto attribute_found = found->second.find(attribute);
  if (attribute_found == found->second.end()) return 0;
  value = attribute_found->second.c_str();
  return 1;
}

int CplTemplate::HasCurrencyUnit(const char* slot) {
  CplString value;
  if (slot == nullptr || *slot == '\0' || GetSlotAttribute(slot, "Currency Unit", value) == 0) return 0;
  return AttributeNumber(value) != 0 ? 1 : 0;
}

int CplTemplate::IsPileSizeField(const char* slot, int& flag) {
  CplString value;
  if (GetSlotAttribute(slot, "Scroll List", value) == 0) return 0;
  const long list = AttributeNumber(value);
  if (list != 1067 && list != 1068) return 0;
  flag = list == 1067 ? 1 : 0;
  return 1;
}

int CplTemplate::IsWireSizeField(const char* slot, int& flag) {
  CplString value;
  if (GetSlotAttribute(slot, "Scroll List", value) == 0) return 0;
  switch (AttributeNumber(value)) {
    case 670:
    case 262:
    case 1008:
    case 1009:
      flag = 1;
      return 1;
    case 958:
    case 957:
    case 1010:
    case 1011:
      flag = 0;
      return 1;
    default:
      return 0;
  }
}

void CplTemplate::SetSlotAttribute(const char* slot, const char* attribute, const char* value) {
  if (slot == nullptr || attribute == nullptr || value == nullptr) return;
  m_attributes[slot][attribute] = value;
  SetValid(1);
}
