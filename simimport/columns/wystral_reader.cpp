/*
 * Turns one column record into slots on the column object plus a set of profile objects beside it,
 * keyed by stage number. ReadData drives the whole pass: connections and utilities first, then
 * column scalars, stage profiles, decanters, efficiencies, tray duties, pump-arounds and heat
 * curves. The helpers take the column name that ReadData works out once, so the objects they make
 * share one prefix. Work on single stages is left out when the record holds no stages. Missing
 * values are passed on to SetValue as they are, except where a sum or a choice depends on them.
 */
#include <strings.h>

#include <array>
#include <memory>
#include <string>

#include "records/process/VcpColumn.h"
#include "records/process/VcpColumnStage.h"
#include "records/process/VcpEfficiencySection.h"
#include "records/process/VcpFlowsheet.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpStream.h"
#include "simimport/columns/column_objects.h"
#include "simimport/columns/heat_curves.h"
#include "simimport/flowsheet/column_blocks.h"

namespace {

using pl::simimport::columns::ColumnName;
using pl::simimport::EntryCount;
using pl::simimport::columns::Joined;
using pl::simimport::columns::MakeObject;
using pl::simimport::columns::MolarFlowOf;
using pl::simimport::columns::Present;
using pl::simimport::columns::SetFileSlot;
using pl::simimport::columns::TextOf;
using pl::simimport::columns::UnitsOrNone;
using pl::simimport::columns::UtilityId;

// The running minimum's mark for "no efficiency found"; an efficiency of
// exactly this value cannot be told from none.
constexpr double kNoEfficiency = -32767.0;

// A profile object beside the column, named "<column> - <label>", and
// named on the column object under `label` when `announce` is set.
std::unique_ptr<CplSimulationOp> MakeProfile(CplSimulationOp& column, const std::string& column_name,
                                             const char* label, bool announce = true) {
  const std::string name = Joined(column_name, label);
  std::unique_ptr<CplSimulationOp> profile = MakeObject(column, name);
  // The slot on the column holds the profile's full name, which leads from the column to the
  // profile.
  if (announce) column.SetValue(label, name.c_str(), 0);
  return profile;
}

// Makes five flow profiles and fills them in one walk over the stages. The profiles exist before
// the first stage is read, so one without a single known flow is still made and named on the
// column.
void WriteStageFlows(CplSimulationOp& column, const std::string& column_name, VcpColumn& record) {
  // The enumerators index profiles, which is filled in the order of kLabels, so the two lists must
  // keep the same order.
  enum { kFeedLiquid, kFeedVapour, kFeedMixed, kProductLiquid, kProductVapour };
  std::array<std::unique_ptr<CplSimulationOp>, 5> profiles;
  constexpr std::array<const char*, 5> kLabels = {"FEED LIQUID FLOW RATES", "FEED VAPOR FLOW RATES",
                                                  "FEED MIXED FLOW RATES", "PRODUCT LIQUID RATES",
                                                  "PRODUCT VAPOR RATES"};
  for (std::size_t i = 0; i < kLabels.size(); ++i) profiles[i] = MakeProfile(column, column_name, kLabels[i]);
  VcpArray<int, VcpColumnStage>& stages = record.Stages();
  for (int i = 0; i < EntryCount(stages.Length()); ++i) {
    // The slot key is the stage's own ID, not its position in the array, so it stays right if the
    // two differ.
    const std::string key = std::to_string(stages.IDAtLocation(i));
    VcpColumnStage stage = stages.ValueAtLocation(i);
    const char* k = key.c_str();
    // For the two product profiles only the stream at location 0 of the stage's list counts;
    // further draws from the same stage are not added up.
    profiles[kProductLiquid]->SetValue(k, MolarFlowOf(stage.SideDrawStreams().ValueAtLocation(0)), "kgmole/s", 0);
    profiles[kProductVapour]->SetValue(k, MolarFlowOf(stage.DrawStreams().ValueAtLocation(0)), "kgmole/s", 0);
    profiles[kFeedVapour]->SetValue(k, MolarFlowOf(stage.VapourFeed()), "kgmole/s", 0);
    profiles[kFeedLiquid]->SetValue(k, MolarFlowOf(stage.LiquidFeed()), "kgmole/s", 0);
    profiles[kFeedMixed]->SetValue(k, MolarFlowOf(stage.MixedFeed()), "kgmole/s", 0);
  }
}

// The stage profiles; answers the smallest Murphree efficiency of the
// stages, or kNoEfficiency.
double WriteStageProfiles(CplSimulationOp& column, const std::string& column_name, VcpColumn& record,
                          bool murphree) {
  // Same pairing as in WriteStageFlows: an enumerator is the position of its label in kLabels, and
  // reordering one list alone would put values under the wrong profile.
  enum { kLiquidFlow, kVapourFlow, kLiquidWeight, kVapourWeight, kLiquidDensity, kVapourDensity, kPressure,
         kTemperature };
  std::array<std::unique_ptr<CplSimulationOp>, 8> profiles;
  constexpr std::array<const char*, 8> kLabels = {
      "STAGE LIQUID FLOW RATES", "STAGE VAPOR FLOW RATES", "STAGE LIQUID MOLECULAR WEIGHT",
      "STAGE VAPOUR MOLECULAR WEIGHT", "STAGE LIQUID DENSITY", "STAGE VAPOUR DENSITY", "STAGE PRESSURE",
      "STAGE TEMPERATURE"};
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    profiles[i] = MakeProfile(column, column_name, kLabels[i]);
    // Pressure and temperature have units slots of their own on the column, set here beside their
    // profiles; ReadData sets the units slots for flow and density.
    if (i == kPressure) column.SetValue("STAGE PRESSURE UNITS", "Pa", 0);
    if (i == kTemperature) column.SetValue("STAGE TEMPERATURE UNITS", "K", 0);
  }
  double minimum = kNoEfficiency;
  VcpArray<int, VcpColumnStage>& stages = record.Stages();
  for (int i = 0; i < EntryCount(stages.Length()); ++i) {
    const std::string key = std::to_string(stages.IDAtLocation(i));
    const char* k = key.c_str();
    VcpColumnStage stage = stages.ValueAtLocation(i);
    VcpPhase vapour = stage.StageVapourPhase();
    VcpPhase liquid = stage.StageLiquidPhase();
    // The values go in without units, because the units stand once on the column object instead of
    // on every stage slot.
    profiles[kVapourWeight]->SetValue(k, static_cast<double>(vapour.MolecularWeight()), nullptr, 0);
    profiles[kLiquidWeight]->SetValue(k, static_cast<double>(liquid.MolecularWeight()), nullptr, 0);
    profiles[kVapourDensity]->SetValue(k, static_cast<double>(vapour.MolarDensity()), nullptr, 0);
    profiles[kLiquidDensity]->SetValue(k, static_cast<double>(liquid.MolarDensity()), nullptr, 0);
    profiles[kLiquidFlow]->SetValue(k, static_cast<double>(stage.StageLiquidFlow()), nullptr, 0);
    profiles[kVapourFlow]->SetValue(k, static_cast<double>(stage.StageVapourFlow()), nullptr, 0);
    profiles[kPressure]->SetValue(k, static_cast<double>(stage.StagePressure()), nullptr, 0);
    profiles[kTemperature]->SetValue(k, static_cast<double>(stage.StageTemperature()), nullptr, 0);
    // The efficiencies matter for the Murphree type alone; the profile values above are written
    // for any type, so this test has to come after them.
    if (!murphree) continue;
    VcpArray<VString, double>& efficiencies = stage.StageEfficiencies();
    for (int e = 0; e < EntryCount(efficiencies.Length()); ++e) {
      const double value = efficiencies.ValueAtLocation(e);
      // The second test lets the first value replace the mark; after that only smaller values do.
      // Stages with 0.7, 0.6 and then 0.65 go from the mark to 0.7, then 0.6, and stay there. A
      // value below the mark, such as -40000, is taken by the first test.
      if (minimum > value || minimum == kNoEfficiency) minimum = value;
    }
  }
  return minimum;
}

// The smallest efficiency of the column's efficiency sections, or none.
std::optional<double> SectionMinimum(VcpColumn& record) {
  VcpArray<VcpNoId, VcpEfficiencySection>& sections = record.EfficiencySections();
  const int count = EntryCount(sections.Length());
  if (count == 0) return std::nullopt;
  // The first section seeds the minimum, which is why an empty list has to return before this
  // line. Sections of 0.55, 0.62 and 0.48 give 0.48.
  double minimum = static_cast<double>(sections.ValueAtLocation(0).SectionEfficiency().value);
  for (int i = 1; i < count; ++i) {
    const double value = sections.ValueAtLocation(i).SectionEfficiency().value;
    if (value < minimum) minimum = value;
  }
  return minimum;
}

// Records a substitute name for a column that has at least one sub-flowsheet with blocks in it.
// The substitute becomes a slot of the shared parent object, and the column name becomes a slot of
// the substitute; both slots have empty values, so the names themselves are the information.
void WriteSubstitutions(CplSimulationOp& column, const std::string& column_name, VcpColumn& record) {
  const std::string substitute = "__&&_substitute___" + column_name;
  VcpArray<VString, VcpFlowsheet>& flowsheets = record.SubFlowsheets();
  for (int i = 0; i < EntryCount(flowsheets.Length()); ++i) {
    VcpFlowsheet flowsheet = flowsheets.ValueAtLocation(i);
    // The record is tested first, so that Blocks() is asked only of a flowsheet that has one.
    if (flowsheet.Record() == nullptr || EntryCount(flowsheet.Blocks().Length()) == 0) continue;
    SetFileSlot(column, "_substitute_parent_object_", substitute.c_str(), "");
    SetFileSlot(column, substitute.c_str(), column_name.c_str(), "");
  }
}

// Uses the same stage keys as the other profiles, so a tray duty can be matched with the
// temperature or flow of its stage.
void WriteTrayDuties(CplSimulationOp& column, const std::string& column_name, VcpColumn& record) {
  std::unique_ptr<CplSimulationOp> duties = MakeProfile(column, column_name, "TRAY DUTY");
  VcpArray<int, VcpColumnStage>& stages = record.Stages();
  for (int i = 0; i < EntryCount(stages.Length()); ++i) {
    const std::string key = std::to_string(stages.IDAtLocation(i));
    VcpColumnStage stage = stages.ValueAtLocation(i);
    duties->SetValue(key.c_str(), static_cast<double>(stage.Duty()), nullptr, 0);
  }
}

}  // namespace

void CplSimWystral::ReadData() {
  auto* record = dynamic_cast<VcpColumn*>(GetVcpRecord());
  // A record of another kind ends the read before any slot is written.
  if (record == nullptr) return;
  VcpColumn& column = *record;
  // Feeds must be read before products: both may set "ENERGY STREAM" and "UTILITY ID", and the
  // later call decides what remains.
  ReadFeedConnections();
  ReadProductConnections();
  CplSimBlock::ReadUtilities();

  // For a column in a sub-flowsheet this is the qualified name, and it has to be the one used for
  // all the profile objects below.
  const std::string name = ColumnName(*this, column);
  SetFileSlot(*this, "extra_____velora_____object_____", "slot for no sections", "_other_object_");

  SetValue("BOTTOM STAGE LIQUID FLOW", static_cast<double>(column.TopLiquidProductFlow()), "kgmole/s", 0);
  SetValue("BOTTOM STAGE VAPOR FLOW", static_cast<double>(column.BottomStageVapourFlow()), "kgmole/s", 0);
  const double condenser = column.CondenserDuty();
  const double subcooling = column.SubcooledRefluxDuty();
  // The total needs both parts, as adding a missing value would give a meaningless number. With a
  // condenser duty of -4000 and no subcooling duty this slot stays unset, while the next one still
  // gets -4000.
  if (Present(condenser) && Present(subcooling)) SetValue("Condenser duty", condenser + subcooling, "J/s", 0);
  SetValue("CONDENSER DUTY W/O SUBCOOL", condenser, "J/s", 0);

  const int stage_count = EntryCount(column.Stages().Length());
  if (stage_count > 0) WriteStageFlows(*this, name, column);

  SetValue("MOLAR BOILUP RATIO (SIM)", static_cast<double>(column.MolarBoilupRatio()), nullptr, 0);
  SetValue("MOLAR REFLUX RATIO (SIM)", static_cast<double>(column.RefluxRatio()), nullptr, 0);
  SetValue("Reflux Rate", static_cast<double>(column.RefluxRate()), "kgmole/s", 0);

  // The stages actually present win over the count stated in the record. With none present the
  // stated count is used, so a column with StageCount 12 and an empty list reports 12.
  if (stage_count > 0) {
    SetValue("NUMBER OF STAGES", stage_count, nullptr, 0);
  } else {
    SetValue("NUMBER OF STAGES", static_cast<double>(column.StageCount()), nullptr, 0);
  }

  WriteSubstitutions(*this, name, column);
  ReadDecanters();

  SetValue("REBOILER EXIT VAPOR FRACTION", static_cast<double>(column.ReboilerExitVapourFraction()), nullptr, 0);
  SetValue("REBOILER DUTY", static_cast<double>(column.ReboilerDuty()), "J/s", 0);
  SetValue("REBOILER EXIT TEMPERATURE", static_cast<double>(column.ReboilerExitTemperature()), "K", 0);
  SetValue("REBOILER EXIT PRESSURE", static_cast<double>(column.ReboilerExitPressure()), "Pa", 0);
  SetValue("REBOILER INLET MOLAR FLOW RATE", static_cast<double>(column.ReboilerInletMolarFlow().value), "kgmole/s",
           0);

  // One units text serves both utilities: a reboiler utility not found
  // keeps the condenser utility's units.
  std::string units;
  // Without a name the units text stays empty and no ID is written, but the usage below is set all
  // the same, through UnitsOrNone.
  if (const std::optional<std::string> utility = TextOf(column.CondenserUtilityName())) {
    GetUtilityUnits(utility->c_str(), units);
    SetValue("CONDENSER UTILITY ID", UtilityId(*utility).c_str(), 0);
  }
  SetValue("CONDENSER UTILITY USAGE", static_cast<double>(column.CondenserUtilityUsage()), UnitsOrNone(units), 0);
  if (const std::optional<std::string> utility = TextOf(column.ReboilerUtilityName())) {
    GetUtilityUnits(utility->c_str(), units);
    SetValue("REBOILER UTILITY ID", UtilityId(*utility).c_str(), 0);
  }
  SetValue("REBOILER UTILITY USAGE", static_cast<double>(column.ReboilerUtilityUsage()), UnitsOrNone(units), 0);

  SetValue("STAGE DUTY UNITS", "J/s", 0);
  SetValue("STAGE FLOW RATE UNITS", "kgmole/s", 0);

  const std::string efficiency_type = TextOf(column.EfficiencyType()).value_or("");
  // The type is compared without regard to case; an absent type becomes an empty text and so
  // counts as not Murphree.
  const bool murphree = strcasecmp(efficiency_type.c_str(), "MURPHREE") == 0;
  // Set before the stage test so that a Murphree column without stages also reaches the section
  // fallback below.
  double minimum = kNoEfficiency;
  if (stage_count > 0) {
    minimum = WriteStageProfiles(*this, name, column, murphree);
    // A missing value among the stage efficiencies also differs from the mark. If it is the sole
    // entry, it comes through here, leaves no slot and still keeps the section fallback from
    // running.
    if (minimum != kNoEfficiency) SetValue("MURPHREE STAGE EFFICIENCY (SIM)", minimum, nullptr, 0);
  }
  // Stage efficiencies take precedence: the sections are asked only when no stage had an entry.
  if (murphree && minimum == kNoEfficiency) {
    if (const std::optional<double> sections = SectionMinimum(column)) {
      SetValue("MURPHREE STAGE EFFICIENCY (SIM)", *sections, nullptr, 0);
    }
  }

  SetValue("STAGE MASS FLOW RATE UNITS", "kg/s", 0);
  SetValue("STAGE DENSITY UNITS", "KMOL/M3", 0);
  SetValue("SUBCOOLED REFLUX DUTY", subcooling, "J/s", 0);

  VcpColumnStage top = column.TopStage();
  // A column may have no top stage record, and then neither of the two slots is written.
  if (top.Record() != nullptr) {
    SetValue("TOP STAGE LIQUID FLOW", static_cast<double>(top.StageLiquidFlow()), "kgmole/s", 0);
    SetValue("TOP STAGE VAPOR FLOW", static_cast<double>(top.StageVapourFlow()), "kgmole/s", 0);
  }

  if (stage_count > 0) WriteTrayDuties(*this, name, column);
  ReadColumnAnalyzerData(nullptr);
  // The name is handed over so that the two utility objects carry the same prefix as the profiles.
  if (stage_count > 0) ReadStageUtilities(name);
  ReadPumpArounds();
  // Runs for columns without stages too; the curve objects are then made even if there are no
  // curves.
  pl::simimport::columns::WriteHeatCurves(*this, name, column);
}

// Fills two objects keyed by stage number, one with usages and one with utility IDs. They hold one
// utility per stage: with LP at 3 and then Power at 4 on stage 1, the slots end up with Power and
// 4.
void CplSimWystral::ReadStageUtilities(const std::string& name) {
  auto* column = dynamic_cast<VcpColumn*>(GetVcpRecord());
  if (column == nullptr) return;
  const std::string usage_name = Joined(name, "STAGE UTILITY USAGE");
  const std::string id_name = Joined(name, "STAGE UTILITY ID");
  // Both objects are made up front, but the column names them only once a stage with utilities
  // turns up.
  std::unique_ptr<CplSimulationOp> usage = MakeObject(*this, usage_name);
  std::unique_ptr<CplSimulationOp> ids = MakeObject(*this, id_name);
  // Declared outside the loops, so a utility that GetUtilityUnits cannot find keeps the text of
  // the one before it, even from an earlier stage.
  std::string units;
  VcpArray<int, VcpColumnStage>& stages = column->Stages();
  for (int i = 0; i < EntryCount(stages.Length()); ++i) {
    const std::string key = std::to_string(stages.IDAtLocation(i));
    VcpColumnStage stage = stages.ValueAtLocation(i);
    VcpArray<VString, double>& utilities = stage.UtilityUsage();
    const int count = EntryCount(utilities.Length());
    if (count == 0) continue;
    SetValue("STAGE UTILITY USAGE", usage_name.c_str(), 0);
    SetValue("STAGE UTILITY ID", id_name.c_str(), 0);
    for (int u = 0; u < count; ++u) {
      VString utility = utilities.IDAtLocation(u);
      const std::string utility_name = utility.CValue() != nullptr ? utility.CValue() : "";
      GetUtilityUnits(utility_name.c_str(), units);
      // The key is the stage and not the utility, so each pass overwrites the one before.
      usage->SetValue(key.c_str(), utilities.ValueAtLocation(u), nullptr, 0);
      ids->SetValue(key.c_str(), UtilityId(utility_name).c_str(), 0);
    }
    // One slot serves the whole column, so the text left by the last stage with utilities is the
    // one that remains.
    SetValue("STAGE UTILITY USAGE UNITS", units.c_str(), 0);
  }
}
