/*
 * Writes the furnace and the pumparounds of a petroleum column as objects of their own, linked by
 * name. Both readers take the column from the block's record and return without writing when the
 * record is not a column. ReadFurnace creates the furnace object, then its stage and
 * connecting-stream profiles, and lets WriteFurnaceStreams fill the latter from the "Simulation"
 * sub-flowsheet. ReadPumpArounds writes one object per usable pumparound and lists their names on
 * the main column object. Profile values carry no unit themselves; the units stand in separate
 * slots.
 */
#include <strings.h>

#include <array>
#include <memory>
#include <string>

#include "platform/lists/str_list.h"
#include "records/process/VcpColumn.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpFiredHeater.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpSidePumparound.h"
#include "records/process/VcpStream.h"
#include "simimport/columns/column_objects.h"
#include "simimport/columns/jastrel_objects.h"
#include "simimport/flowsheet/column_blocks.h"

namespace {

using pl::simimport::columns::ColumnName;
using pl::simimport::columns::DisplayName;
using pl::simimport::EntryCount;
using pl::simimport::columns::HideIdentitySlots;
using pl::simimport::columns::Joined;
using pl::simimport::columns::KeySuffix;
using pl::simimport::columns::kJastrelModel;
using pl::simimport::columns::MakeObject;
using pl::simimport::columns::OpenConnectingStreamUnits;
using pl::simimport::columns::Registry;
using pl::simimport::columns::TextOf;
using pl::simimport::columns::UtilityId;

// The type of a furnace stream of the "Simulation" sub-flowsheet by its
// name, or null for a stream that is none of the furnace's.
const char* FurnaceStreamType(const std::string& name) {
  // Stream names are compared as text, so "1" matches but "01" does not.
  if (strcasecmp(name.c_str(), "1") == 0) return "FURNACE VAPOR";
  if (strcasecmp(name.c_str(), "2") == 0) return "FURNACE LIQUID";
  if (strcasecmp(name.c_str(), "3") == 0) return "BYPASS";
  return nullptr;
}

// These values index both the profile array and kLabels in ReadFurnace, so the two orders must
// change together. Type comes before stage here, while kConnectingStreamLabels puts stage and
// temperature before type; that list cannot stand in for kLabels.
enum { kDuty, kMassFlow, kMoleFlow, kPressure, kType, kStage, kTemperature, kVapourFraction, kVolumeFlow, kCount };

// Adds one row per recognised furnace stream, keyed by the stream name, to profiles the caller has
// already created. Each pointer in the array is dereferenced, so none may be null. Without
// sub-flowsheets or without a "Simulation" record the profiles get no rows.
void WriteFurnaceStreams(VcpColumn& column, std::array<std::unique_ptr<CplSimulationOp>, kCount>& profiles) {
  VcpArray<VString, VcpFlowsheet>& flowsheets = column.SubFlowsheets();
  if (EntryCount(flowsheets.Length()) == 0) return;
  VcpFlowsheet simulation = flowsheets.ValueAt(VString("Simulation"));
  if (simulation.Record() == nullptr) return;
  VcpArray<VString, VcpStream>& streams = simulation.Streams();
  for (int s = 0; s < EntryCount(streams.Length()); ++s) {
    VcpStream stream = streams.ValueAtLocation(s);
    // A missing name becomes empty text, which matches no furnace stream and is skipped below.
    const std::string key = TextOf(stream.StreamName()).value_or("");
    const char* type = FurnaceStreamType(key);
    if (type == nullptr) continue;
    const char* k = key.c_str();
    profiles[kDuty]->SetValue(k, static_cast<double>(stream.Duty()), nullptr, 0);
    profiles[kMassFlow]->SetValue(k, static_cast<double>(stream.TotalMassFlow()), nullptr, 0);
    profiles[kMoleFlow]->SetValue(k, static_cast<double>(stream.MolarFlow()), nullptr, 0);
    profiles[kPressure]->SetValue(k, static_cast<double>(stream.Pressure()), nullptr, 0);
    VcpConnection connection = stream.ToConnection();
    const std::string stage = TextOf(connection.StageText()).value_or("");
    profiles[kType]->SetValue(k, type, 0);
    const bool bypass = std::string_view(type) == "BYPASS";
    // A bypass without a stage text is filed under stage "0"; a vapour or liquid stream without
    // one keeps an empty stage. A stage text that is present is written unchanged for all three
    // types.
    profiles[kStage]->SetValue(k, stage.empty() && bypass ? "0" : stage.c_str(), 0);
    profiles[kTemperature]->SetValue(k, static_cast<double>(stream.Temperature()), nullptr, 0);
    profiles[kVapourFraction]->SetValue(k, static_cast<double>(stream.VapourFraction()), nullptr, 0);
    profiles[kVolumeFlow]->SetValue(k, static_cast<double>(stream.TotalVolumetricFlow()), nullptr, 0);
  }
}

}  // namespace

void CplSimJastrel::ReadFurnace() {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  const std::string block_name = ColumnName(*this, *column);
  // Building the registry opens its two objects, which happens even when the column turns out to
  // have no furnace.
  Registry registry(*this);
  VcpFiredHeater furnace = column->Furnace();
  if (furnace.Record() == nullptr) return;

  // The GUID serves as the object's name and registry entry, while the readable display name is
  // used for labels and as the prefix of the profile names. Renaming the block therefore changes
  // the profile names but not the name of the furnace object.
  const std::string guid = furnace.Guid();
  const std::string display = DisplayName(Joined(block_name, "FURNACE"));
  registry.Register(guid);
  std::unique_ptr<CplSimulationOp> object = MakeObject(*this, guid);
  object->SetValue("DUTY (SIM)", static_cast<double>(furnace.Duty()), "J/s", 0);
  object->SetValue("__UNITOP_GUID", guid.c_str(), 0);
  object->SetBaseDisplayName(display.c_str());
  object->SetValue("ITEM MODEL", kJastrelModel, 0);
  object->SetValue("object name", guid.c_str(), 0);
  object->SetValue("SECTION NAME", "FURNACE", 0);
  object->SetValue("PARENT BLOCK NAME", ObjectName(), 0);
  object->SetValue("Display Name", display.c_str(), 0);
  HideIdentitySlots(*object);

  // The order must match kStageLabels, since the same index picks the label, the profile object
  // and, further down, the value written into it.
  enum { kFeedMixed, kProductLiquid, kProductVapour, kLiquidFlow, kVapourFlow, kStagePressure, kStageTemperature,
         kTrayDuty, kStageCount };
  constexpr std::array<const char*, kStageCount> kStageLabels = {
      "FEED MIXED RATE", "PRODUCT LIQUID RATES", "PRODUCT VAPOR RATES", "STAGE LIQUID FLOW RATES",
      "STAGE VAPOR FLOW RATES", "STAGE PRESSURE", "STAGE TEMPERATURE", "TRAY DUTY"};
  std::array<std::unique_ptr<CplSimulationOp>, kStageCount> stage_profiles;
  for (std::size_t i = 0; i < kStageLabels.size(); ++i) {
    const std::string name = Joined(display, kStageLabels[i]);
    stage_profiles[i] = MakeObject(*this, name);
    // The furnace object stores the name of the profile under its label, which is how the separate
    // profile object can be found from it.
    object->SetValue(kStageLabels[i], name.c_str(), 0);
    if (i == kFeedMixed) object->SetValue("STAGE FLOW RATE UNITS", "kgmole/s", 0);
    if (i == kStagePressure) object->SetValue("STAGE PRESSURE UNITS", "Pa", 0);
    if (i == kStageTemperature) object->SetValue("STAGE TEMPERATURE UNITS", "K", 0);
  }

  // Filled in by OpenConnectingStreamUnits, so it can be used only after that call.
  std::string units_name;
  std::unique_ptr<CplSimulationOp> units = OpenConnectingStreamUnits(*this, block_name, units_name);
  units->SetValue("object name", units_name.c_str(), 0);
  units->SetValue("ITEM MODEL", kJastrelModel, 0);
  // The units object is named after the block and not the furnace, and its parent is given as
  // block_name; the furnace object above gives ObjectName() instead.
  units->SetValue("PARENT BLOCK NAME", block_name.c_str(), 0);

  constexpr std::array<const char*, kCount> kLabels = {
      "CON. STREAM DUTY", "CON. STREAM MASS FLOW", "CON. STREAM MOLE FLOW", "CON. STREAM PRESSURE",
      "CON. STREAM TYPE", "CON. STREAM STAGE", "CON. STREAM TEMPERATURE", "CON. STREAM VAPOR FRAC.",
      "CON. STREAM VOL. FLOW"};
  std::array<std::unique_ptr<CplSimulationOp>, kCount> profiles;
  // Creates and links the profiles, and sets units in two places: the CON. STREAM units on the
  // shared units object and the STAGE units on the furnace object. Type, stage and vapour fraction
  // have no unit and fall to the default case.
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    const std::string name = Joined(display, kLabels[i]);
    profiles[i] = MakeObject(*this, name);
    object->SetValue(kLabels[i], name.c_str(), 0);
    switch (i) {
      case kDuty:
        object->SetValue("STAGE DUTY UNITS", "J/s", 0);
        units->SetValue("CON. STREAM DUTY UNITS", "J/s", 0);
        break;
      case kMassFlow:
        object->SetValue("STAGE MASS FLOW RATE UNITS", "kg/s", 0);
        units->SetValue("CON. STREAM MASS FLOW UNITS", "kg/s", 0);
        break;
      case kMoleFlow:
        units->SetValue("CON. STREAM MOLE FLOW UNITS", "kgmole/s", 0);
        break;
      case kPressure:
        // The stage loop above has already set this slot to the same unit, as it has for
        // temperature; a change of unit has to be made in both loops.
        object->SetValue("STAGE PRESSURE UNITS", "Pa", 0);
        units->SetValue("CON. STREAM PRESS. UNITS", "Pa", 0);
        break;
      case kTemperature:
        object->SetValue("STAGE TEMPERATURE UNITS", "K", 0);
        units->SetValue("CON. STREAM TEMP. UNITS", "K", 0);
        break;
      case kVolumeFlow:
        units->SetValue("CON. STREAM VOL. FLOW UNITS", "m3/s", 0);
        break;
      default:
        break;
    }
  }
  // Has to follow the loop above, which creates the objects this call writes through.
  WriteFurnaceStreams(*column, profiles);

  // The furnace is treated as a single stage with key "1". Its liquid and vapour flows therefore
  // serve twice, as product rates and as stage flow rates: a liquid flow of 5 appears as 5 in both
  // liquid profiles.
  const double liquid = furnace.FurnaceLiquidFlow();
  const double vapour = furnace.FurnaceVapourFlow();
  const double temperature = furnace.FurnaceTemperature();
  stage_profiles[kFeedMixed]->SetValue("1", static_cast<double>(furnace.FurnaceFeedFlow()), nullptr, 0);
  stage_profiles[kProductLiquid]->SetValue("1", liquid, nullptr, 0);
  stage_profiles[kProductVapour]->SetValue("1", vapour, nullptr, 0);
  stage_profiles[kLiquidFlow]->SetValue("1", liquid, nullptr, 0);
  stage_profiles[kVapourFlow]->SetValue("1", vapour, nullptr, 0);
  stage_profiles[kStagePressure]->SetValue("1", static_cast<double>(furnace.OperatingPressure()), nullptr, 0);
  stage_profiles[kStageTemperature]->SetValue("1", temperature, nullptr, 0);
  object->SetValue("TEMPERATURE", temperature, "K", 0);
  // The same duty as in "DUTY (SIM)", here as the stage value; its unit is in "STAGE DUTY UNITS".
  stage_profiles[kTrayDuty]->SetValue("1", static_cast<double>(furnace.Duty()), nullptr, 0);
}

// Turns each pumparound that has a record, a source stage and a usable key into an object, and
// collects the object names for the main column. Entries that fail one of these tests are passed
// over without stopping the loop.
void CplSimJastrel::ReadPumpArounds() {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  const std::string block_name = ColumnName(*this, *column);
  // Built exactly as in ReadData, so that it names the main column object written there. Changing
  // one without the other would put the pumparound links on a different object.
  const std::string main_name = Joined(ObjectName(), "MAIN COLUMN");
  std::unique_ptr<CplSimulationOp> main = MakeObject(*this, main_name);
  std::unique_ptr<CplSimulationOp> substitutes = MakeObject(*this, "_substitute_parent_object_");
  VcpArray<VString, VcpSidePumparound>& pumparounds = column->Pumparounds();
  // A column without pumparounds gets no units object and no "PUMPAROUNDS" list.
  if (EntryCount(pumparounds.Length()) == 0) return;

  // One units object covers all pumparounds of the block; their duties, flows, pressures and
  // temperatures are written without a unit and rely on it.
  const std::string units_name = Joined(block_name, "PUMPAROUND UNITS");
  std::unique_ptr<CplSimulationOp> units = MakeObject(*this, units_name);
  units->SetValue("DUTY UNITS", "J/s", 0);
  units->SetValue("ITEM MODEL", kJastrelModel, 0);
  units->SetValue("object name", units_name.c_str(), 0);
  units->SetValue("VOLUMETRIC FLOW UNITS", "m3/s", 0);
  units->SetValue("MASS FLOW UNITS", "kg/s", 0);
  units->SetValue("FLOW UNITS", "kgmole/s", 0);
  units->SetValue("UTILITY USAGE UNITS", "kg/s", 0);
  units->SetValue("PRESSURE UNITS", "Pa", 0);
  units->SetValue("TEMPERATURE UNITS", "K", 0);
  // An empty slot on the block under the object's name, the same entry OpenConnectingStreamUnits
  // makes for its units object.
  SetValue(units_name.c_str(), "", 0);
  main->SetValue("PUMPAROUND UNITS", units_name.c_str(), 0);

  CStrList names;
  for (int i = 0; i < EntryCount(pumparounds.Length()); ++i) {
    // Follows the location in the array, not the number of objects written. If the second of three
    // entries is skipped, the substitute slots end in 1 and 3.
    const int position = i + 1;
    VString key = pumparounds.IDAtLocation(i);
    VcpSidePumparound pumparound = pumparounds.ValueAtLocation(i);
    if (pumparound.Record() == nullptr) continue;
    const int source = pumparound.SourceStage();
    // The record marks an absent stage with a sentinel value, which must be caught before it is
    // written as a stage number.
    if (source == VcpInteger::missing) continue;
    // The suffix identifies the pumparound in both its object name and its display name, so a key
    // that yields none cannot be used.
    const std::optional<std::string> suffix = KeySuffix(key.CValue(), "Pumparound");
    if (!suffix) continue;

    substitutes->SetValue(("__&&_substitute___" + std::to_string(position)).c_str(), "", 0);
    // The block name goes in twice: block "C1" with suffix "2" gives "C1 - PUMPAROUND NO.C1 - 2".
    const std::string name = block_name + " - PUMPAROUND NO." + Joined(block_name, *suffix);
    const std::string display = DisplayName(Joined(block_name, *suffix));
    std::unique_ptr<CplSimulationOp> object = MakeObject(*this, name);
    names.Append(name.c_str());
    object->SetBaseDisplayName(display.c_str());
    object->SetValue("PUMPAROUND NAME", display.c_str(), 0);
    object->SetValue("SOURCE STAGE", source, nullptr, 0);
    object->SetValue("__UNITOP_GUID", pumparound.Guid(), 0);
    object->SetValue("DUTY", static_cast<double>(pumparound.Duty()), nullptr, 0);
    object->SetValue("DESTINATION STAGE", static_cast<int>(pumparound.DestinationStage()), nullptr, 0);
    // Points back to the main column object, where the stage data behind the source and
    // destination numbers is held.
    object->SetValue("COLUMN STAGE INFO LOCATION OBJECT", main_name.c_str(), 0);
    object->SetValue("ITEM MODEL", kJastrelModel, 0);
    object->SetValue("object name", name.c_str(), 0);
    object->SetValue("MASS FLOW", static_cast<double>(pumparound.PumparoundMassFlow()), nullptr, 0);
    object->SetValue("MOLAR FLOW", static_cast<double>(pumparound.PumparoundMolarFlow()), nullptr, 0);
    object->SetValue("VOLUMETRIC FLOW", static_cast<double>(pumparound.PumparoundVolumetricFlow()), nullptr, 0);
    object->SetValue("PRESSURE", static_cast<double>(pumparound.PumparoundPressure()), nullptr, 0);
    object->SetValue("TEMPERATURE", static_cast<double>(pumparound.PumparoundTemperature()), nullptr, 0);
    object->SetValue("VAPOR FRACTION", static_cast<double>(pumparound.PumparoundVapourFraction()), nullptr, 0);
    HideIdentitySlots(*object);
    VcpArray<VString, double>& utilities = pumparound.UtilityUsage();
    for (int u = 0; u < EntryCount(utilities.Length()); ++u) {
      VString utility = utilities.IDAtLocation(u);
      // A null key is replaced by empty text before it reaches UtilityId.
      object->SetValue("UTILITY ID", UtilityId(utility.CValue() != nullptr ? utility.CValue() : "").c_str(), 0);
      object->SetValue("UTILITY USAGE", utilities.ValueAtLocation(u), "kg/s", 0);
    }
  }
  // Written after the loop, when the list is complete. It holds only the pumparounds that passed
  // the tests, and is empty if none did.
  main->SetValue("PUMPAROUNDS", names, 0);
}
