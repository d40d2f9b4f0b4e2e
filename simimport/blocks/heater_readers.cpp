// Readers of utilities, heaters and coolers.
#include <strings.h>

#include <array>
#include <cmath>
#include <string_view>
#include <memory>
#include <string>

#include "platform/base/slot.h"
#include "project/core/simulator_type.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpHeatCurvePoint.h"
#include "records/simb/VcpHeater.h"
#include "simimport/blocks/reader_table.h"
#include "simimport/blocks/series_object.h"
#include "simimport/flowsheet/CplSimUtility.h"
#include "simimport/flowsheet/heater_blocks.h"
#include "simimport/flowsheet/walk_support.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/open/CplSimulationDB.h"

namespace {

using pl::simimport::Present;
using pl::simimport::RecordAs;
using pl::simimport::TextValue;

// Compares the whole text, so "Electric Power" does not equal "Power"; ContainsNoCase is the one
// that accepts a part.
bool EqualsNoCase(const std::string& text, const char* word) { return strcasecmp(text.c_str(), word) == 0; }
// Tries each start position in turn, so a word also matches inside a longer one: "refri" is found
// in "Refrigerated Water". The word must not be null, since a string_view is built from it before
// anything else.
bool ContainsNoCase(const std::string& text, const char* word) {
  const std::string_view wanted(word);
  if (wanted.size() > text.size()) return false;
  for (size_t at = 0; at + wanted.size() <= text.size(); ++at) {
    if (strncasecmp(text.c_str() + at, word, wanted.size()) == 0) return true;
  }
  return false;
}

// The fluid of a utility by the first word its name holds; the pressure in
// "PSIA" where the fluid has one.
struct UtilityFluid {
  // Alternatives for the same fluid; an unused second place is null and has to be skipped before
  // the search.
  std::array<const char*, 2> words;
  const char* fluid;
  double pressure;  // 0: none
};
// The order decides when a name holds several words. "Refrigerated Water" matches both the first
// and the second row and becomes Propane at 15.5, so the refrigerant row must stay above the water
// row.
constexpr UtilityFluid kUtilityFluids[] = {
    {{"refri", nullptr}, "Propane", 15.5},
    {{"Water", "cw"}, "Water", 50.0},
    {{"Oil", nullptr}, "Low Temp Hot Oil", 25.0},
    {{"Air", nullptr}, "Air", 0.0},
};

// The heat-curve objects of a heater: the slot announcing each, its unit
// slot, and the point property each holds.
struct CurveQuantity {
  const char* slot;
  const char* units_slot;
  const char* units;
  const VcpReal& (VcpHeatCurvePoint::*member)() const;
};
// The row index is also the index of the object opened for it in CplSimHeater::ReadData. The duty
// column takes PointCurveDuty, while the heater's fallback duty is taken from PointDuty.
constexpr CurveQuantity kCurveQuantities[] = {
    {"HCURVE DUTY", "HCURVE DUTY UNITS", "J/s", &VcpHeatCurvePoint::PointCurveDuty},
    {"HCURVE TEMPERATURE", "HCURVE TEMPERATURE UNITS", "K", &VcpHeatCurvePoint::PointTemperature},
    {"HCURVE PRESSURE", "HCURVE PRESSURE UNITS", "Pa", &VcpHeatCurvePoint::PointPressure},
    {"HCURVE VAPOR FRACTION", nullptr, nullptr, &VcpHeatCurvePoint::PointVapourFraction},
};

// The first curve of a heater, when it has one with at least one point.
std::optional<VcpHeatCurve> FirstCurve(VcpHeater& heater) {
  if (pl::simimport::EntriesOf(heater.HeatCurves()) == 0) return std::nullopt;
  VcpHeatCurve curve = heater.HeatCurves().ValueAtLocation(0);
  if (pl::simimport::EntriesOf(curve.CurvePoints()) == 0) return std::nullopt;
  return curve;
}

// The heat flow of an energy stream: its own, else its first substream's.
double EnergyStreamDuty(VcpStream& stream) {
  const double own = stream.Duty();
  if (Present(own)) return own;
  // With no substream the missing value is returned, which lets the heater go on to its curve.
  if (pl::simimport::EntriesOf(stream.Substreams()) == 0) return VcpReal::missing;
  const VcpSubstream first = stream.Substreams().ValueAtLocation(0);
  return first.Duty();
}

// True when the connection has a record whose block is `block` (by record
// identifier, in any case).
bool ConnectsTo(VcpConnection connection, const char* block) {
  // The record is checked before the connected block is asked for, and that block's record before
  // its identifier is compared; a stream with an open end therefore simply does not connect.
  if (connection.Record() == nullptr) return false;
  VcpBlock connected = connection.ConnectedBlock();
  return connected.Record() != nullptr && strcasecmp(connected.Guid(), block) == 0;
}

// Temperature and pressure of the first stream of `streams`, when there is one.
void WriteFirstStream(CplSimulationOp& block, const CplSimBlock::StreamList& streams, const char* temperature,
                      const char* pressure) {
  if (streams.empty()) return;
  block.SetValue(temperature, static_cast<double>(streams[0]->Temperature()), "K", 0);
  block.SetValue(pressure, static_cast<double>(streams[0]->Pressure()), "Pa", 0);
}

}  // namespace

// A stream becomes a utility when it carries a utility identifier; one without is left with no
// slots. The fluid, its pressure and the temperatures then follow from words in that identifier,
// not from the stream's composition.
void CplSimUtility::ReadData() {
  std::optional<VcpStream> stream = RecordAs<VcpStream>(*this);
  if (!stream) return;
  const std::string name = TextValue(stream->UtilityId()).value_or("");
  if (name.empty()) return;
  CplSimulationDB* db = ParentFS() != nullptr ? pl::simimport::DatabaseOf(*ParentFS()) : nullptr;
  // The list belongs to the database and is shared by its utilities, so the first stream naming a
  // utility writes it and later ones stop here. Without a parent flowsheet or a database nothing
  // is remembered, and each stream is written.
  if (db != nullptr) {
    if (db->m_UtilityList.IsMember(name.c_str())) return;
    db->m_UtilityList.Append(name.c_str(), 0);
  }

  const std::string kind = TextValue(stream->UtilityKind()).value_or("");
  // Any kind other than "Cold" counts as a source; an absent kind leaves the slot out.
  if (!kind.empty()) SetValue("Utility Type", EqualsNoCase(kind, "Cold") ? "Heat Sink" : "Heat Source", 0);
  SetValue("Unit Cost Units", "Cost/kJ", 0);
  SetValue("PURCHASE PRICE", static_cast<double>(stream->UtilityPrice()), "Cost/kJ", 0);
  SetValue("Simulator Source", "Trelix", 0);
  SetValue("object name", name.c_str(), 0);

  if (EqualsNoCase(name, "Cooling Water")) {
    const double heat = stream->Duty();
    const double divisor = stream->UtilityEnergyDivisor();
    // The divisor must be above zero because it divides the heat, and the heat's sign is dropped:
    // a duty of -10 with a divisor of 4 gives 2.5 J/kg.
    if (Present(heat) && Present(divisor) && divisor > 0 && std::abs(heat) > 0) {
      const double energy = std::abs(heat) / divisor;
      if (energy > 0) SetComputed("Energy Transfer per Unit Mass", energy, "J/kg");
    }
  }

  const UtilityFluid* fluid = nullptr;
  for (const UtilityFluid& rule : kUtilityFluids) {
    for (const char* word : rule.words) {
      // The loops run on after a match, but the null test on fluid keeps the first one. The word
      // is tested for null before ContainsNoCase, which can't take a null word.
      if (fluid == nullptr && word != nullptr && ContainsNoCase(name, word)) fluid = &rule;
    }
  }
  if (fluid != nullptr) {
    SetValue("Fluid", fluid->fluid, 0);
    if (fluid->pressure > 0) SetValue("Pressure", fluid->pressure, "PSIA", 0);
  } else if (ContainsNoCase(name, "Power")) {
    SetValue("UTILITY COMPONENT", "Electricity", 0);
  } else {
    // Any name left over, such as "LP", is taken for steam at 165 PSIA.
    SetValue("Fluid", "Steam", 0);
    SetValue("Pressure", 165.0, "PSIA", 0);
  }

  // Just the exact name "Power", in any case, goes without temperatures; "Electric Power" is
  // electricity too but still gets them.
  if (!EqualsNoCase(name, "Power")) {
    SetValue("Inlet Temperature", static_cast<double>(stream->UtilityInletTemperature()), "K", 0);
    SetValue("Exit Temperature", static_cast<double>(stream->UtilityExitTemperature()), "K", 0);
  }
}

void CplSimHeater::ReadData() {
  std::optional<VcpHeater> heater = RecordAs<VcpHeater>(*this);
  if (!heater) return;
  // A column's condenser and reboiler come to this reader marked by the tray
  // section; the simulator-B column writes them itself. The type is the
  // current project's, as the column side sees it.
  CplSlot model;
  GetValue("ITEM MODEL", model);
  const std::string item_model = model.Text() != nullptr ? model.Text() : "";
  // The comparison is case-sensitive, so "Condenser" is read as an ordinary heater. The return
  // comes before the base read, leaving the slots to the column.
  if (pl::facade::ProjectSimulatorType() == PL_SIMULATOR_B &&
      (item_model == "CONDENSER" || item_model == "REBOILER")) {
    return;
  }
  // Fills the feed, product and energy stream lists that the rest of the method relies on.
  CplSimBlock::ReadData();

  double duty = heater->Duty();
  // The duty is looked for in the heater, then in the first energy stream and its first substream,
  // then in the curve. Each step runs only if the one before gave no value, and further energy
  // streams are not asked.
  if (!Present(duty) && !m_EnergyStreams.empty()) duty = EnergyStreamDuty(*m_EnergyStreams[0]);
  std::optional<VcpHeatCurve> curve = FirstCurve(*heater);
  if (!Present(duty) && curve) {
    auto& points = curve->CurvePoints();
    // FirstCurve has made sure of at least one point, so the location can't fall to -1.
    const VcpHeatCurvePoint last = points.ValueAtLocation(pl::simimport::EntriesOf(points) - 1);
    duty = last.PointDuty();
  }
  SetValue("DUTY (SIM)", duty, "J/s", 0);

  WriteFirstStream(*this, m_FeedStreams, "INLET TEMPERATURE", "INLET PRESSURE");
  WriteFirstStream(*this, m_ProductStreams, "EXIT TEMPERATURE", "EXIT PRESSURE");
  if (!m_ProductStreams.empty()) {
    SetValue("VAPOR FRACTION", static_cast<double>(m_ProductStreams[0]->VapourFraction()), nullptr, 0);
  }
  for (const std::unique_ptr<VcpStream>& stream : m_EnergyStreams) {
    const std::string name = TextValue(stream->StreamName()).value_or("");
    // The stream's end decides the slot: a stream leading to this heater is its inlet heat, one
    // coming from it is its exit heat. The identifiers are compared, not the names.
    if (ConnectsTo(stream->ToConnection(), heater->Guid())) SetValue("INLET HEAT STREAM", name.c_str(), 0);
    if (ConnectsTo(stream->FromConnection(), heater->Guid())) SetValue("EXIT HEAT STREAM", name.c_str(), 0);
  }
  SetValue("OPERATING TEMP.", static_cast<double>(heater->HeaterTemperature()), "K", 0);
  SetValue("OPERATING PRESS.", static_cast<double>(heater->OperatingPressure()), "Pa", 0);

  // Everything that doesn't depend on a curve is written by now, so leaving here loses nothing
  // else.
  if (!curve) return;
  const std::string block_name = TextValue(heater->BlockName()).value_or("");
  std::array<std::unique_ptr<CplSimulationOp>, std::size(kCurveQuantities)> objects;
  for (size_t q = 0; q < objects.size(); ++q) {
    const CurveQuantity& quantity = kCurveQuantities[q];
    // Block E-101 gives "E-101 - HCURVE DUTY". The slot must hold the very name the object is
    // opened with, as it is the link from the block to its curve data.
    const std::string object_name = block_name + " - " + quantity.slot;
    SetValue(quantity.slot, object_name.c_str(), 0);
    if (quantity.units_slot != nullptr) SetValue(quantity.units_slot, quantity.units, 0);
    // FnWithPath places the object in the block's own file, which may lie outside the current
    // directory.
    objects[q] = std::make_unique<CplSimulationOp>(UserInstance(), FnWithPath().c_str(), object_name.c_str(), 1);
  }
  auto& points = curve->CurvePoints();
  const int count = pl::simimport::EntriesOf(points);
  for (int i = 0; i < count; ++i) {
    const VcpHeatCurvePoint point = points.ValueAtLocation(i);
    for (size_t q = 0; q < objects.size(); ++q) {
      // The index counts from 0 while the entries appear from slot 1, so the point at location 0
      // lands in slot 1.
      pl::simimport::WriteSeriesEntry(*objects[q], i, (point.*kCurveQuantities[q].member)(), nullptr);
    }
  }
}

// Accepts any block record and takes its duty as it stands, sign included; unlike the heater it
// has no fallback to energy streams or curves.
void CplSimCooler::ReadData() {
  std::optional<VcpBlock> block = RecordAs<VcpBlock>(*this);
  if (!block) return;
  CplSimBlock::ReadData();
  SetValue("DUTY (SIM)", static_cast<double>(block->Duty()), "J/s", 0);
  WriteFirstStream(*this, m_FeedStreams, "INLET TEMPERATURE", "INLET PRESSURE");
  WriteFirstStream(*this, m_ProductStreams, "EXIT TEMPERATURE", "EXIT PRESSURE");
}
