/*
 * Copies the first heating curve and the first cooling curve of a column into profile objects.
 * WriteHeatCurves runs WritePass once per curve kind, and the CurvePass it hands over selects the
 * array to read and the slots to write. Duty, temperature, pressure and vapour fraction of one
 * point share a key across the four profiles, so a point is found again by its number.
 */
#include "simimport/columns/heat_curves.h"

#include <array>
#include <memory>

#include "records/process/VcpColumn.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpHeatCurvePoint.h"
#include "simimport/columns/column_objects.h"

namespace pl::simimport::columns {

namespace {

struct CurvePass {
  // A pointer to member function, so one routine serves both kinds of curve; it is called on the
  // column as (column.*pass.curves)().
  VcpArray<VString, VcpHeatCurve>& (VcpColumn::*curves)();
  std::array<const char*, 4> labels;  // duty, temperature, pressure, vapour fraction
  std::array<const char*, 3> unit_slots;  // duty, temperature, pressure
};

void WritePass(CplSimulationOp& owner, const std::string& owner_name, VcpColumn& column, const CurvePass& pass) {
  std::array<std::unique_ptr<CplSimulationOp>, 4> profiles;
  std::array<std::string, 4> names;
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    names[i] = Joined(owner_name, pass.labels[i]);
    profiles[i] = MakeObject(owner, names[i]);
  }
  VcpArray<VString, VcpHeatCurve>& curves = (column.*pass.curves)();
  // The profile objects have been requested by now, but without a curve the owner gets neither
  // their names nor the unit slots.
  if (EntryCount(curves.Length()) == 0) return;
  constexpr std::array<const char*, 3> kUnits = {"J/s", "K", "Pa"};
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    owner.SetValue(pass.labels[i], names[i].c_str(), 0);
    // Vapour fraction, index 3, has no unit, so the bound check also keeps the index inside the
    // two three-entry arrays.
    if (i < kUnits.size()) owner.SetValue(pass.unit_slots[i], kUnits[i], 0);
  }
  VcpHeatCurve curve = curves.ValueAtLocation(0);
  VcpArray<VcpNoId, VcpHeatCurvePoint>& points = curve.CurvePoints();
  for (int p = 0; p < EntryCount(points.Length()); ++p) {
    VcpHeatCurvePoint point = points.ValueAtLocation(p);
    // Keys count from 1: the point at location 0 is stored under "1".
    const std::string key = std::to_string(p + 1);
    profiles[0]->SetValue(key.c_str(), static_cast<double>(point.PointDuty()), nullptr, 0);
    profiles[1]->SetValue(key.c_str(), static_cast<double>(point.PointTemperature()), nullptr, 0);
    profiles[2]->SetValue(key.c_str(), static_cast<double>(point.PointPressure()), nullptr, 0);
    profiles[3]->SetValue(key.c_str(), static_cast<double>(point.PointVapourFraction()), nullptr, 0);
  }
}

}  // namespace

void WriteHeatCurves(CplSimulationOp& owner, const std::string& owner_name, VcpColumn& column) {
  WritePass(owner, owner_name, column,
            {&VcpColumn::HeatingCurves,
             {"HCURVE DUTY", "HCURVE TEMPERATURE", "HCURVE PRESSURE", "HCURVE VAPOR FRACTION"},
             {"HCURVE DUTY UNITS", "HCURVE TEMPERATURE UNITS", "HCURVE PRESSURE UNITS"}});
  WritePass(owner, owner_name, column,
            {&VcpColumn::CoolingCurves,
             {"CCURVE DUTY", "CCURVE TEMPERATURE", "CCURVE PRESSURE", "CCURVE VAPOR FRACTION"},
             {"CCURVE DUTY UNITS", "CCURVE TEMPERATURE UNITS", "CCURVE PRESSURE UNITS"}});
}

}  // namespace pl::simimport::columns
