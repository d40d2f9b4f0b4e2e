/*
 * Checks the column reader by building records in a shared test case, running the reader and
 * looking at the slots and objects it leaves. The column's own slots are looked up under its GUID,
 * while the profile and equipment objects are looked up by a name that starts with the column
 * name. A missing slot shows up as an empty optional, which is how the tests tell "not written"
 * from an empty text. Most tests run ReadData as a whole; side heaters need a call of their own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/com/text.h"
#include "records/process/VcpColumnConnections.h"
#include "records/process/VcpColumnStage.h"
#include "records/process/VcpEfficiencySection.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpHeatCurvePoint.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpSideDecanter.h"
#include "records/process/VcpSideHeater.h"
#include "records/process/VcpSidePumparound.h"
#include "records/process/VcpTraySectionResultData.h"
#include "records/process/VcpUtility.h"
#include "records/sima/VcpFmWystral.h"
#include "simimport/columns/column_test_support.h"
#include "simimport/flowsheet/column_blocks.h"
#include "simimport/flowsheet/subflowsheet_name.h"
#include "simimport/open/CplFlowsheet.h"

namespace pl::simimport::testing {
namespace {

using Names = std::vector<std::string>;

// Adds builders for columns, stages, utilities and pump-arounds to the common column fixture, so
// that each test states just the values it is about.
class WystralTest : public ColumnTest {
 protected:
  VcpFmWystral Column(const char* name) { return share().Block<VcpFmWystral>(share().Main(), "FmWystral", name); }

  // Stages keyed 1 .. count.
  std::vector<VcpColumnStage> AddStages(VcpFmWystral& column, int count) {
    std::vector<VcpColumnStage> stages;
    for (int number = 1; number <= count; ++number) {
      stages.push_back(VcpColumnStage::Create(share().top()));
      // The array and the returned vector must refer to the same stage record: tests change stages
      // through the vector after this call and expect the reader to see it.
      column.Stages().Append(number, stages.back());
    }
    return stages;
  }

  // Utilities go into the top record, which is where GetUtilityUnits looks for them, and not into
  // the column.
  void AddUtility(const char* name, const char* type) {
    VcpUtility utility = VcpUtility::Create(share().top());
    utility.TypeText() = type;
    share().TopRecord().Utilities().Append(VString(name), utility);
  }

  VcpSidePumparound AddPumparound(VcpFmWystral& column, const char* key, std::optional<int> source, double duty) {
    VcpSidePumparound pumparound = VcpSidePumparound::Create(share().top());
    // Leaving the source out keeps it missing in the record, which ReadPumpArounds must treat as a
    // reason to skip the entry.
    if (source) pumparound.SourceStage() = *source;
    pumparound.Duty() = duty;
    column.Pumparounds().Append(VString(key), pumparound);
    return pumparound;
  }

  // A column object as the dispatch leaves it, its record attached.
  std::unique_ptr<CplSimWystral> Object(VcpFmWystral& column) {
    // The object is made with the column's GUID, and that is why the tests read the column's slots
    // under guid.
    auto object = std::make_unique<CplSimWystral>(0, "proc", column.Guid(), 1);
    object->SetVcpRecord(new VcpFmWystral(column));
    return object;
  }
};

// Covers the path where stage_count is 0: scalars, marker, lists and curve objects must come out,
// and nothing that is keyed by stage.
TEST_F(WystralTest, AColumnWithoutStagesWritesItsScalarsTheMarkerAndTheCurveObjectsOnly) {
  VcpFmWystral column = Column("COL");
  // Used for the number of stages only because no stage is appended here.
  column.StageCount() = 12.0;
  column.CondenserDuty() = -4000.0;

  Object(column)->ReadData();

  const std::string guid = column.Guid();
  EXPECT_EQ(Number(guid, "NUMBER OF STAGES"), 12.0);
  EXPECT_EQ(Number(guid, "CONDENSER DUTY W/O SUBCOOL"), -4000.0);
  EXPECT_EQ(Text(guid, "Condenser duty"), std::nullopt) << "the subcooled reflux duty is missing";
  EXPECT_EQ(Text("extra_____velora_____object_____", "slot for no sections"), "_other_object_");
  // One label stands for each of the four helpers that depend on stages: stage profiles, stage
  // flows, tray duties and stage utilities.
  for (const char* label : {"STAGE TEMPERATURE", "FEED LIQUID FLOW RATES", "TRAY DUTY", "STAGE UTILITY ID"}) {
    EXPECT_FALSE(HasObject(std::string("COL - ") + label)) << label;
  }
  for (const char* label : {"HCURVE DUTY", "HCURVE VAPOR FRACTION", "CCURVE DUTY", "CCURVE PRESSURE"}) {
    EXPECT_TRUE(HasObject(std::string("COL - ") + label)) << label;
    EXPECT_EQ(Text(guid, label), std::nullopt) << "no curve, no slot: " << label;
  }
  // The lists are set even when there is nothing to list, so an empty text is expected here and
  // not an absent slot.
  EXPECT_EQ(Text(guid, "PUMPAROUNDS"), "");
  EXPECT_EQ(Text(guid, "SIDE DECANTERS"), "");
  EXPECT_EQ(Text(guid, "INLET STREAM"), "");
  EXPECT_EQ(Text(guid, "EXIT STREAM STAGE"), "");
}

// Runs the choice of efficiency through a table: the smallest stage value, the section fallback, a
// missing value, a value below the reader's mark, and a type that is not Murphree.
TEST_F(WystralTest, TheMurphreeEfficiencyIsTheStagesSmallestElseTheSectionsSmallest) {
  struct Case {
    const char* type;
    // One inner list per stage. Its length is the number of efficiencies on that stage, and an
    // empty inner list gives a stage without any.
    std::vector<std::vector<double>> stage_efficiencies;
    std::vector<double> sections;
    // No value means that the slot must not be written at all.
    std::optional<double> expected;
  };
  // In the first case 0.6 wins although a section has 0.1, since stages come first. In the second
  // the stages are there but empty, so the sections decide with 0.48. The fourth checks that
  // -40000, which lies below the mark of -32767, is still taken as a real minimum. In the last the
  // type alone rules out both sources.
  const std::vector<Case> cases = {
      {"murphree", {{0.7, 0.6}, {0.65}}, {0.1}, 0.6},
      {"MURPHREE", {{}, {}}, {0.55, 0.62, 0.48}, 0.48},
      {"Murphree", {{1e38}}, {0.5}, std::nullopt},  // a missing value counts as an entry
      {"Murphree", {{-40000.0, 0.5}}, {}, -40000.0},
      {"Overall", {{0.7}}, {0.5}, std::nullopt},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    // A fresh name per case, C0, C1 and so on, keeps the objects of one case from mixing with
    // those of another.
    VcpFmWystral column = Column(("C" + std::to_string(i)).c_str());
    column.EfficiencyType() = c.type;
    std::vector<VcpColumnStage> stages = AddStages(column, static_cast<int>(c.stage_efficiencies.size()));
    for (std::size_t s = 0; s < stages.size(); ++s) {
      for (std::size_t e = 0; e < c.stage_efficiencies[s].size(); ++e) {
        // The keys E0, E1 and so on merely have to differ; the reader looks at the values alone.
        stages[s].StageEfficiencies().Append(VString(("E" + std::to_string(e)).c_str()), c.stage_efficiencies[s][e]);
      }
    }
    for (double value : c.sections) {
      VcpEfficiencySection section = VcpEfficiencySection::Create(share().top());
      section.SectionEfficiency().value = value;
      column.EfficiencySections().Append(VcpNoId(), section);
    }
    Object(column)->ReadData();
    EXPECT_EQ(Number(column.Guid(), "MURPHREE STAGE EFFICIENCY (SIM)"), c.expected) << "case " << i;
  }
}

// Follows values from the stages, utilities and heat curves into their profiles, including what
// happens when several entries compete for one slot.
TEST_F(WystralTest, StagesGiveProfilesUtilitiesAndTheFirstCurvesPoints) {
  // The type is in lower case on purpose, as the reader has to recognise electricity in any case.
  AddUtility("Power", "electricity");
  AddUtility("LP", "Steam");
  VcpFmWystral column = Column("COL");
  std::vector<VcpColumnStage> stages = AddStages(column, 2);
  stages[0].StageTemperature() = 350.0;
  stages[0].Duty() = 75.0;
  VcpPhase vapour = VcpPhase::Create(share().top());
  vapour.MolecularWeight() = 28.0;
  stages[0].StageVapourPhase() = vapour;
  VcpStream feed = share().Stream(share().Main(), "F1");
  feed.MolarFlowRate() = 5.0;
  // The feed goes to the second stage, so its flow must appear under key 2 and nowhere else in
  // that profile.
  stages[1].LiquidFeed() = feed;
  // The order matters: both utilities share the slots of stage 1, and Power comes second, so its
  // ID, its usage of 4 and its J/s are expected to remain.
  stages[0].UtilityUsage().Append(VString("LP"), 3.0);
  stages[0].UtilityUsage().Append(VString("Power"), 4.0);
  column.CondenserUtilityName() = "Power";
  column.CondenserUtilityUsage() = 10.0;
  // This name is not in the top record. Its ID is still written, while its units stay the J/s left
  // by the condenser utility.
  column.ReboilerUtilityName() = "Unknown";
  column.ReboilerUtilityUsage() = 20.0;
  // The first curve gets two points with duties 100 and 101, the second a single point with 200.
  // Point 2 must read 101, which shows that the second curve is not mixed in.
  for (int c = 0; c < 2; ++c) {
    VcpHeatCurve curve = VcpHeatCurve::Create(share().top());
    for (int p = 0; p < 2 - c; ++p) {
      VcpHeatCurvePoint point = VcpHeatCurvePoint::Create(share().top());
      point.PointDuty() = 100.0 * (c + 1) + p;
      curve.CurvePoints().Append(VcpNoId(), point);
    }
    column.HeatingCurves().Append(VString(("H" + std::to_string(c)).c_str()), curve);
  }

  Object(column)->ReadData();

  const std::string guid = column.Guid();
  EXPECT_EQ(Number(guid, "NUMBER OF STAGES"), 2.0);
  EXPECT_EQ(Text(guid, "STAGE TEMPERATURE"), "COL - STAGE TEMPERATURE");
  // Missing values pass through SetValue without leaving a slot, so only stage 1 appears.
  EXPECT_EQ(Slots("COL - STAGE TEMPERATURE"), Names{"1"}) << "stage 2 has no temperature";
  EXPECT_EQ(Number("COL - STAGE VAPOUR MOLECULAR WEIGHT", "1"), 28.0);
  EXPECT_EQ(Text(guid, "STAGE VAPOR FLOW RATES"), "COL - STAGE VAPOR FLOW RATES");
  EXPECT_EQ(Slots("COL - FEED LIQUID FLOW RATES"), Names{"2"});
  EXPECT_EQ(Units("COL - FEED LIQUID FLOW RATES", "2"), "kgmole/s");
  EXPECT_EQ(Number("COL - TRAY DUTY", "1"), 75.0);
  EXPECT_EQ(Text("COL - STAGE UTILITY ID", "1"), "FM-UTIL-Power") << "the stage's last utility wins";
  EXPECT_EQ(Number("COL - STAGE UTILITY USAGE", "1"), 4.0);
  EXPECT_EQ(Text(guid, "STAGE UTILITY USAGE UNITS"), "J/s");
  EXPECT_EQ(Text(guid, "CONDENSER UTILITY ID"), "FM-UTIL-Power");
  EXPECT_EQ(Units(guid, "CONDENSER UTILITY USAGE"), "J/s");
  EXPECT_EQ(Text(guid, "REBOILER UTILITY ID"), "FM-UTIL-Unknown");
  EXPECT_EQ(Units(guid, "REBOILER UTILITY USAGE"), "J/s") << "an unknown utility keeps the units text";
  EXPECT_EQ(Text(guid, "HCURVE DUTY"), "COL - HCURVE DUTY");
  EXPECT_EQ(Text(guid, "HCURVE PRESSURE UNITS"), "Pa");
  EXPECT_EQ(Slots("COL - HCURVE DUTY"), (Names{"1", "2"}));
  EXPECT_EQ(Number("COL - HCURVE DUTY", "2"), 101.0) << "the first curve's points only";
  // Only heating curves were added, so the cooling side must not be named on the column.
  EXPECT_EQ(Text(guid, "CCURVE DUTY"), std::nullopt);
}

// Puts accepted and rejected entries of all three kinds on one column of ten stages, so that each
// skip rule has an entry that fails by it.
TEST_F(WystralTest, SideHeatersPumpAroundsAndDecantersFollowTheirKeysAndStages) {
  AddUtility("Steam", "STEAM");
  AddUtility("Power", "ELECTRICITY");
  VcpFmWystral column = Column("COL");
  std::vector<VcpColumnStage> stages = AddStages(column, 10);
  // Stage 2 also feeds the pump-around of 800 below, so its net duty is 500 - 800 = -300 and its
  // side heater becomes a cooler.
  stages[1].Duty() = 500.0;
  // Zero lies on the boundary between heater and cooler, and is expected to come out as a cooler.
  stages[4].Duty() = 0.0;
  stages[5].Duty() = 100.0;
  // The first and last stages have a duty too, so their side heaters can be rejected only because
  // of their position.
  stages[0].Duty() = 50.0;
  stages[9].Duty() = 50.0;
  VcpSidePumparound first = AddPumparound(column, "Pumparound 1", 2, 800.0);
  first.DestinationStage() = 4;
  first.UtilityUsage().Append(VString("Steam"), 1.5);
  first.UtilityUsage().Append(VString("Power"), 2.5);
  // Has a source stage, so the lower-case key is the sole reason for it to be skipped.
  AddPumparound(column, "pumparound 2", 3, 10.0);
  // Has a good key but no source stage, which tests the other reason to skip.
  AddPumparound(column, "Pumparound 3", std::nullopt, 10.0);
  for (const char* key : {"Side Heater 1", "Side Heater 10", "Side Heater 2", "Side Heater 5", "Side Heater 6"}) {
    column.SideHeaters().Append(VString(key), VcpSideHeater::Create(share().top()));
  }
  VcpSideHeater capacity = VcpSideHeater::Create(share().top());
  // Stage 7 is given no duty, so the cooler object expected for it can come only from the
  // heat-capacity form.
  capacity.AverageHeatCapacity() = 90.0;
  column.SideHeaters().Append(VString("Side Heater 7"), capacity);
  VcpSideDecanter decanter = VcpSideDecanter::Create(share().top());
  decanter.PresenceQuantity() = 1.0;
  decanter.Duty() = 10.0;
  column.SideDecanters().Append(VString("Decanter 3"), decanter);
  VcpSideDecanter empty = VcpSideDecanter::Create(share().top());
  // A quantity of zero must suppress this decanter although its duty is present and its stage
  // exists.
  empty.PresenceQuantity() = 0.0;
  empty.Duty() = 10.0;
  column.SideDecanters().Append(VString("Decanter 4"), empty);
  // This one inlet flow is expected as the flow of both liquid products.
  stages[2].TotalInletMassFlow() = 7.0;
  stages[2].StagePressure() = 2e5;
  // The first name is in lower case to show that case does not matter; the third matches no
  // product and must add nothing.
  for (const char* name : {"wat-rich", "EST-RICH", "VAPOUR"}) {
    VcpStream product = share().Stream(share().Main(), name);
    share().Connect(product, &stages[2], "OUT", nullptr, nullptr);
  }

  std::unique_ptr<CplSimWystral> object = Object(column);
  object->ReadData();
  // ReadData leaves side heaters alone, so they are read here by a separate call on the same
  // object.
  object->ReadHeatersAndCoolers();

  const std::string guid = column.Guid();
  // Of three pump-arounds just the first passes both the key test and the source stage test.
  EXPECT_EQ(List(guid, "PUMPAROUNDS"), Names{"COL - PUMPAROUNDS - 1"});
  const std::string pumparound = "COL - PUMPAROUNDS - 1";
  EXPECT_EQ(Number(pumparound, "SOURCE STAGE"), 2.0);
  EXPECT_EQ(Number(pumparound, "DESTINATION STAGE"), 4.0);
  EXPECT_EQ(Text(pumparound, "__UNITOP_GUID"), std::string(first.Guid()));
  EXPECT_EQ(Text(pumparound, "COLUMN STAGE INFO LOCATION OBJECT"), "COL - MAIN COLUMN");
  EXPECT_EQ(Text(pumparound, "UTILITY ID"), "FM-UTIL-Power");
  EXPECT_EQ(Units(pumparound, "UTILITY USAGE"), "J/s");
  EXPECT_EQ(Text("COL - PUMPAROUND UNITS", "UTILITY USAGE UNITS"), "J/s");
  EXPECT_EQ(Text(guid, "PUMPAROUND UNITS"), "COL - PUMPAROUND UNITS");

  // Stage 7 also has a cooler object but is absent from this list, as the heat-capacity form does
  // not list itself.
  EXPECT_EQ(List(guid, "INTERSTAGE COOLERS"), (Names{"COL - COOLER AT STAGE - 2", "COL - COOLER AT STAGE - 5"}));
  EXPECT_EQ(Number("COL - COOLER AT STAGE - 2", "DUTY"), -300.0);
  EXPECT_EQ(Number("COL - COOLER AT STAGE - 5", "DUTY"), 0.0);
  EXPECT_EQ(List(guid, "INTERSTAGE HEATERS"), Names{"COL - HEATER AT STAGE - 6"});
  EXPECT_EQ(Text(guid, "SIDE COOLER UNITS"), "COL - COOLER UNITS");
  EXPECT_EQ(Number("COL - COOLER AT STAGE - 7", "AV. HEAT CAP."), 90.0) << "the heat-capacity form";
  EXPECT_FALSE(HasObject("COL - HEATER AT STAGE - 1"));
  EXPECT_FALSE(HasObject("COL - HEATER AT STAGE - 10"));

  EXPECT_EQ(List(guid, "SIDE DECANTERS"), Names{"COL - DECANTER AT STAGE - 3"});
  const std::string decanter_object = "COL - DECANTER AT STAGE - 3";
  EXPECT_EQ(Number(decanter_object, "LIQUID1 PRODUCT FLOW"), 7.0);
  EXPECT_EQ(Number(decanter_object, "LIQUID2 PRODUCT FLOW"), 7.0);
  EXPECT_EQ(Number(decanter_object, "STAGE LOCATION"), 3.0);
  EXPECT_EQ(Text("COL - DECANTER UNITS", "PRESSURE"), "Pa");
  EXPECT_EQ(Text("COL - DECANTER UNITS", "TEMPERATURE"), std::nullopt) << "the stage has no temperature";
  EXPECT_EQ(Text(guid, "DECANTER AT STAGE - 3"), "");
  EXPECT_FALSE(HasObject("COL - DECANTER AT STAGE - 4"));
}

// Stage number 3 lies one past the end of a column with two stages. The decanter is otherwise
// complete, so the range check alone has to stop it, and the list must still be written empty.
TEST_F(WystralTest, ADecanterOnTheLastStageOfAShorterColumnIsSkipped) {
  VcpFmWystral column = Column("COL");
  AddStages(column, 2);
  VcpSideDecanter decanter = VcpSideDecanter::Create(share().top());
  decanter.PresenceQuantity() = 1.0;
  decanter.Duty() = 10.0;
  column.SideDecanters().Append(VString("Decanter 3"), decanter);

  Object(column)->ReadDecanters();

  EXPECT_EQ(Text(column.Guid(), "SIDE DECANTERS"), "");
  EXPECT_FALSE(HasObject("COL - DECANTER AT STAGE - 3"));
}

// Checks that energy streams stay out of the stream lists and that the stage list holds just the
// stages that are known.
TEST_F(WystralTest, ConnectionsListStreamsWithTheStagesKnownForThem) {
  VcpFmWystral column = Column("COL");
  std::vector<std::string> feeds;
  for (const char* name : {"F1", "F2", "F3"}) {
    VcpStream feed = share().Stream(share().Main(), name);
    share().Connect(feed, nullptr, nullptr, &column, "F(IN)");
    feeds.push_back(feed.Guid());
  }
  // F2 gets no entry on purpose: three streams but two stages are expected below.
  for (auto [name, stage] : {std::pair{"F1", 3}, std::pair{"F3", 7}}) {
    VcpColumnConnections entry = VcpColumnConnections::Create(share().top());
    entry.ConnectionStage() = stage;
    column.InletColumnConnections().Append(VString(name), entry);
  }
  VcpStream inlet_heat = share().Stream(share().Main(), "Q1");
  // The kinds 2 here and 3 below must both take the energy branch of ReadSide, one on each side of
  // the column.
  inlet_heat.StreamKind() = 2;
  inlet_heat.UtilityId() = "LP";
  share().Connect(inlet_heat, nullptr, nullptr, &column, "Q(IN)");
  VcpStream outlet_work = share().Stream(share().Main(), "W1");
  outlet_work.StreamKind() = 3;
  share().Connect(outlet_work, &column, "W(OUT)", nullptr, nullptr);

  Object(column)->ReadData();

  const std::string guid = column.Guid();
  EXPECT_EQ(List(guid, "INLET STREAM"), feeds);
  EXPECT_EQ(List(guid, "INLET STREAM STAGE"), (Names{"3", "7"}));
  // The outlet side carries nothing but the work stream, so both of its lists are empty.
  EXPECT_EQ(Text(guid, "EXIT STREAM"), "");
  EXPECT_EQ(Text(guid, "EXIT STREAM STAGE"), "");
  EXPECT_EQ(Text(guid, "ENERGY STREAM"), std::string(outlet_work.Guid())) << "the outlet side is read last";
  // The utility comes from the inlet stream. The outlet stream has none, so it replaces the GUID
  // in "ENERGY STREAM" but leaves this slot as it was.
  EXPECT_EQ(Text(guid, "UTILITY ID"), "LP") << "no utility prefix";
}

// Checks which names get the sub-flowsheet qualification: profile, curve and substitute names do,
// tray sizing sections keep the plain block name.
TEST_F(WystralTest, InASubFlowsheetObjectsTakeTheQualifiedNameAndSectionsTheBlockName) {
  VcpFmWystral column = Column("COL");
  AddStages(column, 1);
  VcpFlowsheet inner = share().SubFlowsheet(column, "Inner");
  // The inner flowsheet needs a block, because WriteSubstitutions passes over empty ones.
  share().Block<VcpUoBlock>(inner, "Mixer", "M-1");
  VcpTraySectionResultData section = VcpTraySectionResultData::Create(share().top());
  column.LegacyTraySizingSections().Append(VcpNoId(), section);
  auto* flowsheet = new CplFlowsheet(0, "proc", "SUB", 1);
  {
    CplSimulationOp holder(0, "proc", "H1", 1);
    flowsheet->SetParentBlock(&holder);
  }
  std::string qualified = "COL";
  // The expected name is worked out by MakeSubflowsheetName itself, which changes the string in
  // place, so the test does not fix the exact form of a qualified name.
  MakeSubflowsheetName(qualified, "H1", PL_SIMULATOR_A);
  // If the two names were equal, the checks below could not tell a qualified name from a plain
  // one, so the test stops here in that case.
  ASSERT_NE(qualified, "COL");

  {
    std::unique_ptr<CplSimWystral> object = Object(column);
    object->SetParentFS(flowsheet);
    // The test gives up its own hold only after the object has been given the flowsheet, which
    // ReadData still needs to qualify the name.
    flowsheet->Release();
    object->ReadData();
  }

  const std::string guid = column.Guid();
  EXPECT_EQ(Text(guid, "STAGE TEMPERATURE"), qualified + " - STAGE TEMPERATURE");
  EXPECT_TRUE(HasObject(qualified + " - HCURVE DUTY"));
  EXPECT_EQ(List(guid, "TRAY SIZING SECTIONS"), Names{"COL - TRAY SIZING - SECTION - 1"});
  const std::string substitute = "__&&_substitute___" + qualified;
  // The slot under the parent object has an empty value, so what is checked is that it exists
  // under the substitute's name.
  EXPECT_EQ(Text("_substitute_parent_object_", substitute.c_str()), "");
  EXPECT_EQ(Slots(substitute), Names{qualified});
}

}  // namespace
}  // namespace pl::simimport::testing
