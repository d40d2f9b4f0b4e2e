// The units line ("LM") of a flat file: the units object (class 22002),
// whose "GpExLibUnitsOfMeasure" gives the file's unit system, "I-P" or
// "Metric".
#include <strings.h>

#include <memory>

#include "platform/base/slot.h"
#include "project/config/config_in_memory.h"
#include "project/flatfiles/cpl_flat_file.h"
#include "project/flatfiles/internal/card_kind.h"

namespace {

constexpr unsigned long kUnitsClass = 22002;
constexpr const char* kUnitSystemSlot = "GpExLibUnitsOfMeasure";

}  // namespace

int CplFlatFile::LoadUOM(CStrList& lines) {
  m_uom.reset();
  if (lines.GetLength() == 0) return 0;
  m_uom = std::make_shared<CplProjectConfigInMemory>(kUnitsClass, FnWithPath().c_str(), nullptr, nullptr);
  // Two or more units lines leave the object empty: the file then has no
  // unit system.
  const pl::flatfiles::BoundTemplate bound(*m_uom);
  if (bound.Get() == nullptr || lines.GetLength() != 1) return 0;
  // The upgrade's units line of a split insulation table keeps its own
  // columns (flat_card_placement.h).
  const bool insulation = ClassId() == 22021 || ClassId() == 22023;
  return pl::flatfiles::ReadUnitsLine(*bound.Get(), lines, *m_uom, !insulation);
}

int CplFlatFile::HasUOM() { return m_uom != nullptr && m_uom->IsValid() != 0 ? 1 : 0; }

int CplFlatFile::GetUnits(int& metric) {
  metric = 0;
  if (HasUOM() == 0) return 0;
  CplSlot value;
  CplString text;
  if (m_uom->GetValue(kUnitSystemSlot, value) == 0 || value.GetValue(text) == 0) return 0;
  if (strcasecmp(text.Text(), "I-P") == 0) return 1;
  if (strcasecmp(text.Text(), "Metric") == 0) {
    metric = 1;
    return 1;
  }
  return 0;
}

int CplFlatFile::SetUOMValue(const char* slot, const char* value) {
  if (m_uom == nullptr) {
    m_uom = std::make_shared<CplProjectConfigInMemory>(kUnitsClass, FnWithPath().c_str(), nullptr, nullptr);
  }
  return m_uom->SetValue(slot, value, 0);
}

int CplFlatFile::SetUOMValue(const char* slot, CplSlot& value) {
  if (m_uom == nullptr) {
    m_uom = std::make_shared<CplProjectConfigInMemory>(kUnitsClass, FnWithPath().c_str(), nullptr, nullptr);
  }
  return m_uom->SetValue(slot, value, 0);
}
