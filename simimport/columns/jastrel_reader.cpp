/*
 * Reads a petroleum column record into the block and its main column object, then starts the
 * readers for the other parts. ReadData first writes the connection tables on the block, then
 * builds the main column with its feeds, products and stage profiles. The helpers share one
 * pattern: create an object per quantity, store its name under a label on the owner, and fill it
 * by stage number or stream key. Side strippers, furnace, pumparounds and heat curves come last,
 * after the main column has been written.
 */
#include <strings.h>

#include <array>
#include <memory>
#include <string>

#include "platform/lists/str_list.h"
#include "records/process/VcpColumn.h"
#include "records/process/VcpColumnConnections.h"
#include "records/process/VcpColumnStage.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpFiredHeater.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpStream.h"
#include "simimport/columns/column_objects.h"
#include "simimport/columns/heat_curves.h"
#include "simimport/columns/jastrel_objects.h"
#include "simimport/flowsheet/column_blocks.h"

namespace {

using pl::simimport::columns::ColumnName;
using pl::simimport::columns::DisplayName;
using pl::simimport::EntryCount;
using pl::simimport::columns::HideIdentitySlots;
using pl::simimport::columns::Joined;
using pl::simimport::columns::kJastrelModel;
using pl::simimport::columns::MakeObject;
using pl::simimport::columns::MolarFlowOf;
using pl::simimport::columns::Registry;
using pl::simimport::columns::SetFileSlot;
using pl::simimport::columns::SubstituteName;
using pl::simimport::columns::TextOf;
using pl::simimport::columns::UtilityId;

// Any kind other than 2 or 3 counts as material, including the 0 that WriteConnectionTables uses
// when no stream matches.
const char* StreamType(int kind) {
  switch (kind) {
    case 2:
      return "HEAT";
    case 3:
      return "WORK";
    default:
      return "MATERIAL";
  }
}

struct ConnectionTables {
  // The position decides the content: WriteConnectionTables writes column names through index 0,
  // stages through 1 and types through 2, so labels must be passed in this order.
  std::array<const char*, 3> labels;  // column names, stage numbers, stream types
};

// The column connections of one side in three tables keyed by the GUID of
// the block's stream of that name (the name itself when none matches).
void WriteConnectionTables(CplSimulationOp& block, const std::string& block_name,
                           VcpArray<VString, VcpColumnConnections>& entries,
                           VcpArray<VcpNoId, VcpConnection>& connections, const ConnectionTables& tables) {
  std::array<std::unique_ptr<CplSimulationOp>, 3> objects;
  // The tables are created and named on the block before any entry is read, so a side without
  // connections still has its three labels.
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::string name = Joined(block_name, tables.labels[i]);
    block.SetValue(tables.labels[i], name.c_str(), 0);
    objects[i] = MakeObject(block, name);
  }
  for (int i = 0; i < EntryCount(entries.Length()); ++i) {
    VString key = entries.IDAtLocation(i);
    if (key.CValue() == nullptr) continue;
    // The fallback when no stream matches: the entry keeps its own name as key and is typed as
    // material.
    std::string slot = key.CValue();
    int kind = 0;
    for (int c = 0; c < EntryCount(connections.Length()); ++c) {
      VcpStream stream = connections.ValueAtLocation(c).CarriedStream();
      const std::optional<std::string> name = TextOf(stream.StreamName());
      // Letter case is ignored and the first match wins. An entry "Feed" finds a stream "FEED" and
      // is filed under that stream's GUID; with kind 2 its type is "HEAT".
      if (!name || strcasecmp(name->c_str(), key.CValue()) != 0) continue;
      slot = stream.Guid();
      kind = stream.StreamKind();
      break;
    }
    VcpColumnConnections entry = entries.ValueAtLocation(i);
    const std::optional<std::string> column = TextOf(entry.ConnectionColumnName());
    // Tested before the first write, so an entry without a column name leaves no row in any of the
    // tables and the three keep the same keys.
    if (!column) continue;
    objects[0]->SetValue(slot.c_str(), column->c_str(), 0);
    objects[1]->SetValue(slot.c_str(), static_cast<int>(entry.ConnectionStage()), nullptr, 0);
    objects[2]->SetValue(slot.c_str(), StreamType(kind), 0);
  }
}

// Writes five molar flow profiles with one row per stage. Called only for a column that has
// stages, so an empty column does not get the labels.
void WriteFeedsAndProducts(CplSimulationOp& main, const std::string& display, VcpColumn& column) {
  // The order must match kLabels, because the loop creates the profiles by label position and the
  // stage loop picks them by these values.
  enum { kFeedLiquid, kFeedVapour, kFeedMixed, kProductLiquid, kProductVapour };
  constexpr std::array<const char*, 5> kLabels = {"FEED LIQUID RATE", "FEED VAPOR RATE", "FEED MIXED RATE",
                                                  "PRODUCT LIQUID RATES", "PRODUCT VAPOR RATES"};
  std::array<std::unique_ptr<CplSimulationOp>, 5> profiles;
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    const std::string name = Joined(display, kLabels[i]);
    main.SetValue(kLabels[i], name.c_str(), 0);
    profiles[i] = MakeObject(main, name);
  }
  VcpArray<int, VcpColumnStage>& stages = column.Stages();
  for (int i = 0; i < EntryCount(stages.Length()); ++i) {
    // The key is the stage's own ID, not its location in the array, so rows stay correct if the
    // numbering does not start at 0 or has gaps. WriteStageProfiles uses the same keys.
    const std::string key = std::to_string(stages.IDAtLocation(i));
    const char* k = key.c_str();
    VcpColumnStage stage = stages.ValueAtLocation(i);
    // The first side draw counts as the liquid product and the first draw as the vapour product;
    // further draws of the stage are not read.
    profiles[kProductLiquid]->SetValue(k, MolarFlowOf(stage.SideDrawStreams().ValueAtLocation(0)), "kgmole/s", 0);
    profiles[kProductVapour]->SetValue(k, MolarFlowOf(stage.DrawStreams().ValueAtLocation(0)), "kgmole/s", 0);
    profiles[kFeedVapour]->SetValue(k, MolarFlowOf(stage.VapourFeed()), "kgmole/s", 0);
    profiles[kFeedLiquid]->SetValue(k, MolarFlowOf(stage.LiquidFeed()), "kgmole/s", 0);
    profiles[kFeedMixed]->SetValue(k, MolarFlowOf(stage.MixedFeed()), "kgmole/s", 0);
  }
}

// Writes the state of each stage into one profile per quantity. The units go on the main object,
// since the values are stored without any. Utility profiles are linked only if some stage uses a
// utility.
void WriteStageProfiles(CplSimulationOp& main, const std::string& display, const std::string& block_name,
                        VcpColumn& column) {
  // Same order as kLabels; kCount sizes the labels, profiles and names, so a new quantity needs an
  // entry in both lists.
  enum { kLiquidFlow, kVapourFlow, kPressure, kTemperature, kDuty, kUtilityId, kUtilityUsage, kLiquidWeight,
         kVapourWeight, kLiquidDensity, kVapourDensity, kCount };
  constexpr std::array<const char*, kCount> kLabels = {
      "STAGE LIQUID FLOW RATES", "STAGE VAPOR FLOW RATES", "STAGE PRESSURE", "STAGE TEMPERATURE", "TRAY DUTY",
      "STAGE UTILITY ID", "STAGE UTILITY USAGE", "STAGE LIQUID MOLECULAR WEIGHT", "STAGE VAPOUR MOLECULAR WEIGHT",
      "STAGE LIQUID DENSITY", "STAGE VAPOUR DENSITY"};
  std::array<std::unique_ptr<CplSimulationOp>, kCount> profiles;
  std::array<std::string, kCount> names;
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    const bool density = i == kLiquidDensity || i == kVapourDensity;
    // Density profiles are named after the block, the others after the main column's display name.
    names[i] = Joined(density ? block_name : display, kLabels[i]);
    // The two utility labels are held back here and set after the stage loop, once it is known
    // whether they have content.
    if (i != kUtilityId && i != kUtilityUsage) main.SetValue(kLabels[i], names[i].c_str(), 0);
    profiles[i] = MakeObject(main, names[i]);
    if (i == kPressure) main.SetValue("STAGE PRESSURE UNITS", "Pa", 0);
    if (i == kTemperature) main.SetValue("STAGE TEMPERATURE UNITS", "K", 0);
    if (i == kDuty) main.SetValue("STAGE DUTY UNITS", "J/s", 0);
    if (i == kVapourDensity) main.SetValue("STAGE DENSITY UNITS", "kg/m3", 0);
  }
  bool any_utility = false;
  VcpArray<int, VcpColumnStage>& stages = column.Stages();
  for (int i = 0; i < EntryCount(stages.Length()); ++i) {
    const std::string key = std::to_string(stages.IDAtLocation(i));
    const char* k = key.c_str();
    VcpColumnStage stage = stages.ValueAtLocation(i);
    VcpPhase vapour = stage.StageVapourPhase();
    VcpPhase liquid = stage.StageLiquidPhase();
    profiles[kLiquidFlow]->SetValue(k, static_cast<double>(stage.StageLiquidFlow()), nullptr, 0);
    profiles[kVapourFlow]->SetValue(k, static_cast<double>(stage.StageVapourFlow()), nullptr, 0);
    profiles[kPressure]->SetValue(k, static_cast<double>(stage.OperatingPressure()), nullptr, 0);
    profiles[kTemperature]->SetValue(k, static_cast<double>(stage.StageTemperature()), nullptr, 0);
    profiles[kDuty]->SetValue(k, static_cast<double>(stage.Duty()), nullptr, 0);
    profiles[kVapourWeight]->SetValue(k, static_cast<double>(vapour.MolecularWeight()), nullptr, 0);
    profiles[kLiquidWeight]->SetValue(k, static_cast<double>(liquid.MolecularWeight()), nullptr, 0);
    profiles[kLiquidDensity]->SetValue(k, static_cast<double>(liquid.MassDensity()), nullptr, 0);
    profiles[kVapourDensity]->SetValue(k, static_cast<double>(vapour.MassDensity()), nullptr, 0);
    VcpArray<VString, double>& utilities = stage.UtilityUsage();
    // Ends the work for a stage without utilities, so anything that applies to every stage has to
    // be written above this line.
    if (EntryCount(utilities.Length()) == 0) continue;
    // Only the first utility of a stage is recorded, as the profile has one value per stage.
    VString utility = utilities.IDAtLocation(0);
    profiles[kUtilityUsage]->SetValue(k, utilities.ValueAtLocation(0), nullptr, 0);
    profiles[kUtilityId]->SetValue(k, UtilityId(utility.CValue() != nullptr ? utility.CValue() : "").c_str(), 0);
    main.SetValue("STAGE UTILITY USAGE UNITS", "kg/s", 0);
    any_utility = true;
  }
  // The names were kept in the array for this step. Without it the filled utility profiles would
  // not be reachable from the main object.
  if (any_utility) {
    main.SetValue("STAGE UTILITY ID", names[kUtilityId].c_str(), 0);
    main.SetValue("STAGE UTILITY USAGE", names[kUtilityUsage].c_str(), 0);
  }
}

}  // namespace

void CplSimJastrel::ReadData() {
  auto* record = dynamic_cast<VcpColumn*>(GetVcpRecord());
  // Returns before the base class reads anything, so a record of another type leaves the block
  // untouched by this method.
  if (record == nullptr) return;
  VcpColumn& column = *record;
  CplSimBlock::ReadData();

  const std::string block_name = ColumnName(*this, column);
  Registry registry(*this);
  // SubstituteName gives the same name under which Registry has opened its substitute object.
  SetFileSlot(*this, "_substitute_parent_object_", SubstituteName(*this).c_str(), "");
  SetFileSlot(*this, "extra_____velora_____object_____", "slot for no sections", "_other_object_");

  WriteConnectionTables(*this, block_name, column.OutletColumnConnections(), column.OutletConnections(),
                        {{"OUTLET COLUMN NAMES", "OUTLET STAGE NO.", "OUTLET STREAM TYPE"}});
  WriteConnectionTables(*this, block_name, column.InletColumnConnections(), column.InletConnections(),
                        {{"INLET COLUMN NAMES", "INLET STAGE NO.", "INLET STREAM TYPE"}});

  // The object name is built from the block's object name, the display name from the column name.
  // ReadPumpArounds rebuilds main_name in the same way to reach this object.
  const std::string main_name = Joined(ObjectName(), "MAIN COLUMN");
  const std::string display = DisplayName(Joined(block_name, "MAIN COLUMN"));
  const std::string file = FnWithPath();
  CplSimColumnWithSizing main(UserInstance(), file.c_str(), main_name.c_str(), 1);
  registry.Register(main_name);
  main.SetValue("ITEM MODEL", kJastrelModel, 0);
  main.SetValue("object name", main_name.c_str(), 0);
  main.SetBaseDisplayName(display.c_str());
  // The main column's own duty is that of the condenser; the furnace duty is written by
  // ReadFurnace on the furnace object.
  main.SetValue("DUTY (SIM)", static_cast<double>(column.CondenserDuty()), "J/s", 0);
  main.SetValue("Display Name", display.c_str(), 0);
  HideIdentitySlots(main);

  // Counts the stage entries actually present. It guards both profile writers and also serves as
  // the fallback for the number of stages.
  const int stage_count = EntryCount(column.Stages().Length());
  if (stage_count > 0) WriteFeedsAndProducts(main, display, column);

  main.SetValue("ORGANIC PHASE MOLAR REFLUX", static_cast<double>(column.RefluxRatio()), nullptr, 0);
  const double stages_property = column.StageCount();
  // The stated count has priority over the counted entries: 12 stated with 10 entries gives 12,
  // none stated gives 10. With neither, the slot is not set here.
  if (stages_property != VcpReal::missing) {
    main.SetValue("NUMBER OF STAGES", stages_property, nullptr, 0);
  } else if (stage_count > 0) {
    main.SetValue("NUMBER OF STAGES", stage_count, nullptr, 0);
  }
  main.SetValue("PARENT BLOCK NAME", ObjectName(), 0);
  CStrList sections;
  sections.Append("MAIN COLUMN");
  sections.Append("MAIN COLUMN");
  main.SetValue("SECTION NAME", sections, 0);
  main.SetValue("STAGE FLOW RATE UNITS", "kgmole/s", 0);

  if (stage_count > 0) WriteStageProfiles(main, display, block_name, column);

  // Pressure and temperature units are repeated outside the stage test, so they are present even
  // when WriteStageProfiles was not called.
  main.SetValue("STAGE MASS FLOW RATE UNITS", "kg/s", 0);
  main.SetValue("STAGE PRESSURE UNITS", "Pa", 0);
  main.SetValue("STAGE TEMPERATURE UNITS", "K", 0);
  main.SetValue("Reflux Rate", static_cast<double>(column.RefluxRate()), "kgmole/s", 0);
  VcpFiredHeater furnace = column.Furnace();
  // A null record means the column has no furnace, and the main column then gets no "TEMPERATURE"
  // from here.
  if (furnace.Record() != nullptr) {
    main.SetValue("TEMPERATURE", static_cast<double>(furnace.FurnaceTemperature()), "K", 0);
  }

  {
    // The inner braces limit the loan of the column record to the analyzer call; it ends before
    // the readers below run on the block.
    BorrowRecord lent(main, column);
    main.ReadColumnAnalyzerData(display.c_str());
  }

  // These readers are called on the block itself. ReadFurnace and ReadPumpArounds fetch the record
  // and derive the names again, so nothing has to be passed to them.
  ReadSideStrippers();
  ReadFurnace();
  ReadPumpArounds();
  // The owner is the block and not the main column, so the curve labels are set on the block and
  // the profile names start with block_name.
  pl::simimport::columns::WriteHeatCurves(*this, block_name, column);
}
