/*
 * Checks what reading a column writes into the import objects of its main column, connection
 * tables, side strippers, furnace and pumparounds. The tests build records through share(), wrap
 * the column with Object(), call ReadData() and read the stored objects back by name and slot.
 * Records must be complete before ReadData(). Many slots hold the name of a further object, so a
 * value is often reached in two steps. An expected nullopt means that the slot must be absent.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/generic_object.h"
#include "records/process/VcpColumnConnections.h"
#include "records/process/VcpColumnStage.h"
#include "records/process/VcpFiredHeater.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpSidePumparound.h"
#include "records/process/VcpSideStripper.h"
#include "records/sima/VcpFmJastrel.h"
#include "simimport/columns/column_test_support.h"
#include "simimport/flowsheet/column_blocks.h"
#include "simimport/open/CplFlowsheet.h"

namespace pl::simimport::testing {
namespace {

using Names = std::vector<std::string>;

// Object() opens the importer under the column's Guid, which is why the tests look up the block's
// slots under column.Guid().
class JastrelTest : public ColumnTest {
 protected:
  VcpFmJastrel Column(const char* name) { return share().Block<VcpFmJastrel>(share().Main(), "FmJastrel", name); }

  // A null column or type leaves that field unset; the "UNNAMED" entry uses this to have no column
  // name.
  VcpColumnConnections Entry(VcpArray<VString, VcpColumnConnections>& entries, const char* key, const char* column,
                             int stage, const char* type = nullptr) {
    VcpColumnConnections entry = VcpColumnConnections::Create(share().top());
    if (column != nullptr) entry.ConnectionColumnName() = column;
    entry.ConnectionStage() = stage;
    if (type != nullptr) entry.ConnectionType() = type;
    entries.Append(VString(key), entry);
    return entry;
  }

  std::unique_ptr<CplSimJastrel> Object(VcpFmJastrel& column) {
    auto object = std::make_unique<CplSimJastrel>(0, "proc", column.Guid(), 1);
    object->SetVcpRecord(new VcpFmJastrel(column));
    return object;
  }

  // The facet must exist, read as a number and equal 1. A missing slot counts as not hidden, so
  // EXPECT_TRUE also proves that the slot is there.
  bool Hidden(const std::string& object, const char* slot) {
    CplGenericObject read(0, "proc", object.c_str());
    CplFacet facet;
    double value = 0;
    return read.GetFacet(slot, "Hidden", facet) != 0 && facet.GetValue(value) != 0 && value == 1;
  }
};

// Competing sources get different values here: a stage count of 12 against two stages, two streams
// whose names differ in case, two utilities on one stage. The expectations thus show which source
// was taken.
TEST_F(JastrelTest, TheMainColumnCarriesTheStagesAndTheBlockTheConnectionTablesAndCurves) {
  VcpFmJastrel column = Column("COL");
  column.StageCount() = 12.0;
  column.CondenserDuty() = -900.0;
  for (int number = 1; number <= 2; ++number) {
    VcpColumnStage stage = VcpColumnStage::Create(share().top());
    stage.StageTemperature() = 300.0 + number;
    column.Stages().Append(number, stage);
    if (number == 1) {
      // The stage is filled after it was appended, so the expected 700 and CW depend on the array
      // sharing this handle's record.
      stage.UtilityUsage().Append(VString("CW"), 6.0);
      stage.UtilityUsage().Append(VString("LP"), 7.0);
      VcpPhase liquid = VcpPhase::Create(share().top());
      liquid.MassDensity() = 700.0;
      stage.StageLiquidPhase() = liquid;
    }
  }
  std::vector<std::string> outlets;
  for (const char* name : {"S1", "s1", "Q"}) {
    VcpStream stream = share().Stream(share().Main(), name);
    if (std::string(name) == "Q") stream.StreamKind() = 2;
    share().Connect(stream, &column, "OUT", nullptr, nullptr);
    outlets.push_back(stream.Guid());
  }
  // Expected to find outlets[0], the stream named "S1", as the first match in any case;
  // outlets[1], spelled exactly "s1", must not be listed.
  Entry(column.OutletColumnConnections(), "s1", "COL", 1);
  Entry(column.OutletColumnConnections(), "Q", "COL", 2);
  // No stream has this name, so the entry is expected under its own key, with stage 3 kept.
  Entry(column.OutletColumnConnections(), "NOPE", "S1", 3);
  Entry(column.OutletColumnConnections(), "UNNAMED", nullptr, 4);
  VcpHeatCurve curve = VcpHeatCurve::Create(share().top());
  column.CoolingCurves().Append(VString("C"), curve);

  std::unique_ptr<CplSimJastrel> object = Object(column);
  object->ReadData();

  const std::string guid = column.Guid();
  const std::string main = guid + " - MAIN COLUMN";
  EXPECT_EQ(Text(guid, "OUTLET COLUMN NAMES"), "COL - OUTLET COLUMN NAMES");
  EXPECT_EQ(Slots("COL - OUTLET COLUMN NAMES"), (Names{outlets[0], outlets[2], "NOPE"}))
      << "the first stream of the name, in any case; no entry without column name";
  EXPECT_EQ(Text("COL - OUTLET STREAM TYPE", outlets[2].c_str()), "HEAT");
  EXPECT_EQ(Text("COL - OUTLET STREAM TYPE", "NOPE"), "MATERIAL");
  EXPECT_EQ(Number("COL - OUTLET STAGE NO.", "NOPE"), 3.0);
  EXPECT_EQ(Slots("COL - INLET COLUMN NAMES"), Names{});

  EXPECT_EQ(Text(main, "ITEM MODEL"), "JASTREL");
  EXPECT_EQ(Text(main, "Display Name"), "COL - MAIN COLUMN");
  EXPECT_EQ(Number(main, "DUTY (SIM)"), -900.0);
  EXPECT_EQ(Number(main, "NUMBER OF STAGES"), 12.0) << "the property wins over the stage count";
  // Two entries for the two stages appended, although NUMBER OF STAGES is 12.
  EXPECT_EQ(List(main, "SECTION NAME"), (Names{"MAIN COLUMN", "MAIN COLUMN"}));
  EXPECT_EQ(Text(main, "PARENT BLOCK NAME"), guid);
  EXPECT_TRUE(Hidden(main, "Display Name"));
  EXPECT_TRUE(Hidden(main, "object name"));
  EXPECT_EQ(Text(main, "STAGE TEMPERATURE"), "COL - MAIN COLUMN - STAGE TEMPERATURE");
  EXPECT_EQ(Number("COL - MAIN COLUMN - STAGE TEMPERATURE", "2"), 302.0);
  // This profile is named after the block alone, without the "MAIN COLUMN" part that the
  // temperature profile has.
  EXPECT_EQ(Text(main, "STAGE LIQUID DENSITY"), "COL - STAGE LIQUID DENSITY");
  EXPECT_EQ(Number("COL - STAGE LIQUID DENSITY", "1"), 700.0);
  EXPECT_EQ(Text("COL - MAIN COLUMN - STAGE UTILITY ID", "1"), "FM-UTIL-CW") << "the first utility only";
  EXPECT_EQ(Text(main, "STAGE UTILITY USAGE UNITS"), "kg/s");
  EXPECT_EQ(Text(main, "STAGE DENSITY UNITS"), "kg/m3");

  // The registration goes through an object named by this prefix and the block's Guid; the main
  // column is looked up as a slot in it.
  const std::string substitute = "__&&_substitute___" + guid;
  EXPECT_EQ(Text("_substitute_parent_object_", substitute.c_str()), "");
  EXPECT_EQ(Text(substitute, main.c_str()), "");
  EXPECT_EQ(Text("_other_object_", main.c_str()), "");
  EXPECT_EQ(Text("extra_____velora_____object_____", "slot for no sections"), "_other_object_");
  EXPECT_EQ(Text(guid, "CCURVE DUTY"), "COL - CCURVE DUTY") << "curves belong to the block object";
  EXPECT_EQ(Text(main, "CCURVE DUTY"), std::nullopt);
  // An ASSERT, because the next line dereferences the record and must not run on null.
  ASSERT_NE(object->GetVcpRecord(), nullptr) << "the record was only lent to the main column";
  EXPECT_EQ(std::string(object->GetVcpRecord()->Guid()), guid);
}

// With neither stages nor a StageCount the main column must have no NUMBER OF STAGES slot, whereas
// a side stripper in the same state reports 0.
TEST_F(JastrelTest, AColumnWithoutStagesKeepsItsUnitSlotsAndCountsNoStages) {
  VcpFmJastrel column = Column("COL");
  column.RefluxRate() = 3.0;

  Object(column)->ReadData();

  const std::string main = std::string(column.Guid()) + " - MAIN COLUMN";
  EXPECT_EQ(Text(main, "NUMBER OF STAGES"), std::nullopt);
  EXPECT_EQ(Text(main, "STAGE TEMPERATURE"), std::nullopt);
  EXPECT_EQ(Text(main, "STAGE PRESSURE UNITS"), "Pa");
  EXPECT_EQ(Number(main, "Reflux Rate"), 3.0);
  EXPECT_EQ(Text(main, "PUMPAROUNDS"), std::nullopt);
}

// The streams are connected to the column, not to the stripper; the entries' column name and stage
// are what tie them to S1.
TEST_F(JastrelTest, SideStrippersTakeTheirStreamsThroughTheMainColumnsConnections) {
  VcpFmJastrel column = Column("COL");
  VcpSideStripper stripper = VcpSideStripper::Create(share().top());
  stripper.BlockName() = "Side Stripper S1";
  // Starting at 2 tells stage numbers from positions: slots keyed by position would fail the
  // checks on "2" and "3".
  for (int number : {2, 3}) stripper.Stages().Append(number, VcpColumnStage::Create(share().top()));
  stripper.UtilityUsage().Append(VString("LP"), 1.0);
  stripper.UtilityUsage().Append(VString("HP"), 2.0);
  column.SideStrippers().Append(VString("A"), stripper);
  // The first name differs from the prefix in case and the second is the prefix alone, so neither
  // may lead to an object.
  for (const char* name : {"side stripper S2", "Side Stripper"}) {
    VcpSideStripper skipped = VcpSideStripper::Create(share().top());
    skipped.BlockName() = name;
    column.SideStrippers().Append(VString(name), skipped);
  }
  VcpStream bottoms = share().Stream(share().Main(), "S1-BOT");
  VcpPhase liquid = VcpPhase::Create(share().top());
  // Only a liquid flow is set, so stage 2 must give 4.0 for liquid and 0.0 for vapour.
  liquid.PhaseFlow() = 4.0;
  bottoms.LiquidPhase() = liquid;
  share().Connect(bottoms, &column, "OUT", nullptr, nullptr);
  // Lower-case "s1" against the record's "S1" shows that column names are matched in any case.
  Entry(column.OutletColumnConnections(), "S1-BOT", "s1", 2);
  VcpStream feed = share().Stream(share().Main(), "S1-FEED");
  share().Connect(feed, nullptr, nullptr, &column, "IN");
  Entry(column.InletColumnConnections(), "S1-FEED", "S1", 0);
  VcpFlowsheet simulation = share().SubFlowsheet(column, "Simulation");
  // Only "S1 LIQUID" splits into this stripper's name and a connection. Duty is the one figure
  // set, so the volumetric flow profile stays empty and must not be linked.
  for (const char* name : {"S1 LIQUID", "S1", "S2 LIQUID"}) share().Stream(simulation, name).Duty() = 5.0;
  // "feed" is translated whatever its case and "Steam" is kept. VAP has no stream in the
  // sub-flowsheet, so it shows up among the types but not among the duties.
  Entry(stripper.OutletColumnConnections(), "LIQUID", "S1", 2, "feed");
  Entry(stripper.InletColumnConnections(), "VAP", "S1", 3, "Steam");

  Object(column)->ReadData();

  const std::string object = stripper.Guid();
  EXPECT_EQ(Text(object, "Display Name"), "COL - S1");
  EXPECT_EQ(Number(object, "NUMBER OF STAGES"), 2.0);
  EXPECT_EQ(List(object, "EXIT STREAM"), Names{bottoms.Guid()});
  EXPECT_EQ(List(object, "EXIT STREAM STAGE"), Names{"2"});
  EXPECT_EQ(Number("COL - S1 - PRODUCT LIQUID RATES", "2"), 4.0);
  EXPECT_EQ(Number("COL - S1 - PRODUCT VAPOR RATES", "2"), 0.0);
  EXPECT_EQ(Number("COL - S1 - PRODUCT LIQUID RATES", "3"), 0.0) << "a stage without exit stream";
  EXPECT_EQ(List(object, "INLET STREAM"), Names{feed.Guid()});
  EXPECT_EQ(Text(object, "INLET STREAM STAGE"), "\n") << "one empty entry for an inlet on stage 0";
  EXPECT_EQ(Slots("COL - S1 - CON. STREAM DUTY"), Names{"LIQUID"});
  EXPECT_EQ(Text("COL - S1 - CON. STREAM TYPE", "LIQUID"), "STRIPPER FEED");
  EXPECT_EQ(Text("COL - S1 - CON. STREAM TYPE", "VAP"), "Steam");
  EXPECT_EQ(Text(object, "CON. STREAM DUTY"), "COL - S1 - CON. STREAM DUTY");
  EXPECT_EQ(Text(object, "CON. STREAM VOL. FLOW"), std::nullopt) << "no stream gave a volumetric flow";
  EXPECT_EQ(Text(object, "UTILITY ID"), "FM-UTIL-HP");
  EXPECT_EQ(Text(column.Guid(), "CON. STREAM UNITS"), "COL - CONNECTING STREAM UNITS");
  EXPECT_EQ(Text("COL - CONNECTING STREAM UNITS", "PARENT BLOCK NAME"), std::string(column.Guid()));
  EXPECT_EQ(Text(std::string("__&&_substitute___") + column.Guid(), object.c_str()), "");
  EXPECT_FALSE(HasObject("COL - S2 - TRAY DUTY"));
  EXPECT_FALSE(HasObject("COL -  - TRAY DUTY")) << "a stripper named by the prefix alone";
}

// The entry below could supply a stage and a type by itself, but the read stops before the entries
// when the sub-flowsheet is missing, so those slots must be absent too.
TEST_F(JastrelTest, WithoutASimulationSubFlowsheetAStripperGetsNoConnectingStreamSlots) {
  VcpFmJastrel column = Column("COL");
  VcpSideStripper stripper = VcpSideStripper::Create(share().top());
  stripper.BlockName() = "Side Stripper S1";
  Entry(stripper.OutletColumnConnections(), "LIQUID", "S1", 2, "feed");
  column.SideStrippers().Append(VString("A"), stripper);

  Object(column)->ReadData();

  EXPECT_EQ(Text(stripper.Guid(), "NUMBER OF STAGES"), "0");
  for (const char* label : {"CON. STREAM DUTY", "CON. STREAM STAGE", "CON. STREAM TYPE"}) {
    EXPECT_EQ(Text(stripper.Guid(), label), std::nullopt) << label;
  }
}

TEST_F(JastrelTest, TheFurnaceAndPumpAroundsAreNamedAfterTheBlock) {
  VcpFmJastrel column = Column("COL");
  VcpFiredHeater furnace = VcpFiredHeater::Create(share().top());
  furnace.FurnaceTemperature() = 600.0;
  furnace.FurnaceLiquidFlow() = 2.0;
  column.Furnace() = furnace;
  VcpFlowsheet simulation = share().SubFlowsheet(column, "Simulation");
  VcpUoBlock sink = share().Block<VcpUoBlock>(simulation, "Mixer", "M");
  // Four streams enter the sink, and the furnace's type table is expected to hold the first three.
  // Only "2" is connected with "5", which must come back as its stage.
  for (const char* name : {"1", "2", "3", "4"}) {
    VcpStream stream = share().Stream(simulation, name);
    stream.Pressure() = 1e5;
    share().Connect(stream, nullptr, nullptr, &sink, "IN", std::string(name) == "2" ? "5" : nullptr);
  }
  // A source of 0 here means that SourceStage is left unset, and that pumparound must be skipped.
  // It lies between the two kept ones, so the registrations are numbered 1 and 3.
  for (auto [key, source] : {std::pair{"Pumparound P-10", 2}, std::pair{"Pumparound NO-SOURCE", 0},
                             std::pair{"Pumparound P-2", 4}}) {
    VcpSidePumparound pumparound = VcpSidePumparound::Create(share().top());
    if (source != 0) pumparound.SourceStage() = source;
    pumparound.UtilityUsage().Append(VString("LP"), 1.0);
    pumparound.UtilityUsage().Append(VString("HP"), 2.0);
    column.Pumparounds().Append(VString(key), pumparound);
  }

  Object(column)->ReadData();

  const std::string furnace_object = furnace.Guid();
  EXPECT_EQ(Text(furnace_object, "Display Name"), "COL - FURNACE");
  EXPECT_EQ(Number("COL - FURNACE - PRODUCT LIQUID RATES", "1"), 2.0);
  EXPECT_EQ(Number(furnace_object, "TEMPERATURE"), 600.0);
  EXPECT_EQ(Slots("COL - FURNACE - CON. STREAM TYPE"), (Names{"1", "2", "3"}));
  EXPECT_EQ(Text("COL - FURNACE - CON. STREAM TYPE", "3"), "BYPASS");
  EXPECT_EQ(Text("COL - FURNACE - CON. STREAM STAGE", "1"), "");
  EXPECT_EQ(Text("COL - FURNACE - CON. STREAM STAGE", "2"), "5");
  EXPECT_EQ(Text("COL - FURNACE - CON. STREAM STAGE", "3"), "0");
  // The parent is the block's name here; in the side stripper test, which has no furnace, it is
  // the column's Guid.
  EXPECT_EQ(Text("COL - CONNECTING STREAM UNITS", "PARENT BLOCK NAME"), "COL") << "the furnace writes last";
  EXPECT_EQ(Text("_other_object_", furnace_object.c_str()), "");

  const std::string main = std::string(column.Guid()) + " - MAIN COLUMN";
  EXPECT_EQ(List(main, "PUMPAROUNDS"), (Names{"COL - PUMPAROUND NO.COL - P-10", "COL - PUMPAROUND NO.COL - P-2"}));
  EXPECT_EQ(Text(main, "PUMPAROUND UNITS"), "COL - PUMPAROUND UNITS");
  EXPECT_EQ(Text("_substitute_parent_object_", "__&&_substitute___1"), "");
  EXPECT_EQ(Text("_substitute_parent_object_", "__&&_substitute___2"), std::nullopt);
  EXPECT_EQ(Text("_substitute_parent_object_", "__&&_substitute___3"), "") << "skipped entries count";
  const std::string pumparound = "COL - PUMPAROUND NO.COL - P-2";
  EXPECT_EQ(Text(pumparound, "PUMPAROUND NAME"), "COL - P-2");
  // The later utility stays, as with side strippers, whereas a stage of the main column keeps its
  // first.
  EXPECT_EQ(Text(pumparound, "UTILITY ID"), "FM-UTIL-HP");
  EXPECT_EQ(Units(pumparound, "UTILITY USAGE"), "kg/s");
}

// With a parent block on the flowsheet, the main column must be registered under that block, H1,
// and not under _other_object_ as well.
TEST_F(JastrelTest, InASubFlowsheetTheParentBlockHoldsTheRegistrations) {
  VcpFmJastrel column = Column("COL");
  auto* flowsheet = new CplFlowsheet(0, "proc", "SUB", 1);
  {
    // holder is gone before ReadData() runs, so the flowsheet itself has to keep what it needs of
    // H1.
    CplSimulationOp holder(0, "proc", "H1", 1);
    flowsheet->SetParentBlock(&holder);
  }
  {
    std::unique_ptr<CplSimJastrel> object = Object(column);
    object->SetParentFS(flowsheet);
    // Comes after SetParentFS, so the object is already attached when the test gives up its hold;
    // flowsheet must not be used here afterwards.
    flowsheet->Release();
    object->ReadData();
  }
  const std::string main = std::string(column.Guid()) + " - MAIN COLUMN";
  EXPECT_EQ(Text("H1", main.c_str()), "");
  EXPECT_EQ(Text("_other_object_", main.c_str()), std::nullopt);
}

}  // namespace
}  // namespace pl::simimport::testing
