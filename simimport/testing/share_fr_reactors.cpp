/*
 * Fills the main flowsheet of a test share with reactor blocks of nine record types, each as a
 * full reactor and a twin. The Reactor template does the shared work: it creates the block, sets
 * the common values and connects three streams. It then hands the record back, and FillFRReactors
 * adds whatever is particular to the type. The twin differs in its name suffix and its missing
 * reactor temperature; the type-specific values are the same for both.
 */
#include <string>

#include "records/process/VcpBatchReactor.h"
#include "records/process/VcpCSTReactor.h"
#include "records/process/VcpComponent.h"
#include "records/process/VcpPFRProfile.h"
#include "records/process/VcpPFRProfilePoint.h"
#include "records/process/VcpPhase.h"
#include "records/sima/VcpFmUmbrask.h"
#include "records/sima/VcpFmVennquel.h"
#include "records/simb/VcpConversionReactor.h"
#include "records/simb/VcpEquilibriumReactor.h"
#include "records/simb/VcpGibbsReactor.h"
#include "records/simb/VcpKineticReactor.h"
#include "records/simb/VcpPFReactor.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

// A feed, a liquid product and a heat stream of 2500 J/s for `block`.
void WireReactor(ShareBuilder& share, VcpBlock& block, const std::string& name) {
  VcpStream feed = share.Stream(share.Main(), (name + "-IN").c_str());
  feed.Temperature() = 300.0;
  feed.Pressure() = 3e5;
  VcpStream product = share.Stream(share.Main(), (name + "-OUT").c_str());
  product.Temperature() = 350.0;
  product.Pressure() = 2e5;
  // Only the product has a density and a molecular weight; their quotient, 800 / 44 or about 18.2,
  // is its molar density.
  product.TotalMassDensity() = 800.0;
  product.MolecularWeight() = 44.0;
  VcpStream heat = share.Stream(share.Main(), (name + "-Q").c_str());
  heat.StreamKind() = 2;
  // Differs from the 4000 and 4100 that SetReactorValues puts on the block, so each of the three
  // duties can be recognised.
  heat.Duty() = 2500.0;
  share.Connect(feed, nullptr, nullptr, &block, "F(IN)");
  share.Connect(product, &block, "LiquidProduct", nullptr, nullptr);
  share.Connect(heat, nullptr, nullptr, &block, "Q(IN)");
}

// The values every reactor record holds; the twin has no temperature.
void SetReactorValues(VcpReactor& reactor, bool twin) {
  // The limits set below, 480 and 520, are present in the twin too, and their midpoint is the 500
  // it lacks.
  if (!twin) reactor.ReactorTemperature() = 500.0;
  reactor.OperatingPressure() = 1e6;
  reactor.Duty() = 4000.0;
  reactor.ReactorDuty() = 4100.0;
  reactor.ResidenceTime() = 60.0;
  reactor.ReactorVolume() = 2.0;
  reactor.VapourFraction() = 0.1;
  reactor.MaximumTemperature() = 520.0;
  reactor.MinimumTemperature() = 480.0;
  // Keys count from 1: reaction 1 gets 0.01 and reaction 2 gets 0.02.
  for (int i = 1; i <= 2; ++i) reactor.ReactionExtents().Append(i, 0.01 * i);
}

// R must be usable both as a VcpReactor and as a VcpBlock, since the two helpers take it by those
// references. The type text is independent of R and can differ from its name, as with Prandvik for
// VcpBatchReactor, so the two have to be changed separately.
template <typename R>
R Reactor(ShareBuilder& share, const char* type, const std::string& name, bool twin) {
  R reactor = share.Block<R>(share.Main(), type, name.c_str());
  SetReactorValues(reactor, twin);
  WireReactor(share, reactor, name);
  return reactor;
}

}  // namespace

void FillFRReactors(ShareBuilder& share) {
  for (bool twin : {false, true}) {
    const std::string n = twin ? "2" : "1";
    // The result is dropped here and for the last three reactors of the loop, as they carry the
    // common values alone.
    Reactor<VcpKineticReactor>(share, "KineticReactor", "RK-" + n, twin);
    Reactor<VcpConversionReactor>(share, "ConversionReactor", "RC-" + n, twin);

    VcpEquilibriumReactor equilibrium = Reactor<VcpEquilibriumReactor>(share, "EquilibriumReactor", "RE-" + n, twin);
    for (const char* key : {"R1", "R2", "R3"}) equilibrium.EquilibriumConstants().Append(key, 2.5);

    VcpGibbsReactor gibbs = Reactor<VcpGibbsReactor>(share, "GibbsReactor", "RG-" + n, twin);
    gibbs.FluidPhaseCount() = 2;
    VcpPhase vapour = VcpPhase::Create(share.top());
    // The component record itself is the key of the composition, so its identifier is filled in
    // before it is appended. The two fractions add up to 1.
    for (const char* component_name : {"WATER", "METHANE"}) {
      VcpComponent component = VcpComponent::Create(share.top());
      component.Identifier() = component_name;
      vapour.MoleFractions().Append(component, 0.5);
    }
    gibbs.ProductPhases().Append("Vapor", vapour);

    VcpPFReactor pfr = Reactor<VcpPFReactor>(share, "PFReactor", "RP-" + n, twin);
    pfr.ReactorLength() = 4.0;
    pfr.TubeVolume() = 1.0;
    pfr.Catalyst() = "Nickel";
    pfr.TubeCount() = 12;
    VcpPFRProfile profile = VcpPFRProfile::Create(share.top());
    // Along the profile the diameter goes 0.5, 0.6, 0.7, the temperature 500, 501, 502, the
    // pressure 1e6, 9.9e5, 9.8e5 and the residence time 0, 10, 20. No two points agree in any
    // field, so a swapped or lost point is visible.
    for (int i = 0; i < 3; ++i) {
      VcpPFRProfilePoint point = VcpPFRProfilePoint::Create(share.top());
      point.PointDiameter() = 0.5 + 0.1 * i;
      point.PointTemperature() = 500.0 + i;
      point.PointPressure() = 1e6 - 1e4 * i;
      point.PointResidenceTime() = 10.0 * i;
      point.PointVapourFraction() = 0.1 * i;
      profile.ProfilePoints().Append(VcpNoId(), point);
    }
    pfr.Profiles().Append("Main", profile);

    VcpBatchReactor batch = Reactor<VcpBatchReactor>(share, "Prandvik", "RB-" + n, twin);
    batch.HeatLoadPerCycle() = 3e6;
    batch.CycleResidenceTime() = 3600.0;
    // Three keyless duties, set apart from the reactor's single Duty of 4000.
    for (double duty : {100.0, 200.0, 300.0}) batch.BatchDuties().Append(VcpNoId(), duty);

    Reactor<VcpCSTReactor>(share, "Quarmel", "RT-" + n, twin);
    Reactor<VcpFmUmbrask>(share, "FmUmbrask", "RS-" + n, twin);
    Reactor<VcpFmVennquel>(share, "FmVennquel", "RY-" + n, twin);
  }
}

}  // namespace pl::simimport::testing
