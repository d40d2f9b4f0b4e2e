/*
 * Builds two simulator B streams with fixed results and hands back both handles. B-FEED has values
 * on the stream itself and, through one substream, on four phases and three component entries;
 * B-STEAM stops at the stream. Nothing is connected here.
 */
#include "records/process/VcpComponent.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

// Flow and density are the only values the caller chooses; the rest is the same for each phase.
VcpPhase FbStreamPhase(IVdbTop* top, double mass_flow, double density) {
  VcpPhase phase = VcpPhase::Create(top);
  phase.MassFlow() = mass_flow;
  phase.MassDensity() = density;
  phase.MolecularWeight() = 40.0;
  phase.MassEnthalpy() = -2e6;
  phase.HeatCapacity() = 2200.0;
  phase.Conductivity() = 0.12;
  phase.Viscosity() = 3e-4;
  return phase;
}

}  // namespace

FBStreams AddFBStreams(ShareBuilder& share, VcpFlowsheet& flowsheet) {
  IVdbTop* top = share.top();
  // Braces evaluate their entries from left to right, so B-FEED is created first.
  FBStreams streams{share.Stream(flowsheet, "B-FEED"), share.Stream(flowsheet, "B-STEAM")};

  VcpStream& feed = streams.feed;
  feed.Temperature() = 360.0;
  feed.Pressure() = 3e5;
  feed.TotalMassFlow() = 5.0;
  feed.TotalMassDensity() = 650.0;
  feed.VaporFractionB() = 0.2;
  feed.MolecularWeight() = 44.0;
  feed.MassEnthalpyB() = -2.5e6;
  feed.RigorousHeatRatio() = 1.15;
  feed.IdealLiquidVolumeFlow() = 0.007;
  feed.HeatCapacity() = 80000.0;

  VcpSubstream first = VcpSubstream::Create(top);
  // The phase flows 1.0 + 3.0 + 0.8 + 0.2 make up the stream's 5.0 kg/s, and the vapour share 1.0
  // / 5.0 equals its vapour fraction of 0.2.
  first.VaporPhase() = FbStreamPhase(top, 1.0, 3.0);
  VcpPhase light = FbStreamPhase(top, 3.0, 700.0);
  light.SurfaceTension() = 0.02;
  light.VolumetricFlow() = 0.0045;
  first.LightLiquidPhase() = light;
  first.HeavyLiquidPhase() = FbStreamPhase(top, 0.8, 990.0);
  first.SolidPhase() = FbStreamPhase(top, 0.2, 2600.0);
  VcpComponent propane = VcpComponent::Create(top);
  propane.Identifier() = "PROPANE";
  VcpComponent water = VcpComponent::Create(top);
  water.Identifier() = "WATER";
  // The fractions sum to 1 only with the entry that has no record: the two named ones give 0.75 +
  // 0.2 = 0.95.
  first.ComponentMassFractions().Append(propane, 0.75);
  first.ComponentMassFractions().Append(VcpComponent::Empty, 0.05);  // a key without record
  first.ComponentMassFractions().Append(water, 0.2);
  feed.Substreams().Append("Total", first);

  streams.steam.Temperature() = 420.0;
  streams.steam.TotalMassFlow() = 0.5;
  streams.steam.MolecularWeight() = 18.0;
  streams.steam.VaporFractionB() = 1.0;
  return streams;
}

}  // namespace pl::simimport::testing
