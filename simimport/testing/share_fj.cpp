/*
 * Builds one petroleum column with everything that hangs on it. FillFJ makes the stages, the outer
 * streams and the column connections that describe them, then the side strippers, furnace and
 * pump-arounds, and after these a sub-flowsheet with inner streams. AddEntry files a column
 * connection with or without a key; Stage makes a stage that the caller files. The order of
 * creation must stay, as the GUIDs depend on it.
 */
#include <string>

#include "records/process/VcpColumnConnections.h"
#include "records/process/VcpColumnStage.h"
#include "records/process/VcpFiredHeater.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpSidePumparound.h"
#include "records/process/VcpSideStripper.h"
#include "records/sima/VcpFmJastrel.h"
#include "runtime/arrays/ArrayItem.h"
#include "runtime/arrays/VcpUntypedArray.h"
#include "runtime/core/OwnedVariant.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

// A column connection filed under `key`; a null key files it without key
// (not under the empty text).
void AddEntry(ShareBuilder& share, VcpArray<VString, VcpColumnConnections>& entries, const char* key,
              const char* column, int stage, const char* type = nullptr) {
  VcpColumnConnections entry = VcpColumnConnections::Create(share.top());
  entry.ConnectionColumnName() = column;
  entry.ConnectionStage() = stage;
  if (type != nullptr) entry.ConnectionType() = type;
  if (key != nullptr) {
    entries.Append(VString(key), entry);
    return;
  }
  // A VString key could at best be empty text, which is still a key. The untyped view of the array
  // takes an empty variant instead, and so the entry has to be turned into a variant as well.
  const pl::runtime::OwnedVariant no_key;
  pl::runtime::OwnedVariant value;
  pl::runtime::PutArrayItem(entry, value.Get());
  VcpUntypedArray(entries).Append(no_key.Get(), value.Get());
}

// Both pressure properties get the same value, so of the values set here only the temperature
// tells one stage from another.
VcpColumnStage Stage(ShareBuilder& share, double temperature) {
  VcpColumnStage stage = VcpColumnStage::Create(share.top());
  stage.StageTemperature() = temperature;
  stage.OperatingPressure() = 1.5e5;
  stage.StagePressure() = 1.5e5;
  stage.StageLiquidFlow() = 20.0;
  stage.StageVapourFlow() = 25.0;
  return stage;
}

}  // namespace

// COL: a petroleum column of four stages with feed CRUDE, products NAPHTHA
// and S1-BOT, side strippers, a furnace and pump-arounds; its "Simulation"
// sub-flowsheet holds the connecting streams. Of its outlet column
// connections one names no stream of the block ("GHOST") and one has no key.
void FillFJ(ShareBuilder& share) {
  VcpFlowsheet& main = share.Main();
  VcpFmJastrel column = share.Block<VcpFmJastrel>(main, "FmJastrel", "COL");
  column.CondenserDuty() = -3.0e6;
  column.RefluxRatio() = 1.8;
  column.RefluxRate() = 30.0;
  for (int number = 1; number <= 4; ++number) {
    // Temperatures run from 390 at stage 1 to 420 at stage 4.
    VcpColumnStage stage = Stage(share, 380.0 + 10.0 * number);
    if (number == 2) stage.UtilityUsage().Append(VString("CW"), 4.0);
    column.Stages().Append(number, stage);
  }

  VcpStream crude = share.Stream(main, "CRUDE");
  share.Connect(crude, nullptr, nullptr, &column, "F(IN)");
  VcpStream naphtha = share.Stream(main, "NAPHTHA");
  share.Connect(naphtha, &column, "P(OUT)", nullptr, nullptr);
  VcpStream bottoms = share.Stream(main, "S1-BOT");
  VcpPhase liquid = VcpPhase::Create(share.top());
  liquid.PhaseFlow() = 6.0;
  bottoms.LiquidPhase() = liquid;
  share.Connect(bottoms, &column, "P(OUT)", nullptr, nullptr);
  // The key is lower case while the stream is CRUDE, so the two match only if case is ignored.
  AddEntry(share, column.InletColumnConnections(), "crude", "COL", 4);
  AddEntry(share, column.OutletColumnConnections(), "NAPHTHA", "COL", 1);
  // For the flowsheet S1-BOT leaves the column block, but this entry places its source at stage 2
  // of stripper S1.
  AddEntry(share, column.OutletColumnConnections(), "S1-BOT", "S1", 2);
  AddEntry(share, column.OutletColumnConnections(), "GHOST", "COL", 3);

  VcpSideStripper first = VcpSideStripper::Create(share.top());
  first.BlockName() = "Side Stripper S1";
  for (int number : {1, 2}) first.Stages().Append(number, Stage(share, 420.0 + number));
  first.UtilityUsage().Append(VString("LP"), 0.3);
  AddEntry(share, first.OutletColumnConnections(), "LIQUID", "S1", 2, "L-RETURN");
  AddEntry(share, first.InletColumnConnections(), "FEED", "S1", 1, "feed");
  column.SideStrippers().Append(VString("Side Stripper S1"), first);
  // This stripper has a name but is given no stages, utilities or connections, and its prefix is
  // in lower case.
  VcpSideStripper second = VcpSideStripper::Create(share.top());
  second.BlockName() = "side stripper S2";
  column.SideStrippers().Append(VString("side stripper S2"), second);

  VcpFiredHeater furnace = VcpFiredHeater::Create(share.top());
  // Liquid and vapour add up to the feed: 30 + 20 = 50.
  furnace.FurnaceFeedFlow() = 50.0;
  furnace.FurnaceLiquidFlow() = 30.0;
  furnace.FurnaceVapourFlow() = 20.0;
  furnace.FurnaceTemperature() = 640.0;
  furnace.Duty() = 9.0e6;
  column.Furnace() = furnace;

  // A source of 0 leaves the source stage unset. As text P-10 sorts before P-2; by number it comes
  // after P-3.
  const struct {
    const char* key;
    int source;
  } pumparounds[] = {{"Pumparound P-10", 2}, {"Pumparound P-2", 3}, {"Pumparound P-3", 0}};
  for (const auto& entry : pumparounds) {
    VcpSidePumparound pumparound = VcpSidePumparound::Create(share.top());
    if (entry.source != 0) pumparound.SourceStage() = entry.source;
    pumparound.DestinationStage() = 1;
    pumparound.Duty() = -1.0e5;
    column.Pumparounds().Append(VString(entry.key), pumparound);
  }

  VcpFlowsheet simulation = share.SubFlowsheet(column, "Simulation");
  VcpUoBlock furnace_block = share.Block<VcpUoBlock>(simulation, "Heater", "FURN");
  for (const char* name : {"S1 LIQUID", "S1", "S2 LIQUID", "1", "2", "3", "4"}) {
    VcpStream stream = share.Stream(simulation, name);
    stream.Temperature() = 500.0;
    const std::string key = name;
    // Streams 1, 2 and 3 enter the furnace block and the rest stay unconnected; stream 1 alone
    // also passes the stage text 4.
    if (key == "1" || key == "2" || key == "3") {
      share.Connect(stream, nullptr, nullptr, &furnace_block, "F(IN)", key == "1" ? "4" : nullptr);
    }
  }
  // A connection entry without key (made last, so that the records before it
  // keep their GUIDs).
  AddEntry(share, column.OutletColumnConnections(), nullptr, "COL", 2);
}

}  // namespace pl::simimport::testing
