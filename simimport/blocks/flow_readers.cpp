// Readers of valves, tees, mixers, separators and flashes.
#include <memory>
#include <string>

#include "records/process/VcpFlash.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpHeatCurvePoint.h"
#include "records/simb/VcpMixer.h"
#include "simimport/blocks/block_values.h"
#include "simimport/blocks/reader_rows.h"
#include "simimport/flowsheet/flow_blocks.h"

using pl::simimport::EntryCount;
using pl::simimport::FirstOf;
using pl::simimport::WriteConditions;

namespace {

// One column of a flash's heat curve: the block slot that names its object,
// the unit slot written beside it (none for the vapour fraction) and the
// point property it holds.
struct CurveColumn {
  // Also forms the tail of the side object's own name, since CplSimFlash::ReadData passes it to
  // SideObjectName.
  const char* slot;
  const char* unit_slot;
  const char* units;
  // A pointer to a getter lets one loop read a different property of the same point for each
  // column.
  const VcpReal& (VcpHeatCurvePoint::*value)() const;
};

// CplSimFlash::ReadData opens one object per row and keeps it at the row's index, so a row added
// here gets its name slot, object and values with no other change.
constexpr CurveColumn kCurveColumns[] = {
    {"HCURVE DUTY", "HCURVE DUTY UNITS", "J/s", &VcpHeatCurvePoint::PointDuty},
    {"HCURVE TEMPERATURE", "HCURVE TEMPERATURE UNITS", "K", &VcpHeatCurvePoint::PointTemperature},
    {"HCURVE PRESSURE", "HCURVE PRESSURE UNITS", "Pa", &VcpHeatCurvePoint::PointPressure},
    {"HCURVE VAPOR FRACTION", nullptr, nullptr, &VcpHeatCurvePoint::PointVapourFraction},
};

}  // namespace

// A record that is null or fails the cast ends the read before the base class has written
// anything.
void CplSimValve::ReadData() {
  auto* valve = dynamic_cast<VcpMixer*>(GetVcpRecord());
  if (valve == nullptr) return;
  // The base read has to come first: it fills the stream lists from the record's connections, and
  // FirstOf looks into them next.
  CplSimBlock::ReadData();
  if (VcpStream* product = FirstOf(m_ProductStreams)) {
    WriteConditions(*this, *product, "OPERATING TEMP.", "OPERATING PRESS.");
  }
  SetValue("PRES. DROP (SIM)", static_cast<double>(valve->PressureDrop()), "Pa", 0);
}

void CplSimTee::ReadData() {
  if (GetVcpRecord() == nullptr) return;
  CplSimBlock::ReadData();
  // Conditions and flow are both taken from the inlet; without a feed the tee keeps just what the
  // base read wrote.
  if (VcpStream* feed = FirstOf(m_FeedStreams)) {
    WriteConditions(*this, *feed, "OPERATING TEMP.", "OPERATING PRESS.");
    SetValue("MASS FLOW (SIM)", static_cast<double>(feed->TotalMassFlow()), "kg/s", 0);
  }
}

void CplSimMixer::ReadData() {
  if (GetVcpRecord() == nullptr) return;
  CplSimBlock::ReadData();
  if (VcpStream* product = FirstOf(m_ProductStreams)) {
    WriteConditions(*this, *product, "OPERATING TEMP.", "OPERATING PRESS.");
  }
}

void CplSimSep::ReadData() {
  auto* separator = dynamic_cast<VcpBlock*>(GetVcpRecord());
  if (separator == nullptr) return;
  CplSimBlock::ReadData();
  SetValue("HEAT DUTY (SIM)", static_cast<double>(separator->Duty()), "J/s", 0);
}

void CplSimFlash::ReadData() {
  auto* flash = dynamic_cast<VcpFlash*>(GetVcpRecord());
  if (flash == nullptr) return;
  CplSimBlock::ReadData();
  pl::simimport::WriteRows(*this, *flash, pl::simimport::FlashRows());

  // The row values are already written here, so a flash without a curve, or with an empty one,
  // goes without the curve objects alone. Further curves after location 0 are not read.
  if (EntryCount(flash->HeatCurves().Length()) == 0) return;
  VcpHeatCurve curve = flash->HeatCurves().ValueAtLocation(0);
  const int points = EntryCount(curve.CurvePoints().Length());
  if (points == 0) return;

  // Curve objects are named after the block itself, also in a sub-flowsheet.
  const std::string block_name = pl::simimport::PlainBlockName(*flash);
  // The objects stay alive across both loops because values arrive point by point, and each point
  // gives one value to each object.
  std::unique_ptr<CplSimulationOp> objects[std::size(kCurveColumns)];
  for (std::size_t i = 0; i < std::size(kCurveColumns); ++i) {
    const CurveColumn& column = kCurveColumns[i];
    const std::string name = pl::simimport::SideObjectName(block_name, column.slot);
    SetValue(column.slot, name.c_str(), 0);
    if (column.unit_slot != nullptr) SetValue(column.unit_slot, column.units, 0);
    objects[i] = std::make_unique<CplSimulationOp>(UserInstance(), FnWithPath().c_str(), name.c_str(), 1);
  }
  for (int location = 0; location < points; ++location) {
    VcpHeatCurvePoint point = curve.CurvePoints().ValueAtLocation(location);
    // Locations count from 0 and slots from 1, so three points fill slots 1, 2 and 3.
    const std::string slot = std::to_string(location + 1);
    for (std::size_t i = 0; i < std::size(kCurveColumns); ++i) {
      // No unit goes with the number; the block's unit slot states it once for the whole column.
      objects[i]->SetValue(slot.c_str(), static_cast<double>((point.*kCurveColumns[i].value)()), nullptr, 0);
    }
  }
}
