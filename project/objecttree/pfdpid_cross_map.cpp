/*
 * Turns an equipment model's name into the name of one object of the cross-map file and answers
 * which P&ID line and port belong to a PFD port. Everything is read in the constructor: the
 * helpers choose file and object, Validate tests them, and ReadRows fills the lists and checks
 * their lengths. A lookup finds the row of its key in one PFD list and takes the same row of the
 * P&ID lists. The lookups rest on the checks of ReadRows, so they first ask IsValid.
 */
#include "project/objecttree/pfdpid_cross_map.h"

#include <cstring>
#include <string_view>

#include "platform/base/generic_object.h"
#include "platform/base/slot.h"
#include "platform/base/value_slot.h"
#include "platform/util/app_files.h"

namespace {

// ReadRows puts slot i into m_lists[i], so this order must be that of the enum ListSlot.
// "Direction", at index 4, is the P&ID port's direction although its name does not say so.
constexpr const char* kListSlotNames[] = {"PFDPortDirection", "PFDPortFunction", "PFDPortID",
                                          "PFDPortName",      "Direction",       "PIDLineNumber",
                                          "PIDLineDescription", "PIDPortName"};
constexpr const char* kXMLFileNameSlot = "PIDXMLFileName";
constexpr const char* kApplicationSlot = "CpApplication";
// The components live in the scenario's project file, in the current directory.
constexpr const char* kProjectFile = "proj";

constexpr const char* kTowerMap = "DTW TOWER";
constexpr const char* kAbsorberMap = "DTW TOWER - ABS";

bool IsTrayedColumn(std::string_view model) {
  return model == "DTW TOWER" || model == "DTW TRAYED" || model == "DDDTTRAYED";
}

bool IsPackedColumn(std::string_view model) { return model == "DTW PACKED" || model == "DDDTPACKED"; }

// The component's "CpApplication"; empty when it has none.
std::string ComponentApplication(unsigned long user_instance, const char* component) {
  // An empty answer is no error: MapObjectName then takes the default map of the column kind.
  if (component == nullptr || component[0] == '\0') return {};
  CplGenericSlot slot(user_instance, kProjectFile, component, kApplicationSlot);
  if (slot.Exists() == 0) return {};
  CplGenericObject object(user_instance, kProjectFile, component);
  CplSlot value;
  int inherited = 0;
  if (object.GetValueWithInheritance(kApplicationSlot, value, &inherited) == 0) return {};
  CplString text;
  if (value.GetValue(text) == 0) return {};
  return text.str();
}

// The object that holds the map of `model` (already trimmed).
std::string MapObjectName(unsigned long user_instance, const std::string& model, const char* component) {
  if (IsTrayedColumn(model)) {
    return ComponentApplication(user_instance, component) == "ABSORB" ? kAbsorberMap : kTowerMap;
  }
  // The defaults of the two column kinds are opposite: with no application, "DTW TRAYED" reads
  // "DTW TOWER" but "DTW PACKED" reads "DTW TOWER - ABS".
  if (IsPackedColumn(model)) {
    return ComponentApplication(user_instance, component) == "DISTIL" ? kTowerMap : kAbsorberMap;
  }
  return model;
}

std::string MapObjectName(unsigned long user_instance, const char* model, const char* component) {
  // The column tests compare whole texts exactly, so blanks must go first; otherwise " DTW PACKED"
  // would be taken for an object name of its own.
  CplString trimmed(model != nullptr ? model : "");
  trimmed.Trim();
  return MapObjectName(user_instance, trimmed.str(), component);
}

std::string CrossMapFile() {
  char file[CplAppFiles::kPathSize] = {};
  if (CplAppFiles::GetPFDPIDCrossMapFile(file, sizeof file) == 0) return {};
  return file;
}

}  // namespace

CplPFDPIDCrossMap::CplPFDPIDCrossMap(unsigned long user_instance, const char* model, const char* component,
                                     int validate)
    : CplValueObject(user_instance, CrossMapFile().c_str(), MapObjectName(user_instance, model, component).c_str(),
                     kClassId) {
  // Rows are read only after Validate succeeds. Incomplete ones make the map invalid, which turns
  // the later lookups into a plain 0.
  if (Validate(validate) != 0 && !ReadRows()) SetValid(0);
}

int CplPFDPIDCrossMap::Exists() {
  if (m_fn.empty() || OpenFile(0) == 0) return 0;
  const int exists = CplValueObject::Exists();
  CloseFile(0, 0);
  return exists;
}

bool CplPFDPIDCrossMap::ReadRows() {
  for (int i = 0; i < kListSlotCount; ++i) {
    CplSlot value;
    // An absent slot just leaves its list empty; the length checks below decide whether that
    // matters.
    if (GetValue(kListSlotNames[i], value) == 0) continue;
    if (value.IsList() != 0) {
      for (const std::string& text : value.List().Texts()) m_lists[i].Append(text.c_str());
    } else {
      CplString text;
      if (value.GetValue(text) != 0) m_lists[i].Append(text);
    }
  }
  CplSlot xml;
  CplString xml_text;
  if (GetValue(kXMLFileNameSlot, xml) != 0 && xml.GetValue(xml_text) != 0) m_xmlFileName = xml_text.str();

  // With 5 port names and 3 line numbers, the other PFD lists need at least 5 entries and the
  // other P&ID lists at least 3.
  m_pfdRows = m_lists[kPFDPortName].GetLength();
  m_pidRows = m_lists[kPIDLineNumber].GetLength();
  if (xml_text.IsBlank() != 0) return false;
  for (ListSlot pfd : {kPFDPortDirection, kPFDPortFunction, kPFDPortID}) {
    if (m_lists[pfd].GetLength() < m_pfdRows) return false;
  }
  for (ListSlot pid : {kPIDPortDirection, kPIDLineDescription, kPIDPortName}) {
    if (m_lists[pid].GetLength() < m_pidRows) return false;
  }
  return true;
}

int CplPFDPIDCrossMap::GetPIDPortInfo(ListSlot list, const CplString& key, CplString& line_number,
                                      CplString& line_description, CplString& port_name) const {
  if (IsValid() == 0 || key.IsBlank() != 0) return 0;
  const long row = m_lists[list].GetIndex(key.Text());
  // With 3 P&ID rows, a port found in row 3 has no counterpart. Below that limit ReadRows has
  // ensured an entry in all three lists, and the outputs are written only after this test.
  if (row < 0 || static_cast<unsigned long>(row) >= m_pidRows) return 0;
  const auto at = static_cast<unsigned long>(row);
  line_number = m_lists[kPIDLineNumber].GetTextAt(at);
  line_description = m_lists[kPIDLineDescription].GetTextAt(at);
  port_name = m_lists[kPIDPortName].GetTextAt(at);
  return 1;
}

int CplPFDPIDCrossMap::GetPIDPortInfoByPFDName(CplString pfd_name, CplString& line_number,
                                               CplString& line_description, CplString& port_name) {
  return GetPIDPortInfo(kPFDPortName, pfd_name, line_number, line_description, port_name);
}

int CplPFDPIDCrossMap::GetPIDPortInfoByPFDID(CplString pfd_id, CplString& line_number, CplString& line_description,
                                             CplString& port_name) {
  return GetPIDPortInfo(kPFDPortID, pfd_id, line_number, line_description, port_name);
}

int CplPFDPIDCrossMap::GetPIDXMLFile(char* buffer) {
  if (buffer == nullptr || IsValid() == 0) return 0;
  // A name of 511 bytes still fits, as its terminating zero is the 512th; one of 512 is refused.
  if (m_xmlFileName.size() >= static_cast<std::size_t>(kXMLFileNameSize)) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, m_xmlFileName.c_str(), m_xmlFileName.size() + 1);
  return 1;
}

void CplPFDPIDCrossMap::SetComponentName(const char* name) {
  if (name == nullptr) {
    m_componentName.reset();
  } else {
    m_componentName = name;
  }
}
