/*
 * Turns the side strippers of a column record into import objects stored under each stripper's
 * Guid. ReadSideStrippers works out the names and passes the strippers one by one to a
 * StripperReader. The reader fills the object's own slots and makes profile objects, whose slots
 * are stage numbers or connection names; the object refers to them by name. Exit and inlet streams
 * come from the connections of the whole column, matched by stripper name, while the figures of
 * connecting streams come from its "Simulation" sub-flowsheet.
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
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpSideStripper.h"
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
using pl::simimport::columns::kConnectingStreamLabels;
using pl::simimport::columns::KeySuffix;
using pl::simimport::columns::kJastrelModel;
using pl::simimport::columns::MakeObject;
using pl::simimport::columns::MolarFlowOf;
using pl::simimport::columns::OpenConnectingStreamUnits;
using pl::simimport::columns::Present;
using pl::simimport::columns::Registry;
using pl::simimport::columns::TextOf;
using pl::simimport::columns::UtilityId;

// Ignores case. A missing text or a null other matches nothing, so callers can pass names and keys
// unchecked.
bool SameText(const std::optional<std::string>& text, const char* other) {
  return text && other != nullptr && strcasecmp(text->c_str(), other) == 0;
}

// The units slot each connecting-stream label brings, or null.
const char* ConnectingStreamUnits(std::size_t label, const char** units) {
  // Indexed like kConnectingStreamLabels and the enum in WriteConnectingStreams, so all three must
  // keep one order, and label must be below 9. Stage, type and vapour fraction (4, 6 and 7) give
  // null, and the caller then writes no units slot.
  constexpr std::array<const char*, 9> kSlots = {"CON. STREAM DUTY UNITS", "CON. STREAM MASS FLOW UNITS",
                                                 "CON. STREAM MOLE FLOW UNITS", "CON. STREAM PRESS. UNITS",
                                                 nullptr, "CON. STREAM TEMP. UNITS", nullptr, nullptr,
                                                 "CON. STREAM VOL. FLOW UNITS"};
  constexpr std::array<const char*, 9> kUnits = {"J/s", "kg/s", "kgmole/s", "Pa", nullptr, "K", nullptr, nullptr,
                                                 "m3/s"};
  *units = kUnits[label];
  return kSlots[label];
}

// Ignores case: "feed" becomes "STRIPPER FEED", while an unlisted word such as "Steam" comes back
// unchanged. The pointer then leads into word itself, so the caller's string must outlive the
// result.
const char* TypeWord(const std::string& word) {
  if (strcasecmp(word.c_str(), "FEED") == 0) return "STRIPPER FEED";
  if (strcasecmp(word.c_str(), "OVERHEAD") == 0) return "VAPOR OVERHEAD";
  if (strcasecmp(word.c_str(), "L-RETURN") == 0) return "LIQUID BOTTOMS";
  return word.c_str();
}

// The block's sub-flowsheet "Simulation" when it holds a record.
std::optional<VcpFlowsheet> SimulationFlowsheet(VcpColumn& column) {
  VcpArray<VString, VcpFlowsheet>& flowsheets = column.SubFlowsheets();
  if (EntryCount(flowsheets.Length()) == 0) return std::nullopt;
  VcpFlowsheet flowsheet = flowsheets.ValueAt(VString("Simulation"));
  if (flowsheet.Record() == nullptr) return std::nullopt;
  return flowsheet;
}

// Keeps references to the block, the column and the block name, which must outlive it, and holds
// nothing of a single stripper, so one reader serves the whole loop.
class StripperReader {
 public:
  StripperReader(CplSimJastrel& block, VcpColumn& column, const std::string& block_name)
      : block_(block), column_(column), block_name_(block_name) {}

  void Read(VcpSideStripper& stripper, const std::string& name, const std::string& display,
            CplSimJastrelSideStripper& object);

 private:
  // The stage profiles, in the order their objects are made.
  enum StageProfile {
    // These values index both kLabels and profiles in Read, so a new order here needs the same
    // order there.
    kFeedLiquid,
    kFeedVapour,
    kFeedMixed,
    kProductLiquid,
    kProductVapour,
    kLiquidFlow,
    kVapourFlow,
    kPressure,
    kTemperature,
    kDuty
  };

  void WriteStages(VcpSideStripper& stripper, const std::string& name,
                   std::array<std::unique_ptr<CplSimulationOp>, 10>& profiles, CplSimulationOp& object);
  void WriteConnectingStreams(VcpSideStripper& stripper, const std::string& name, const std::string& display,
                              CplSimulationOp& object);

  CplSimJastrel& block_;
  VcpColumn& column_;
  const std::string& block_name_;
};

// display, such as "COL - S1", names the objects made here; name, the bare "S1", is what
// connection entries and stream keys are matched against. The profiles must exist before
// WriteStages fills them.
void StripperReader::Read(VcpSideStripper& stripper, const std::string& name, const std::string& display,
                          CplSimJastrelSideStripper& object) {
  const std::string guid = stripper.Guid();
  object.SetBaseDisplayName(display.c_str());
  object.SetValue("ITEM MODEL", kJastrelModel, 0);
  object.SetValue("object name", guid.c_str(), 0);
  object.SetValue("PARENT BLOCK NAME", block_.ObjectName(), 0);
  object.SetValue("SECTION NAME", display.c_str(), 0);
  object.SetValue("Display Name", display.c_str(), 0);
  object.SetValue("__UNITOP_GUID", guid.c_str(), 0);
  HideIdentitySlots(object);
  object.SetValue("STAGE FLOW RATE UNITS", "kgmole/s", 0);
  object.SetValue("STAGE MASS FLOW RATE UNITS", "kg/s", 0);

  constexpr std::array<const char*, 10> kLabels = {
      "FEED LIQUID RATE", "FEED VAPOR RATE", "FEED MIXED RATE", "PRODUCT LIQUID RATES", "PRODUCT VAPOR RATES",
      "STAGE LIQUID FLOW RATES", "STAGE VAPOR FLOW RATES", "STAGE PRESSURE", "STAGE TEMPERATURE", "TRAY DUTY"};
  std::array<std::unique_ptr<CplSimulationOp>, 10> profiles;
  // The slot holds the profile's name, not its values: "TRAY DUTY" holds "COL - S1 - TRAY DUTY".
  // All ten are linked here, even for a stripper without stages.
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    const std::string profile = Joined(display, kLabels[i]);
    profiles[i] = MakeObject(object, profile);
    object.SetValue(kLabels[i], profile.c_str(), 0);
    if (i == kPressure) object.SetValue("STAGE PRESSURE UNITS", "Pa", 0);
    if (i == kTemperature) object.SetValue("STAGE TEMPERATURE UNITS", "K", 0);
    if (i == kDuty) object.SetValue("STAGE DUTY UNITS", "J/s", 0);
  }
  // A stage count in the record wins. Without one the stage entries are counted: stages 2 and 3
  // give 2, no entries give 0.
  const double stages_property = stripper.StageCount();
  if (Present(stages_property)) {
    object.SetValue("NUMBER OF STAGES", stages_property, nullptr, 0);
  } else {
    object.SetValue("NUMBER OF STAGES", EntryCount(stripper.Stages().Length()), nullptr, 0);
  }
  WriteStages(stripper, name, profiles, object);
  WriteConnectingStreams(stripper, name, display, object);

  VcpArray<VString, double>& utilities = stripper.UtilityUsage();
  const int count = EntryCount(utilities.Length());
  // Each pass writes the same two slots, so the last utility stays: LP with 1 followed by HP with
  // 2 leaves HP and 2.
  for (int u = 0; u < count; ++u) {
    VString utility = utilities.IDAtLocation(u);
    object.SetValue("UTILITY ID", UtilityId(utility.CValue() != nullptr ? utility.CValue() : "").c_str(), 0);
    object.SetValue("UTILITY USAGE", utilities.ValueAtLocation(u), "kg/s", 0);
  }
  if (count > 0) object.SetValue("UTILITY USAGE UNITS", "kg/s", 0);

  // A named local lives to the end of Read and so spans the ReadColumnAnalyzerData call; an
  // unnamed temporary would end before it.
  BorrowRecord lent(object, stripper);
  object.ReadColumnAnalyzerData(display.c_str());
}

// Product rates are summed from the column's outlet streams that name this stripper and stage; the
// other eight values are read from the stage itself.
void StripperReader::WriteStages(VcpSideStripper& stripper, const std::string& name,
                                 std::array<std::unique_ptr<CplSimulationOp>, 10>& profiles,
                                 CplSimulationOp& object) {
  // Entry n of exit_stages belongs to entry n of exit_streams, so the two must be appended
  // together.
  CStrList exit_streams;
  CStrList exit_stages;
  VcpArray<VString, VcpColumnConnections>& outlets = column_.OutletColumnConnections();
  VcpArray<int, VcpColumnStage>& stages = stripper.Stages();
  for (int i = 0; i < EntryCount(stages.Length()); ++i) {
    // The slot is the stage's number, not its position: stages 2 and 3 write "2" and "3".
    const int number = stages.IDAtLocation(i);
    const std::string key = std::to_string(number);
    const char* k = key.c_str();
    VcpColumnStage stage = stages.ValueAtLocation(i);
    double liquid = 0;
    double vapour = 0;
    for (int e = 0; e < EntryCount(outlets.Length()); ++e) {
      VcpColumnConnections entry = outlets.ValueAtLocation(e);
      if (static_cast<int>(entry.ConnectionStage()) != number) continue;
      if (!SameText(TextOf(entry.ConnectionColumnName()), name.c_str())) continue;
      VString stream_key = outlets.IDAtLocation(e);
      VcpArray<VcpNoId, VcpConnection>& connections = column_.OutletConnections();
      for (int c = 0; c < EntryCount(connections.Length()); ++c) {
        VcpStream stream = connections.ValueAtLocation(c).CarriedStream();
        if (!SameText(TextOf(stream.StreamName()), stream_key.CValue())) continue;
        exit_streams.Append(stream.Guid());
        exit_stages.Append(k);
        VcpPhase liquid_phase = stream.LiquidPhase();
        VcpPhase vapour_phase = stream.VaporPhase();
        const double liquid_flow = liquid_phase.PhaseFlow();
        const double vapour_flow = vapour_phase.PhaseFlow();
        // An absent flow is left out of the sum, though its stream is still listed as an exit.
        // Exits of 4 and 1.5 on one stage give 5.5; a stage without exits keeps 0.
        if (Present(liquid_flow)) liquid += liquid_flow;
        if (Present(vapour_flow)) vapour += vapour_flow;
        // The first stream of the name settles the entry; going on would list a second one of that
        // name and add its flow as well.
        break;
      }
    }
    profiles[kProductLiquid]->SetValue(k, liquid, nullptr, 0);
    profiles[kProductVapour]->SetValue(k, vapour, nullptr, 0);
    profiles[kFeedVapour]->SetValue(k, MolarFlowOf(stage.VapourFeed()), nullptr, 0);
    profiles[kFeedLiquid]->SetValue(k, MolarFlowOf(stage.LiquidFeed()), nullptr, 0);
    profiles[kFeedMixed]->SetValue(k, MolarFlowOf(stage.MixedFeed()), nullptr, 0);
    profiles[kLiquidFlow]->SetValue(k, static_cast<double>(stage.StageLiquidFlow()), nullptr, 0);
    profiles[kVapourFlow]->SetValue(k, static_cast<double>(stage.StageVapourFlow()), nullptr, 0);
    profiles[kPressure]->SetValue(k, static_cast<double>(stage.StagePressure()), nullptr, 0);
    profiles[kTemperature]->SetValue(k, static_cast<double>(stage.StageTemperature()), nullptr, 0);
    profiles[kDuty]->SetValue(k, static_cast<double>(stage.StageDuty()), nullptr, 0);
  }

  CStrList inlet_streams;
  CStrList inlet_stages;
  VcpArray<VString, VcpColumnConnections>& inlets = column_.InletColumnConnections();
  // Inlets are walked outside the stage loop, so one is listed even if its stage is not among the
  // stripper's stages.
  for (int e = 0; e < EntryCount(inlets.Length()); ++e) {
    VString stream_key = inlets.IDAtLocation(e);
    if (stream_key.CValue() == nullptr) continue;
    VcpColumnConnections entry = inlets.ValueAtLocation(e);
    if (!SameText(TextOf(entry.ConnectionColumnName()), name.c_str())) continue;
    const int stage = entry.ConnectionStage();
    // A stage of 0 or below gets no number but is still appended, which keeps inlet_stages in step
    // with inlet_streams.
    const std::string stage_text = stage > 0 ? std::to_string(stage) : "";
    VcpArray<VcpNoId, VcpConnection>& connections = column_.InletConnections();
    for (int c = 0; c < EntryCount(connections.Length()); ++c) {
      VcpStream stream = connections.ValueAtLocation(c).CarriedStream();
      if (!SameText(TextOf(stream.StreamName()), stream_key.CValue())) continue;
      inlet_streams.Append(stream.Guid());
      inlet_stages.Append(stage_text.c_str());
    }
  }
  if (exit_streams.GetLength() != 0) {
    object.SetValue("EXIT STREAM", exit_streams, 0);
    object.SetValue("EXIT STREAM STAGE", exit_stages, 0);
  }
  if (inlet_streams.GetLength() != 0) {
    object.SetValue("INLET STREAM", inlet_streams, 0);
    object.SetValue("INLET STREAM STAGE", inlet_stages, 0);
  }
}

// Figures come from the "Simulation" streams, stage and type from the stripper's own connection
// entries. Both use the bare connection name as slot, so the values of one connection meet across
// the profiles.
void StripperReader::WriteConnectingStreams(VcpSideStripper& stripper, const std::string& name,
                                            const std::string& display, CplSimulationOp& object) {
  std::string units_name;
  // Opened from the block and its name alone, so each stripper writes the same values to it again.
  // The call fills units_name, which must be read after it.
  std::unique_ptr<CplSimulationOp> units = OpenConnectingStreamUnits(block_, block_name_, units_name);
  units->SetValue("ITEM MODEL", kJastrelModel, 0);
  units->SetValue("object name", units_name.c_str(), 0);
  units->SetValue("PARENT BLOCK NAME", block_.ObjectName(), 0);

  enum { kDutyLabel, kMassFlow, kMoleFlow, kPressureLabel, kStage, kTemperatureLabel, kType, kVapourFraction,
         kVolumeFlow };
  std::array<std::unique_ptr<CplSimulationOp>, 9> profiles;
  std::array<std::string, 9> names;
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    names[i] = Joined(display, kConnectingStreamLabels[i]);
    profiles[i] = MakeObject(object, names[i]);
    const char* unit_text = nullptr;
    if (const char* slot = ConnectingStreamUnits(i, &unit_text)) units->SetValue(slot, unit_text, 0);
  }

  const std::optional<VcpFlowsheet> simulation = SimulationFlowsheet(column_);
  // Returns before any profile is linked, so without "Simulation" the object gets no
  // connecting-stream slot, not even stage or type. The units are already written by then.
  if (!simulation) return;
  VcpFlowsheet flowsheet = *simulation;
  VcpArray<VString, VcpStream>& streams = flowsheet.Streams();
  for (int s = 0; s < EntryCount(streams.Length()); ++s) {
    VString key_text = streams.IDAtLocation(s);
    const std::string key = key_text.CValue() != nullptr ? key_text.CValue() : "";
    // Splits at the first blank: for stripper S1 the key "S1 LIQUID" gives the slot "LIQUID". "S1"
    // has no blank and "S2 LIQUID" has another prefix, so both are passed over.
    const std::size_t blank = key.find(' ');
    if (blank == std::string::npos || key.find(name) == std::string::npos) continue;
    if (strcasecmp(key.substr(0, blank).c_str(), name.c_str()) != 0) continue;
    const std::string connection = key.substr(blank + 1);
    const char* k = connection.c_str();
    VcpStream stream = streams.ValueAtLocation(s);
    VcpPhase phase = stream.LiquidPhase();
    profiles[kDutyLabel]->SetValue(k, static_cast<double>(stream.Duty()), nullptr, 0);
    profiles[kMassFlow]->SetValue(k, static_cast<double>(stream.TotalMassFlow()), nullptr, 0);
    profiles[kMoleFlow]->SetValue(k, static_cast<double>(phase.PhaseMoleFlow()), nullptr, 0);
    profiles[kPressureLabel]->SetValue(k, static_cast<double>(stream.Pressure()), nullptr, 0);
    profiles[kTemperatureLabel]->SetValue(k, static_cast<double>(stream.Temperature()), nullptr, 0);
    profiles[kVapourFraction]->SetValue(k, static_cast<double>(stream.VapourFraction()), nullptr, 0);
    profiles[kVolumeFlow]->SetValue(k, static_cast<double>(stream.TotalVolumetricFlow()), nullptr, 0);
  }
  // Outlets go first, so for a key found in both arrays the inlet's stage and type remain.
  for (VcpArray<VString, VcpColumnConnections>* entries :
       {&stripper.OutletColumnConnections(), &stripper.InletColumnConnections()}) {
    for (int e = 0; e < EntryCount(entries->Length()); ++e) {
      VString key_text = entries->IDAtLocation(e);
      const std::string key = key_text.CValue() != nullptr ? key_text.CValue() : "";
      VcpColumnConnections entry = entries->ValueAtLocation(e);
      const std::string word = TextOf(entry.ConnectionType()).value_or("");
      profiles[kStage]->SetValue(key.c_str(), static_cast<int>(entry.ConnectionStage()), nullptr, 0);
      profiles[kType]->SetValue(key.c_str(), TypeWord(word), 0);
    }
  }
  // Must follow all the writes, because a profile is linked only when it holds a slot. If no
  // stream gave a volumetric flow, "CON. STREAM VOL. FLOW" stays off the object.
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    CStrList slots;
    if (profiles[i]->GetSlots(slots) != 0 && slots.GetLength() != 0) {
      object.SetValue(kConnectingStreamLabels[i], names[i].c_str(), 0);
    }
  }
}

}  // namespace

// The cast gives null for a missing record as well as for one of another type, and then nothing is
// read.
void CplSimJastrel::ReadSideStrippers() {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  // Declared before reader, which keeps a reference to it.
  const std::string block_name = ColumnName(*this, *column);
  Registry registry(*this);
  StripperReader reader(*this, *column, block_name);
  const std::string file = FnWithPath();
  VcpArray<VString, VcpSideStripper>& strippers = column->SideStrippers();
  for (int i = 0; i < EntryCount(strippers.Length()); ++i) {
    VcpSideStripper stripper = strippers.ValueAtLocation(i);
    const std::optional<std::string> record_name = TextOf(stripper.BlockName());
    // "Side Stripper S1" gives "S1". The prefix must match in case, so "side stripper S2" gives
    // nothing and is skipped.
    const std::optional<std::string> name = KeySuffix(record_name ? record_name->c_str() : nullptr, "Side Stripper");
    // A stripper named by the prefix alone has no name to write its objects under.
    if (!name || name->empty()) continue;
    const std::string display = DisplayName(Joined(block_name, *name));
    registry.Register(stripper.Guid());
    // Opened under the same Guid that was registered just above; the two must stay alike for the
    // registration to lead to this object.
    CplSimJastrelSideStripper object(UserInstance(), file.c_str(), stripper.Guid(), 1);
    reader.Read(stripper, *name, display, object);
  }
}
