// Readers of pumps, expanders and multi-stage compressors.
#include "records/process/VcpCompressorStage.h"
#include "records/process/VcpConnection.h"
#include "records/simb/VcpExpander.h"
#include "records/process/VcpMultiStageCompressor.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpPropertyHolder.h"
#include "records/simb/VcpPump.h"
#include "simimport/blocks/block_values.h"
#include "simimport/blocks/compressor_values.h"
#include "simimport/flowsheet/rotating_blocks.h"

using pl::simimport::EnergyStreamDuty;
using pl::simimport::EntryCount;
using pl::simimport::FirstOf;
using pl::simimport::kStandardGravity;
using pl::simimport::Present;
using pl::simimport::SimulatorOf;
using pl::simimport::WriteConditions;

namespace {

// A property-holder answer at or above this is no value.
constexpr double kHolderValueBound = 1e10;

}  // namespace

// Writes the pump's own figures first and then takes inlet, exit and driver values from the first
// stream of each kind. A list without a stream skips its slots.
void CplSimPump::ReadData() {
  auto* pump = dynamic_cast<VcpPump*>(GetVcpRecord());
  if (pump == nullptr) return;
  CplSimBlock::ReadData();

  // Both efficiency properties go to the same slot, with the second written after the first.
  SetValue("PUMP EFFICIENCY", static_cast<double>(pump->PumpEfficiency()), nullptr, 0);
  SetValue("PUMP EFFICIENCY", static_cast<double>(pump->SecondPumpEfficiency()), nullptr, 0);
  // The number is passed on unchanged for every simulator; only the unit differs, being a
  // percentage for PL_SIMULATOR_B and none otherwise.
  SetValue("DRIVER EFFICIENCY", static_cast<double>(pump->DriverEfficiency()),
           SimulatorOf(*this) == PL_SIMULATOR_B ? "%" : nullptr, 0);

  // The property is an energy per mass, and dividing by gravity turns it into a head in metres:
  // 98.1 J/kg is about 10 m. The check keeps a missing value out of the division.
  const double npsh = pump->NpshAvailableEnergy();
  if (Present(npsh)) SetValue("NPSH AVAILABLE (SIM)", npsh / kStandardGravity, "m", 0);

  double flow = pump->VolumetricFlow();
  // The second flow property is consulted only when the first is missing, and whichever is found
  // fills both slots below.
  if (!Present(flow)) flow = pump->SecondVolumetricFlow();
  if (Present(flow)) {
    SetValue("CAPACITY (SIM)", flow, "m3/s", 0);
    SetValue("FLOW RATE (SIM)", flow, "m3/s", 0);
  }

  if (VcpStream* feed = FirstOf(m_FeedStreams)) WriteConditions(*this, *feed, "INLET TEMPERATURE", "INLET PRESSURE");
  if (VcpStream* product = FirstOf(m_ProductStreams)) {
    WriteConditions(*this, *product, "EXIT TEMPERATURE", "EXIT PRESSURE");
  }
  if (VcpStream* energy = FirstOf(m_EnergyStreams)) {
    SetValue("DRIVER POWER (SIM)", static_cast<double>(energy->Duty()), "W", 0);
  }
}

// Combines figures stored on the machine with conditions and gas properties of its first product
// and feed streams. The record is read through the compressor type.
void CplSimExpander::ReadData() {
  auto* expander = dynamic_cast<VcpCompressor*>(GetVcpRecord());
  if (expander == nullptr) return;
  CplSimBlock::ReadData();

  SetValue("MASS CAPACITY", static_cast<double>(expander->MassCapacity()), "kg/s", 0);
  pl::simimport::WriteHeads(*this, *expander);
  pl::simimport::WriteEfficiency(*this, "ADIABATIC EFFICIENCY (SIM)", expander->AdiabaticEfficiency(), "%");
  pl::simimport::WriteEfficiency(*this, "POLYTROPIC EFFICIENCY (SIM)", expander->PolytropicEfficiency(), "%");

  if (VcpStream* product = FirstOf(m_ProductStreams)) {
    WriteConditions(*this, *product, "EXIT TEMPERATURE", "EXIT PRESSURE");
    pl::simimport::WriteVapourCompressibility(*this, "OUTLET COMPR. FACTOR", *product);
  }
  if (VcpStream* feed = FirstOf(m_FeedStreams)) {
    WriteConditions(*this, *feed, "INLET TEMPERATURE", "INLET PRESSURE");
    SetValue("SPECIFIC HEAT RATIO WALAS_RIGOROUS", static_cast<double>(feed->RigorousHeatRatio()), nullptr,
             0);
    pl::simimport::WriteVapourCompressibility(*this, "INLET COMPR. FACTOR", *feed);
    pl::simimport::WriteHeatCapacityRatio(*this, *feed);
    SetValue("MOLECULAR WEIGHT", static_cast<double>(feed->MolecularWeight()), nullptr, 0);
  }
  // The helper picks the energy stream here, where the pump reader takes the first one. Power and
  // heat stream identifier come from that same stream, so the two slots agree.
  if (VcpStream* energy = pl::simimport::NamedEnergyStream(m_EnergyStreams)) {
    SetValue("DRIVER POWER (SIM)", pl::simimport::CarriedPower(*energy), "J/s", 0);
    SetValue("INLET HEAT STREAM", energy->Guid(), 0);
  }
}

// Prefers values stored for the whole machine and falls back to individual stages, so a machine
// described only by its stages still gets its overall compressibility factors.
void CplSimDelquar::ReadData() {
  auto* compressor = dynamic_cast<VcpMultiStageCompressor*>(GetVcpRecord());
  if (compressor == nullptr) return;
  CplSimBlock::ReadData();

  const int stages = EntryCount(compressor->Stages().Length());
  double inlet = compressor->InletCompressibility();
  // Gas enters at the first stage, so its inlet factor stands for the machine. The stage check
  // keeps location 0 from being read in an empty array.
  if (!Present(inlet) && stages > 0) {
    inlet = compressor->Stages().ValueAtLocation(0).StageInletCompressibility();
  }
  SetValue("INLET COMPRESSIBILITY FACTOR (SIM)", inlet, nullptr, 0);
  double outlet = compressor->OutletCompressibility();
  // The outlet factor comes from the last stage instead: with four stages that is location 3.
  // Without stages the location would be -1, which the check prevents.
  if (!Present(outlet) && stages > 0) {
    outlet = compressor->Stages().ValueAtLocation(stages - 1).StageOutletCompressibility();
  }
  SetValue("OUTLET COMPRESSIBILITY FACTOR (SIM)", outlet, nullptr, 0);

  // One slot takes one temperature, so only the first intercooler is reported.
  if (EntryCount(compressor->IntercoolerTemperatures().Length()) > 0) {
    SetValue("INTERCOOLER TEMPERATURE (SIM)", compressor->IntercoolerTemperatures().ValueAtLocation(0), "K", 0);
  }

  if (EntryCount(compressor->InletConnections().Length()) > 0) {
    // The inlet stream is reached through the first connection, not through the block's feed list.
    VcpStream inlet_stream = compressor->InletConnections().ValueAtLocation(0).CarriedStream();
    VcpPropertyHolder holder = inlet_stream.PropertyHolder();
    const double ratio = holder.GetPropertySP("CPCVMX", "MIXED", "TOTAL", "", 0);
    // The holder answers with a number even when it has no value, so the bound tells the two
    // apart: 1.4 is written, while 1e10 or more leaves the slot out.
    if (ratio < kHolderValueBound) SetValue("INLET HEAT CAPACITY RATIO (SIM)", ratio, nullptr, 0);
  }
}
