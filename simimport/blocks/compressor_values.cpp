/*
 * Turns compressor and stream properties into slot values, leaving a slot out when its source is
 * missing. The writers convert heads, efficiencies and heat capacity before storing them, while
 * the two energy helpers choose a stream and then find its power. A caller should pass
 * CarriedPower only a stream it has checked for null, as NamedEnergyStream may return none.
 */
#include "simimport/blocks/compressor_values.h"

#include "records/process/VcpPhase.h"
#include "records/process/VcpSubstream.h"
#include "simimport/blocks/block_values.h"

namespace pl::simimport {

namespace {

// The gas constant in J/kmol/K.
constexpr double kGasConstant = 8314;

void WriteHead(CplSimulationOp& object, const char* slot, double head) {
  // Dividing J/kg by m/s2 leaves metres: 980.665 J/kg becomes 100 m.
  if (Present(head)) object.SetValue(slot, head / kStandardGravity, "m", 0);
}

}  // namespace

void WriteHeads(CplSimulationOp& object, const VcpCompressor& compressor) {
  WriteHead(object, "ADIABATIC HEAD (SIM)", compressor.AdiabaticHead());
  WriteHead(object, "POLYTROPIC HEAD (SIM)", compressor.PolytropicHead());
}

void WriteEfficiency(CplSimulationOp& object, const char* slot, const VcpReal& efficiency,
                     const char* percent_units) {
  const double value = efficiency;
  if (!Present(value)) return;
  // A stored 0.75 is written as 75 %, and a stored 75 stays 75 with the caller's unit.
  if (value < 1) {
    object.SetValue(slot, 100 * value, "%", 0);
  } else {
    object.SetValue(slot, value, percent_units, 0);
  }
}

void WriteVapourCompressibility(CplSimulationOp& object, const char* slot, VcpStream& stream) {
  VcpPhase vapour = FirstSubstream(stream).VaporPhase();
  if (vapour.Record() == nullptr) return;
  object.SetValue(slot, static_cast<double>(vapour.CompressibilityFactor()), nullptr, 0);
}

void WriteHeatCapacityRatio(CplSimulationOp& object, const VcpStream& feed) {
  const double c = feed.HeatCapacity();
  // For c = 33256 J/kmol/K the ratio is 33256 / 24942, about 1.333.
  if (Present(c)) object.SetComputed("SPECIFIC HEAT RATIO", c / (c - kGasConstant), nullptr);
}

VcpStream* NamedEnergyStream(const CplSimBlock::StreamList& energy_streams) {
  VcpStream* energy = FirstOf(energy_streams);
  if (energy == nullptr || TextValue(energy->StreamName()).value_or("").empty()) return nullptr;
  return energy;
}

double CarriedPower(VcpStream& energy) {
  const double duty = energy.Duty();
  if (Present(duty)) return duty;
  return FirstSubstream(energy).Power();
}

}  // namespace pl::simimport
