/*
 * Fills streams with results at several depths: on the stream itself, on its substreams, on their
 * phases and component flows, and in a property holder. The helpers Phase, Substream and Component
 * return records that belong to nothing yet, and AddSlurry attaches them. AddFAStreams adds the
 * slurry, then the cost cases, then a heat stream whose duty sits one level down in a substream.
 */
#include "records/process/VcpComponent.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpPropertyHolder.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

// Only flow and density vary; the other three values are alike in every phase made here, so they
// cannot show which phase was read.
VcpPhase Phase(IVdbTop* top, double mass_flow, double density) {
  VcpPhase phase = VcpPhase::Create(top);
  phase.MassFlow() = mass_flow;
  phase.MassDensity() = density;
  phase.MolecularWeight() = 20.0;
  phase.HeatCapacity() = 2000.0;
  phase.Conductivity() = 0.1;
  return phase;
}

VcpSubstream Substream(IVdbTop* top, double solid_fraction, double mass_flow, double density) {
  VcpSubstream substream = VcpSubstream::Create(top);
  substream.SolidFraction() = solid_fraction;
  substream.TotalMassFlow() = mass_flow;
  substream.TotalMassDensity() = density;
  return substream;
}

VcpComponent Component(IVdbTop* top, const char* name) {
  VcpComponent component = VcpComponent::Create(top);
  component.Identifier() = name;
  return component;
}

// "SLURRY": 10 kg/s with solids 0.3, its "MIXED" substream (solids 0.1 of
// 10 kg/s) with four phases and component flows, a conventional and a
// non-conventional solid substream, and a property holder.
void AddSlurry(ShareBuilder& share) {
  IVdbTop* top = share.top();
  VcpStream slurry = share.Stream(share.Main(), "SLURRY");
  slurry.Temperature() = 320.0;
  slurry.Pressure() = 2e5;
  // Flow, volume and density agree: 10 / 0.02 = 500.
  slurry.TotalMassFlow() = 10.0;
  slurry.TotalVolumetricFlow() = 0.02;
  slurry.TotalMassDensity() = 500.0;
  slurry.MolecularWeight() = 30.0;
  slurry.MassEnthalpyA() = -1e6;
  slurry.VaporFractionA() = 0.4;
  slurry.MassFractionTerm() = 0.1;
  slurry.MolarFlow() = 0.3;
  slurry.SolidFraction() = 0.3;
  slurry.Cost() = 3.0;
  slurry.CostBasis() = 1;
  slurry.StreamCost() = 25.0;

  VcpSubstream mixed = Substream(top, 0.1, 10.0, 500.0);
  mixed.MassEnthalpyA() = -1.2e6;
  mixed.MixedDuty() = 4e4;
  mixed.EntropyFlow() = 150.0;
  mixed.MolecularWeight() = 28.0;
  // The four phase flows add up to the substream's total: 4 + 5 + 0.6 + 0.4 = 10.
  mixed.VaporPhase() = Phase(top, 4.0, 2.0);
  mixed.LiquidPhase() = Phase(top, 5.0, 800.0);
  VcpPhase light = Phase(top, 0.6, 700.0);
  light.VolumetricFlow() = 0.001;
  light.SurfaceTension() = 0.02;
  mixed.LightLiquidPhase() = light;
  mixed.HeavyLiquidPhase() = Phase(top, 0.4, 1000.0);
  // The component flows sum to 9, the total of 10 less the solid fraction of 0.1.
  mixed.ComponentMassFlows().Append(Component(top, "WATER"), 6.0);
  mixed.ComponentMassFlows().Append(Component(top, "METHANOL"), 3.0);
  slurry.Substreams().Append("MIXED", mixed);
  slurry.Substreams().Append("CISOLID", Substream(top, 0.5, 4.0, 2000.0));
  // This key is in lower case, unlike the two before it.
  slurry.Substreams().Append("nc", Substream(top, 1.0, 1.0, 1000.0));

  VcpPropertyHolder holder = VcpPropertyHolder::Create(top);
  HolderValue(holder, "CPMX-M", "MIXED", "VAPOR", 1100.0);
  HolderValue(holder, "KMX", "MIXED", "LIQUID", 0.15);
  HolderValue(holder, "SIGMAMX", "MIXED", "LIQUID", 0.03);
  HolderValue(holder, "SIGMAMX", "MIXED", "LIQUID1", 0.025);
  // The two keys differ only in case and hold different values. An exact match on the upper-case
  // key gives 1.2e-5, while a search that ignores case and stops at the first entry gives 9.0, so
  // their order matters.
  holder.Values().Append("mumx mixed vapor", 9.0);
  holder.Values().Append("MUMX MIXED VAPOR", 1.2e-5);
  slurry.PropertyHolder() = holder;
}

// The unit-cost cases: per kmol, per kg of mass flow, and a heat stream of
// duty 0 that gets none.
void AddCostCases(ShareBuilder& share) {
  struct Case {
    const char* name;
    int kind;
    int basis;
  };
  const Case cases[] = {{"COST-KMOL", 1, 0}, {"COST-FLOW", 1, 3}, {"COST-HEAT", 2, 3}};
  for (const Case& c : cases) {
    VcpStream stream = share.Stream(share.Main(), c.name);
    stream.StreamKind() = c.kind;
    stream.Cost() = 8.0;
    stream.CostBasis() = c.basis;
    stream.TotalMassFlow() = 2.0;
    // The zero is written explicitly, which differs from Q-FIRST below, where the stream's own
    // duty stays unset.
    if (c.kind == 2) stream.Duty() = 0.0;
  }
}

}  // namespace

void AddFAStreams(ShareBuilder& share) {
  AddSlurry(share);
  AddCostCases(share);
  // A heat stream without a duty of its own takes its first substream's.
  VcpStream heat = share.Stream(share.Main(), "Q-FIRST");
  heat.StreamKind() = 2;
  VcpSubstream first = VcpSubstream::Create(share.top());
  first.Duty() = 1.5e5;
  heat.Substreams().Append("MIXED", first);
}

}  // namespace pl::simimport::testing
