/*
 * Fills the main flowsheet of a test share with solids-handling blocks, each as a full block with
 * suffix 1 and a twin with suffix 2. FillFRSolids makes the dry and gas-solid group first, then
 * the liquid-solid group, once per pass. The blocks do not depend on one another, and most carry
 * properties only; the decanter alone is given streams. Many of the numbers are tied together by
 * simple ratios or products, which should be kept when a value is changed.
 */
#include <string>

#include "records/process/VcpCCD.h"
#include "records/process/VcpCrossFlowFilter.h"
#include "records/process/VcpCrusher.h"
#include "records/process/VcpDecanter.h"
#include "records/process/VcpDryer.h"
#include "records/process/VcpElectrostaticPrecipitator.h"
#include "records/process/VcpFabricFilter.h"
#include "records/process/VcpFilter.h"
#include "records/process/VcpScreen.h"
#include "records/process/VcpScreenDeck.h"
#include "records/process/VcpSolidsWasher.h"
#include "records/process/VcpTromsel.h"
#include "records/process/VcpVenturiScrubber.h"
#include "records/simb/VcpGasCyclone.h"
#include "records/simb/VcpHydrocyclone.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

// The dry-solids and gas-solid blocks; the twin misses one property of each.
void AddDrySolids(ShareBuilder& share, bool twin) {
  const std::string n = twin ? "2" : "1";
  VcpFlowsheet& main = share.Main();
  VcpScreen screen = share.Block<VcpScreen>(main, "Screen", ("SS-" + n).c_str());
  screen.SeparationEfficiency() = 0.9;
  VcpScreenDeck deck = VcpScreenDeck::Create(share.top());
  // The twin's deck has only the alternate size, 0.003, which differs from the main size so that
  // the one in use can be told.
  if (!twin) deck.OpeningSize() = 0.002;
  deck.OpeningSizeAlternate() = 0.003;
  screen.Decks().Append(1, deck);

  VcpCrusher crusher = share.Block<VcpCrusher>(main, "Crusher", ("SC-" + n).c_str());
  crusher.InletDiameter80() = 0.1;
  crusher.OutletDiameter80() = 0.01;
  crusher.DriverPower() = 7.5e4;
  // The twin keeps its mill diameter, so it has a size but no stated type.
  if (!twin) crusher.CrusherType() = "ball-mill";
  crusher.MillDiameter() = 2.4;

  VcpDryer dryer = share.Block<VcpDryer>(main, "Dryer", ("SD-" + n).c_str());
  if (!twin) dryer.DryerType() = "Spray";
  dryer.TrayLength() = 3.0;
  dryer.TrayArea() = 9.0;
  dryer.EvaporationRate() = 0.4;

  VcpGasCyclone cyclone = share.Block<VcpGasCyclone>(main, "Cyclone", ("SY-" + n).c_str());
  cyclone.ConeLength() = 2.0;
  cyclone.CylinderLength() = 1.5;
  cyclone.Diameter() = 0.8;
  cyclone.Efficiency() = 0.95;
  cyclone.GasInletHeight() = 0.4;
  // The dimensions are set for both blocks, while only the full one says how many cyclones they
  // apply to.
  if (!twin) cyclone.CycloneCount() = 2;
  cyclone.GasTurns() = 6.0;
  cyclone.OutletDiameter() = 0.4;
  cyclone.OutletLength() = 0.5;
  cyclone.VortexLength() = 1.8;
  cyclone.GasInletWidth() = 0.2;

  // The type text given to Block need not match the record type, as here and for several blocks
  // below; a change to one does not carry over to the other.
  VcpFabricFilter fabric = share.Block<VcpFabricFilter>(main, "Selvane", ("SF-" + n).c_str());
  fabric.FilterArea() = 500.0;
  fabric.FilterTime() = 3600.0;
  fabric.FloorArea() = 30.0;
  fabric.GasVelocity() = 0.02;
  fabric.BagsPerCell() = 100;
  // Six cells of 100 bags make 600 bags, with one cell being cleaned and five in service. The twin
  // has the bags per cell but no cell count, so its total is open.
  if (!twin) fabric.CellCount() = 6;
  fabric.CellsBeingCleaned() = 1;
  fabric.OverallEfficiency() = 0.99;

  VcpElectrostaticPrecipitator esp = share.Block<VcpElectrostaticPrecipitator>(main, "ESP", ("SE-" + n).c_str());
  esp.CoronaVoltage() = 40000.0;
  esp.GasVelocity() = 1.2;
  esp.PlateLength() = 5.0;
  esp.PlateCount() = 40;
  if (!twin) esp.Efficiency() = 0.985;
  esp.PlateHeight() = 8.0;
  esp.Power() = 2e5;
  esp.PressureDrop() = 150.0;
  esp.TotalWidth() = 10.0;
  // The twin gets an explicit zero here, not an absent value. Together with its missing efficiency
  // it covers both cases, and a division by this factor has to allow for zero.
  esp.VolumeFactor() = twin ? 0.0 : 4.0;

  VcpVenturiScrubber venturi = share.Block<VcpVenturiScrubber>(main, "Nurvane", ("SV-" + n).c_str());
  venturi.Diameter() = 0.5;
  venturi.GasVelocity() = 60.0;
  venturi.Length() = 2.0;
  if (!twin) venturi.OverallEfficiency() = 0.97;
  venturi.PressureDrop() = 5000.0;
  venturi.SauterMeanDropDiameter() = 5e-5;
}

// The liquid-solid blocks; the twin misses one property of each.
void AddLiquidSolids(ShareBuilder& share, bool twin) {
  const std::string n = twin ? "2" : "1";
  VcpFlowsheet& main = share.Main();
  VcpSolidsWasher washer = share.Block<VcpSolidsWasher>(main, "Amblen", ("LW-" + n).c_str());
  // The duty is the washer's sole property, so the twin is a block with none set.
  if (!twin) washer.Duty() = 1e4;

  VcpCrossFlowFilter cross = share.Block<VcpCrossFlowFilter>(main, "CrossFlowFilter", ("LX-" + n).c_str());
  cross.FilterArea() = 20.0;
  cross.ModuleArea() = 5.0;
  cross.CirculationFlow() = 0.01;
  cross.FiltrationRate() = 1e-5;
  cross.PressureDrop() = 2e5;
  // Four modules of 5.0 give the filter area of 20.0 set above.
  cross.ModuleCount() = 4;
  cross.EquilibriumTime() = 60.0;
  if (!twin) cross.FilterType() = "Tubular";

  VcpHydrocyclone hydro = share.Block<VcpHydrocyclone>(main, "Corvath", ("LH-" + n).c_str());
  hydro.FlowPerCyclone() = 0.002;
  hydro.CylinderLength() = 0.3;
  hydro.Diameter() = 0.1;
  hydro.InletDiameter() = 0.03;
  // The ratio equals InletDiameter over Diameter, 0.03 / 0.1, and must follow if either is
  // changed.
  hydro.InletDiameterRatio() = 0.3;
  hydro.InletLiquidVelocity() = 3.0;
  hydro.CycloneCount() = 4;
  hydro.OverflowDiameter() = 0.035;
  if (!twin) hydro.PressureDrop() = 1e5;
  hydro.UnderflowDiameter() = 0.015;

  VcpDecanter decanter = share.Block<VcpDecanter>(main, "Decanter", ("LD-" + n).c_str());
  decanter.SplitterTemperature() = 310.0;
  decanter.OperatingPressure() = 1.5e5;
  if (!twin) decanter.FirstLiquidMolarRatio() = 0.4;
  // A duty that is present and zero, which is not the same as one left unset.
  decanter.Duty() = 0.0;
  // Both liquids leave through the same port, so the port name cannot tell them apart; only the
  // stream names do. No feed is connected.
  for (const char* product : {"-L1", "-L2"}) {
    VcpStream liquid = share.Stream(main, ("LD-" + n + product).c_str());
    liquid.StreamName() = ("LD-" + n + product).c_str();
    share.Connect(liquid, &decanter, "L(OUT)", nullptr, nullptr);
  }

  VcpTromsel centrifuge = share.Block<VcpTromsel>(main, "Tromsel", ("LT-" + n).c_str());
  centrifuge.DriverSpeed() = 50.0;
  centrifuge.InsideLength() = 1.0;
  centrifuge.InsideRadius() = 0.3;
  centrifuge.MoistureContent() = 0.1;
  centrifuge.ParticleDiameter() = 1e-4;
  if (!twin) centrifuge.CentrifugeType() = "Decanter";
  // Twice the inside radius of 0.3.
  centrifuge.DrumDiameter() = 0.6;
  centrifuge.DrumCylinderLength() = 1.8;
  centrifuge.DiscRadius() = 0.25;

  VcpCCD train = share.Block<VcpCCD>(main, "CCD", ("LC-" + n).c_str());
  train.BlockName() = ("LC-" + n).c_str();
  train.TopStageFeedFlow() = 5.0;
  if (!twin) train.BottomStageFeedFlow() = 4.0;
  train.Duty() = 0.0;
  train.StageCount() = 2;
  train.OperatingPressure() = 1e5;
  train.OperatingTemperature() = 320.0;
  // Stages are keyed from 1 while the loop counts from 0: stage 1 gets feed 5.0 and temperature
  // 320, stage 2 gets 4.0 and 321. These feeds match the top and bottom flows of the train, so the
  // bottom flow the twin lacks can still be found on its last stage.
  for (int i = 0; i < 2; ++i) {
    // Stages are decanter records made with Create and held by the train; they are not added to
    // the flowsheet as blocks.
    VcpDecanter stage = VcpDecanter::Create(share.top());
    stage.FeedFlow() = 5.0 - i;
    stage.OverflowFlow() = 3.0;
    stage.OverflowProduct() = 2.5;
    stage.UnderflowFlow() = 2.0;
    stage.UnderflowProduct() = 1.5;
    stage.SplitterTemperature() = 320.0 + i;
    train.Stages().Append(i + 1, stage);
  }

  VcpFilter filter = share.Block<VcpFilter>(main, "Filter", ("LF-" + n).c_str());
  filter.AveragePorosity() = 0.4;
  filter.CakeCompressibility() = 0.2;
  filter.CakeThickness() = 0.01;
  filter.FiltrateFlow() = 0.005;
  filter.FiltrationResistance() = 1e10;
  filter.CakeSolidsFraction() = 0.7;
  filter.MaximumPressureDrop() = 8e4;
  filter.ParticleDiameter() = 5e-5;
  filter.Rate() = 2.0;
  filter.SolidDensity() = 2500.0;
  filter.CakeResistance() = 1e11;
  filter.FilterArea() = 12.0;
  // Both blocks have a type, but a different one. Drum and disc dimensions are set on each, so the
  // type is what says which group applies.
  filter.FilterType() = twin ? "Disc" : "Drum";
  // The twin still has the alternate diameter, 2.2, which differs from the 2.0 of the full filter.
  if (!twin) filter.DrumDiameter() = 2.0;
  filter.DrumDiameterAlternate() = 2.2;
  filter.DrumLength() = 3.0;
  filter.DiscRadius() = 0.5;
  filter.DiskCount() = 10;
}

}  // namespace

void FillFRSolids(ShareBuilder& share) {
  for (bool twin : {false, true}) {
    AddDrySolids(share, twin);
    AddLiquidSolids(share, twin);
  }
}

}  // namespace pl::simimport::testing
