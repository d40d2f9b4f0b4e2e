/*
 * Fills the main flowsheet of a test share with pumps, compressors, expanders and multistage
 * compressors, each as a full machine and a twin that lacks one value. A machine is created and
 * given its values, then WireMachine adds a feed, a product and a work stream named after it.
 * Compressors and expanders share one value setter, so a change there reaches both kinds.
 */
#include "records/process/VcpCompressorStage.h"
#include "records/process/VcpMultiStageCompressor.h"
#include "records/process/VcpPhase.h"
#include "records/simb/VcpExpander.h"
#include "records/simb/VcpPump.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

// A material stream at 300 K and 1 bar, with a first substream whose vapour
// phase has a compressibility factor.
VcpStream Material(ShareBuilder& share, const char* name) {
  VcpStream stream = share.Stream(share.Main(), name);
  // WireMachine uses this for feed and product alike, so the two have equal pressure and
  // temperature, and a machine's performance cannot be read from the difference between them.
  stream.Temperature() = 300.0;
  stream.Pressure() = 1e5;
  stream.TotalMassFlow() = 2.0;
  stream.RigorousHeatRatio() = 1.3;
  stream.HeatCapacity() = 37000.0;
  stream.MolecularWeight() = 18.0;
  // The factor sits three levels down, from stream to substream MIXED to vapour phase, and each
  // level is filled before it is put into the next.
  VcpSubstream substream = VcpSubstream::Create(share.top());
  VcpPhase vapour = VcpPhase::Create(share.top());
  vapour.CompressibilityFactor() = 0.95;
  substream.VaporPhase() = vapour;
  stream.Substreams().Append("MIXED", substream);
  return stream;
}

// A work stream of 1500 W.
VcpStream Work(ShareBuilder& share, const char* name) {
  VcpStream stream = share.Stream(share.Main(), name);
  stream.StreamKind() = 3;
  stream.Duty() = 1500.0;
  return stream;
}

// Feed, product and work stream of `block`, named after `name`.
void WireMachine(ShareBuilder& share, VcpBlock& block, const std::string& name) {
  // The joined names are temporaries that end with each statement, so the pointers passed here are
  // valid only during the call.
  VcpStream feed = Material(share, (name + "-IN").c_str());
  VcpStream product = Material(share, (name + "-OUT").c_str());
  VcpStream work = Work(share, (name + "-W").c_str());
  share.Connect(feed, nullptr, nullptr, &block, "F(IN)");
  share.Connect(product, &block, "P(OUT)", nullptr, nullptr);
  // The work stream enters at W(IN) for each machine, the expanders included.
  share.Connect(work, nullptr, nullptr, &block, "W(IN)");
}

void Pump(ShareBuilder& share, const char* name, bool twin) {
  VcpPump pump = share.Block<VcpPump>(share.Main(), "Pump", name);
  pump.PumpEfficiency() = 0.6;
  // The twin keeps only the first efficiency, 0.6; the full pump has two that differ.
  if (!twin) pump.SecondPumpEfficiency() = 0.7;
  pump.DriverEfficiency() = 95.0;
  // Ten times standard gravity, 9.80665, so dividing by gravity gives a head of 10.
  pump.NpshAvailableEnergy() = 98.0665;
  pump.VolumetricFlow() = 0.02;
  pump.SecondVolumetricFlow() = 0.03;
  WireMachine(share, pump, name);
}

void SetCompressorValues(VcpCompressor& compressor, bool twin) {
  compressor.MassCapacity() = 2.5;
  // The heads are energies as well: divided by 9.80665 they come to 10000 and, on the next line,
  // 5000.
  compressor.AdiabaticHead() = 98066.5;
  compressor.PolytropicHead() = 49033.25;
  compressor.IsentropicEfficiency() = 0.8;
  // Written as 85.0 while the efficiencies on either side are below 1, so the scale has to be
  // known field by field.
  compressor.AdiabaticEfficiency() = 85.0;
  compressor.PolytropicEfficiency() = 0.75;
  compressor.IndicatedPower() = 90.0;
  compressor.BrakePower() = 100.0;
  compressor.DriverPower() = 110.0;
  compressor.IsentropicTemperature() = 380.0;
  compressor.InletHeatCapacityRatio() = 1.31;
  // The twin still has a compressibility factor of 0.95 in the vapour phase of its feed.
  if (!twin) compressor.InletCompressibility() = 0.98;
  compressor.OutletCompressibility() = 0.96;
  compressor.OutletVapourFraction() = 1.0;
}

}  // namespace

void FillFRRotating(ShareBuilder& share) {
  Pump(share, "P-1", false);
  Pump(share, "P-2", true);
  for (bool twin : {false, true}) {
    const char* name = twin ? "K-2" : "K-1";
    VcpCompressor compressor = share.Block<VcpCompressor>(share.Main(), "Compressor", name);
    SetCompressorValues(compressor, twin);
    WireMachine(share, compressor, name);
  }
  for (bool twin : {false, true}) {
    const char* name = twin ? "X-2" : "X-1";
    VcpExpander expander = share.Block<VcpExpander>(share.Main(), "Expander", name);
    SetCompressorValues(expander, twin);
    WireMachine(share, expander, name);
  }
  for (bool twin : {false, true}) {
    const char* name = twin ? "D-2" : "D-1";
    VcpMultiStageCompressor compressor = share.Block<VcpMultiStageCompressor>(share.Main(), "Delquar", name);
    if (!twin) compressor.InletCompressibility() = 0.99;
    for (int i = 1; i <= 3; ++i) {
      VcpCompressorStage stage = VcpCompressorStage::Create(share.top());
      // Stages 1 to 3 get inlet factors 0.91, 0.92, 0.93 and outlet factors 0.81, 0.82, 0.83.
      // Dividing by 100.0 keeps this in floating point; an integer divisor would give 0.
      stage.StageInletCompressibility() = 0.9 + i / 100.0;
      stage.StageOutletCompressibility() = 0.8 + i / 100.0;
      compressor.Stages().Append(i, stage);
    }
    // One intercooler for three stages, keyed by number like the stages; stages 2 and 3 have no
    // entry.
    compressor.IntercoolerTemperatures().Append(1, 310.0);
    WireMachine(share, compressor, name);
  }
}

}  // namespace pl::simimport::testing
