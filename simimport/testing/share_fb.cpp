/*
 * Builds a three-stage column with its condenser, reboiler, feed heater and auxiliary heater, and
 * the streams between them. Blocks and stages come first because the streams are connected to
 * single stages, not to the column as a whole. The column then gets direct references to its four
 * end streams, two tray sizings and an acid-gas section. Stage files its record in the column
 * itself, while Section leaves that to the caller. The last step adds two more streams through
 * AddFBStreams.
 */
#include "records/process/VcpColumnStage.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpSection.h"
#include "records/process/VcpAcidGasSection.h"
#include "records/process/VcpTraySection.h"
#include "records/process/VcpTraySizing.h"
#include "records/simb/VcpCooler.h"
#include "records/simb/VcpHeater.h"
#include "runtime/core/VcpNoId.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

// The stage is filed under its number as text. A temperature of 0 means none: the property is left
// unset rather than written as 0 K. The returned handle is used later to set a duty and to attach
// streams.
VcpColumnStage Stage(IVdbTop* top, VcpTraySection& section, int number, double temperature, double pressure,
                     double vapour, double liquid) {
  VcpColumnStage stage = VcpColumnStage::Create(top);
  stage.StageNumber() = number;
  if (temperature != 0) stage.StageTemperature() = temperature;
  stage.StagePressure() = pressure;
  stage.StageVapourFlow() = vapour;
  stage.StageLiquidFlow() = liquid;
  section.Stages().Append(std::to_string(number).c_str(), stage);
  return stage;
}

VcpSection Section(IVdbTop* top, int start, int end, int type, double diameter) {
  VcpSection section = VcpSection::Create(top);
  section.StartStage() = start;
  section.EndStage() = end;
  section.InternalType() = type;
  section.TowerDiameter() = diameter;
  section.TraySpacing() = 0.6;
  return section;
}

}  // namespace

// A simulator-B column body "T1" of three stages (stage 2 without a
// temperature, stage 3 with a duty). FEED from E-PRE enters stages 2 and 3;
// OVHD leaves stage 1 for the cooler E-COND, which returns REFL and gives
// VAP, LIQ and WAT; BTMS leaves stage 3 for the heater E-REB, which returns
// BOIL and gives PROD; stage 3 sends the heat stream Q-SIDE and stage 1 the
// water draw WDRAW to E-AUX. Of two tray sizings the flagged one has a
// sieve section (type code 7), a packed one and a section of one stage;
// acid-gas sections stand by.
void FillFB(ShareBuilder& share) {
  IVdbTop* top = share.top();
  VcpFlowsheet& main = share.Main();
  VcpTraySection column = share.Block<VcpTraySection>(main, "TraySection", "T1");
  VcpCooler condenser = share.Block<VcpCooler>(main, "Cooler", "E-COND");
  VcpHeater reboiler = share.Block<VcpHeater>(main, "Heater", "E-REB");
  VcpHeater preheater = share.Block<VcpHeater>(main, "Heater", "E-PRE");
  VcpHeater auxiliary = share.Block<VcpHeater>(main, "Heater", "E-AUX");

  column.NumberOfStages() = 3;
  column.MurphreeEfficiency() = 0.7;
  VcpColumnStage top_stage = Stage(top, column, 1, 380.0, 150000.0, 1.5, 0.8);
  VcpColumnStage middle_stage = Stage(top, column, 2, 0.0, 152000.0, 1.4, 0.9);
  VcpColumnStage bottom_stage = Stage(top, column, 3, 420.0, 154000.0, 1.3, 1.0);
  bottom_stage.Duty() = 2.5e6;

  VcpStream raw = share.Stream(main, "RAW");
  VcpStream feed = share.Stream(main, "FEED");
  // A light hydrocarbon cut split into overhead products and bottoms; the
  // raw feed is bought, the products sold.
  SetStreamState(raw, {300.0, 4e5, 20.0, 600.0, 58.0, 0.0, -2.6e6});
  PriceStream(raw, 0.4);
  SetStreamState(feed, {360.0, 3.5e5, 20.0, 40.0, 58.0, 0.3, -2.4e6});
  share.Connect(raw, nullptr, nullptr, &preheater, "F(IN)");
  share.Connect(feed, &preheater, "P(OUT)", &middle_stage, "F(IN)");
  // Connect has already given FEED its To end at stage 2. The second entry is therefore built by
  // hand and filed in stage 3's inlets alone; FEED itself still points to stage 2.
  VcpConnection second_feed = VcpConnection::Create(top);
  second_feed.PortName() = "F(IN)";
  second_feed.ConnectedBlock() = bottom_stage;
  second_feed.CarriedStream() = feed;
  bottom_stage.InletConnections().Append(VcpNoId(), second_feed);

  VcpStream overhead = share.Stream(main, "OVHD");
  VcpStream reflux = share.Stream(main, "REFL");
  share.Connect(overhead, &top_stage, "V(OUT)", &condenser, "F(IN)");
  share.Connect(reflux, &condenser, "R(OUT)", &top_stage, "R(IN)");
  // The flows around the condenser balance: 30 kg/s overhead gives 20 reflux, 2 VAP, 7 LIQ and 1
  // WAT.
  SetStreamState(overhead, {330.0, 1.5e5, 30.0, 4.0, 50.0, 1.0, -2.3e6});
  SetStreamState(reflux, {310.0, 1.5e5, 20.0, 580.0, 50.0, 0.0, -2.7e6});
  const struct {
    const char* name;
    StreamState state;
    double price;
  } products[] = {{"VAP", {310.0, 1.5e5, 2.0, 3.5, 44.0, 1.0, -2.35e6}, 0.3},
                  {"LIQ", {310.0, 1.5e5, 7.0, 580.0, 58.0, 0.0, -2.7e6}, 0.6},
                  {"WAT", {310.0, 1.5e5, 1.0, 995.0, 18.0, 0.0, -1.58e7}, 0.0}};
  for (const auto& [name, state, price] : products) {
    VcpStream product = share.Stream(main, name);
    SetStreamState(product, state);
    // A price of 0 means unpriced, so WAT gets no PriceStream call.
    if (price > 0) PriceStream(product, price);
    share.Connect(product, &condenser, "P(OUT)", nullptr, nullptr);
  }
  VcpStream bottoms = share.Stream(main, "BTMS");
  VcpStream boilup = share.Stream(main, "BOIL");
  VcpStream product = share.Stream(main, "PROD");
  // The reboiler balances too: 25 kg/s in, 15 back to the column and 10 as product.
  SetStreamState(bottoms, {420.0, 1.54e5, 25.0, 620.0, 72.0, 0.0, -2.2e6});
  SetStreamState(boilup, {425.0, 1.54e5, 15.0, 4.5, 72.0, 1.0, -1.9e6});
  SetStreamState(product, {425.0, 1.54e5, 10.0, 610.0, 72.0, 0.0, -2.15e6});
  PriceStream(product, 0.5);
  share.Connect(bottoms, &bottom_stage, "L(OUT)", &reboiler, "F(IN)");
  share.Connect(boilup, &reboiler, "V(OUT)", &bottom_stage, "V(IN)");
  share.Connect(product, &reboiler, "P(OUT)", nullptr, nullptr);
  // These references repeat what the connections say, so a change of an end stream must be made in
  // both places.
  column.RefluxStream() = reflux;
  column.OverheadExitStream() = overhead;
  column.BottomsReturnStream() = boilup;
  column.BottomsExitStream() = bottoms;

  VcpStream side_heat = share.Stream(main, "Q-SIDE");
  side_heat.StreamKind() = 2;
  share.Connect(side_heat, &bottom_stage, "Q(OUT)", &auxiliary, "Q(IN)");
  VcpStream water_draw = share.Stream(main, "WDRAW");
  SetStreamState(water_draw, {380.0, 1.5e5, 0.5, 950.0, 18.0, 0.0, -1.55e7});
  // WDRAW is given no source block here; what ties it to stage 1 is the stage's own list of water
  // draws.
  share.Connect(water_draw, nullptr, nullptr, &auxiliary, "F(IN)");
  top_stage.WaterDrawStreams().Append(VcpNoId(), water_draw);

  // The unflagged sizing is filed first, so taking the first one instead of the selected one would
  // yield R1.
  VcpTraySizing rating = VcpTraySizing::Create(top);
  rating.Sections().Append("R1", Section(top, 1, 3, 1, 2.0));
  column.TraySizings().Append(VcpNoId(), rating);
  VcpTraySizing design = VcpTraySizing::Create(top);
  design.Selected() = true;
  design.Sections().Append("S1", Section(top, 1, 2, 7, 1.5));
  VcpSection packed = Section(top, 2, 3, 2, 1.2);
  packed.PackingType() = "A&amp;B&amp;C";
  packed.Hetp() = 0.5;
  design.Sections().Append("S2", packed);
  design.Sections().Append("S3", Section(top, 5, 5, 0, 1.0));
  column.TraySizings().Append(VcpNoId(), design);

  // Both conditions hold and a section exists, so acid-gas and tray sections are present side by
  // side.
  column.AcidGasFirstCondition() = true;
  column.AcidGasSecondCondition() = true;
  VcpAcidGasSection acid_gas = VcpAcidGasSection::Create(top);
  acid_gas.StartStage() = 5;
  acid_gas.EndStage() = 5;
  acid_gas.InternalType() = 0;
  column.AcidGasSections().Append("AG1", acid_gas);
  AddFBStreams(share, main);
}

}  // namespace pl::simimport::testing
