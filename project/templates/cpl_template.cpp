#include "project/templates/cpl_template.h"

#include <cstdlib>
#include <utility>

#include "platform/base/value_object.h"
#include "project/templates/cpl_template_list.h"

namespace {

long AttributeNumber(const CplString& text) { return std::strtol(text, nullptr, 10); }

}  // namespace

CplTemplate::CplTemplate(CplValueObject* /*object*/, int /*flag*/) {}

CplTemplate::CplTemplate(CplString name, int ip_flag, int /*flag*/) : m_name(name.str()), m_ip(ip_flag) {}

CplTemplate::CplTemplate(unsigned long class_id, const char* object_name, int ip_flag, int /*flag*/) {
  CplValueObject probe(0, nullptr, object_name, class_id);
  probe.SetValid(1);
  CplTemplate* held = nullptr;
  if (CplTemplateList::GetATemplate(&probe, &held) != 0 && held != nullptr) {
    m_slots = held->m_slots;
    m_attributes = held->m_attributes;
    SetValid(1);
  }
  m_name = object_name != nullptr ? object_name : "";
  m_ip = ip_flag;
}

int CplTemplate::SetValObject(CplValueObject* object) {
  m_valObject = object;
  return 1;
}

int CplTemplate::GetSlots(CStrList& names, int, int) {
  for (const std::string& slot : m_slots) names.Append(slot.c_str());
  return m_slots.empty() ? 0 : 1;
}

int CplTemplate::GetSlotUnits(const char* slot, CplString& units) {
  units.Empty();
  return GetSlotAttribute(slot, "Project Units", units);
}

int CplTemplate::GetSlotBaseUnits(const char* slot, CplString& units) {
  units.Empty();
  return GetSlotAttribute(slot, "Units", units);
}

int CplTemplate::GetAttribLists(CStrList& names, CStrList& attributes) {
  for (const std::string& slot : m_slots) {
    std::string blob;
    const auto found = m_attributes.find(slot);
    if (found != m_attributes.end()) {
      for (const auto& [attribute, value] : found->second) {
        if (!blob.empty()) blob += "#$!$#";
        blob += attribute + "#@!@#_$T$_C" + value;
      }
    }
    names.Append(slot.c_str());
    attributes.Append(blob.c_str());
  }
  return m_slots.empty() ? 0 : 1;
}

int CplTemplate::HasSlot(const char* slot) {
  if (slot == nullptr) return 0;
  for (const std::string& held : m_slots) {
    if (held == slot) return 1;
  }
  return 0;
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

void CplTemplate::AddSlot(const char* slot) {
  if (slot == nullptr || HasSlot(slot) != 0) return;
  m_slots.emplace_back(slot);
  SetValid(1);
}

void CplTemplate::SetSlotAttribute(const char* slot, const char* attribute, const char* value) {
  if (slot == nullptr || attribute == nullptr || value == nullptr) return;
  AddSlot(slot);
  m_attributes[slot][attribute] = value;
}

int CplTemplate::GetSlotScrollLists(const char* slot, CStrList& values, CStrList& descriptions) {
  values.RemoveAll();
  descriptions.RemoveAll();
  const auto found = slot != nullptr ? m_scrollLists.find(slot) : m_scrollLists.end();
  if (found == m_scrollLists.end() || found->second.empty()) return 0;
  for (const ScrollEntry& entry : found->second) {
    values.Append(entry.value.c_str());
    descriptions.Append(entry.description.c_str());
  }
  return 1;
}

int CplTemplate::GetSubScrollLists(const char* slot, unsigned int index, CStrList& values) {
  const auto found = slot != nullptr ? m_scrollLists.find(slot) : m_scrollLists.end();
  if (found == m_scrollLists.end() || index >= found->second.size()) return 0;
  const std::vector<std::string>& sub_values = found->second[index].sub_values;
  for (const std::string& value : sub_values) values.Append(value.c_str());
  return sub_values.empty() ? 0 : 1;
}

void CplTemplate::SetScrollList(const char* slot, std::vector<ScrollEntry> entries) {
  if (slot == nullptr) return;
  AddSlot(slot);
  m_scrollLists[slot] = std::move(entries);
}
