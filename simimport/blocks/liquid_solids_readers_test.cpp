/*
 * Checks the liquid-solid readers at two levels. The row tables are compared with expected slots,
 * property identifiers, kinds and units, which pins the mapping without running a reader. The
 * other tests fill a record under top(), wrap it in a block, call ReadData and compare the block's
 * slots as lines of text, so a slot that should be absent fails the test as surely as a wrong
 * value. The train tests also open the side objects by name to look at the values per stage.
 */
#include <gtest/gtest.h>

#include "records/process/VcpCCD.h"
#include "records/process/VcpDecanter.h"
#include "simimport/blocks/block_test_support.h"
#include "simimport/blocks/liquid_solids_tables.h"
#include "simimport/blocks/reader_table_testing.h"
#include "simimport/flowsheet/liquid_solids_blocks.h"
#include "simimport/open/CplFlowsheet.h"
#include "simimport/testing/share_builder.h"

namespace pl::simimport {
namespace {

using testing::ExpectedRow;
using testing::ExpectRows;
using Lines = std::vector<std::string>;
using testing::kI;
using testing::kN;
using testing::kT;

// Adds access to side objects, which a reader leaves behind by name only, to the block fixture.
class LiquidSolidsReaderTest : public testing::BlockReaderTest {
 protected:
  // Opens the object under the given name in the same "proc" location as the rest of the fixture's
  // objects and lists its slots. The name must match the one the reader built, character for
  // character.
  Lines ObjectSlots(const std::string& name) {
    CplSimulationOp object(0, "proc", name.c_str(), 0);
    return SlotsOf(object);
  }
};

// The expected tables repeat the mapping by hand on purpose: a changed slot name, property, kind
// or unit in a reader table must be changed here too. A row without units expects a null pointer,
// not empty text.
TEST_F(LiquidSolidsReaderTest, TableRowsReadTheirProperties) {
  const ExpectedRow cross_flow[] = {
      {"FILTER AREA", "f182225f-7a05-45a1-865f-bd3400d21891", kN, "m2"},
      {"MODULE AREA", "48c0e1cf-c854-44ea-bd06-8bde5099783e", kN, "m2"},
      {"CIRCULATION FLOW", "8ce33fcb-3bfd-4b08-bb61-95eaf55e5cb8", kN, "m3/s"},
      {"FILTRATION RATE", "2d5582c3-61a6-41f6-a168-9a0874359ea9", kN, "m/s"},
      {"PRESSURE DROP", "43615241-59ac-4418-9110-efa63b106e10", kN, "Pa"},
      {"NUMBER OF MODULES", "75b15d55-f5f4-471c-b68b-67199c99a977", kI, nullptr},
      {"EQUILIBRIUM TIME", "c1bc84ef-c522-4684-bced-8c184a4f5d26", kN, "s"},
      {"FILTER TYPE", "fcb03e16-57b2-43fd-8a5f-1ff30792fcc9", kT, nullptr},
  };
  ExpectRows(top(), CrossFlowFilterRows(), std::span(cross_flow));
  // ExpectedRow has no column for a condition, so the one conditional row is checked separately,
  // by its place at the end of the table.
  EXPECT_EQ(CrossFlowFilterRows().back().condition, RowCondition::kTextHoldsValue);
  // The first two rows carry the same identifier because both slots read the same property.
  const ExpectedRow hydrocyclone[] = {
      {"CAPACITY (SIM)", "0fc406bc-b672-45e3-807f-49a8aaff88a9", kN, "m3/s"},
      {"VOLUMETRIC FLOW RATE / CYCLONE", "0fc406bc-b672-45e3-807f-49a8aaff88a9", kN, "m3/s"},
      {"CYLINDER LENGTH (SIM)", "2c4127cb-38df-4232-97c4-64cd86cd63fc", kN, "m"},
      {"DIAMETER (SIM)", "40f9e3bc-f2ab-4f07-b889-74ff5225dcd4", kN, "m"},
      {"INLET DIAMETER (SIM)", "f6496ddc-3248-4c9d-9b23-4ad63a222b13", kN, "m"},
      {"INLET DIAMETER RATIO", "df804644-afab-481a-92c3-433f18ca6090", kN, nullptr},
      {"INLET LIQUID VELOCITY (SIM)", "e17405e4-c68b-42ca-8420-317d95ee0cc9", kN, "m/s"},
      {"NUMBER OF CYCLONE", "302c8b0a-f882-4eff-90ee-174b29c0660f", kI, nullptr},
      {"OVERFLOW DIAMETER (SIM)", "8f164a1f-6eaf-445c-8758-852d3018ae30", kN, "m"},
      {"PRESSURE DROP", "c4b2ba99-306d-405f-87d9-3dbb5a7d7fc8", kN, "Pa"},
      {"UNDERFLOW DIAMETER (SIM)", "8d1ab442-eba9-4d56-b884-62f4774cc55e", kN, "m"},
  };
  ExpectRows(top(), HydrocycloneRows(), std::span(hydrocyclone));
  const ExpectedRow centrifuge[] = {
      {"DRIVER SPEED", "3d5eba9b-d580-4ef7-8261-3407cb2bb348", kN, "rps"},
      {"INSIDE LENGTH", "a7bac96b-d186-4133-b5c4-d720dce6c61d", kN, "m"},
      {"INSIDE RADIUS", "eccbd63c-28d2-4078-844d-05e5cd3263a8", kN, "m"},
      {"MOISTURE CONTENT", "909b1f72-479d-4e8f-8e35-8fed2bf6ef78", kN, nullptr},
      {"PARTICLE DIAMETER, AVG.", "8a545176-d657-48ae-b942-0fac0977cd2e", kN, "m"},
  };
  ExpectRows(top(), CentrifugeRows(), std::span(centrifuge));
  const ExpectedRow filter[] = {
      {"AVERAGE POROSITY", "4e9e8f2e-c7c7-4e44-aced-1492c3779928", kN, nullptr},
      {"CAKE COMPRESSIBILITY", "f3764f9a-db7f-42ec-8e0f-72d9b4f7a0e7", kN, nullptr},
      {"CAKE THICKNESS", "4c490e16-ef44-4b19-9e28-dc76a4e0acd6", kN, "m"},
      {"FILTRATE VOLUMETRIC FLOW RATE", "faa8b651-3286-4e22-9f9d-d4030ca0bcd2", kN, "m3/s"},
      {"FILTRATION RESISTANCE", "5280fb22-9daa-4853-8b1f-08a621ee6498", kN, nullptr},
      {"MASS FRAC. OF SLOIDS IN CAKE", "224ebc00-7e48-4fc8-b41a-eea4e358bcfb", kN, nullptr},
      {"MAXIMUM PRESSURE DROP (SIM)", "a86a32ed-4f7b-418c-b21a-fc7911c75d7d", kN, "Pa"},
      {"PARTICLE DIAMETER, AVG.", "7352d8e9-a68a-4b98-a3cd-9c05fca93298", kN, "m"},
      {"RATE (SIM)", "3b982454-e8af-45e8-aa34-e88faffc036d", kN, "kg/s"},
      {"SOLID DENSITY, AVG.", "29ce7366-7de1-4bb0-ad6a-3dbf0dcdb5aa", kN, "kg/m3"},
      {"UNIT PRESSURE CAKE RESISTANCE", "e82d9648-92fd-46d4-9cb7-bb7ae9dcb535", kN, "1/sqm"},
      {"FILTER AREA", "674bfa2d-2e6d-4f95-bdbb-dba846b642f8", kN, "m2"},
  };
  ExpectRows(top(), FilterRows(), std::span(filter));
}

// Separates a type that was never stored from one stored as empty text. The first leaves no slot
// and the second gives FILTER TYPE = ''.
TEST_F(LiquidSolidsReaderTest, CrossFlowFilterTypeIsWrittenOnlyWhenStored) {
  VcpCrossFlowFilter filter = VcpCrossFlowFilter::Create(top());
  // An unconditional value keeps the expected list non-empty, so the first half shows that the
  // table ran and skipped only the type.
  filter.ModuleCount() = 3;
  auto untyped = MakeBlock<CplSimCrossFlowFilter>("X0", filter);
  untyped->ReadData();
  EXPECT_EQ(SlotsOf(*untyped), Lines{"NUMBER OF MODULES = 3"});
  // The same record is reused, and the new block name X1 keeps its slots apart from those already
  // written for X0.
  filter.FilterType() = "";
  auto typed = MakeBlock<CplSimCrossFlowFilter>("X1", filter);
  typed->ReadData();
  EXPECT_EQ(SlotsOf(*typed), (Lines{"NUMBER OF MODULES = 3", "FILTER TYPE = ''"}));
}

// Three streams are supplied so that the third shows it is ignored. Pressure, molar ratio and duty
// stay unset, and their absence from the expected lines shows that missing numbers leave no slot.
TEST_F(LiquidSolidsReaderTest, DecanterNamesItsFirstTwoProductStreams) {
  VcpDecanter decanter = VcpDecanter::Create(top());
  decanter.SplitterTemperature() = 300.0;
  auto block = MakeBlock<CplSimDecanter>("D1", decanter);
  for (const char* name : {"L1", "L2", "L3"}) {
    auto stream = std::make_unique<VcpStream>(VcpStream::Create(top()));
    stream->StreamName() = name;
    // The block takes ownership of the stream, and the name is set before the move because the
    // local pointer is empty afterwards.
    block->m_ProductStreams.push_back(std::move(stream));
  }
  block->ReadData();
  EXPECT_EQ(SlotsOf(*block), (Lines{"FIRST LIQUID EXIT STREAM = 'L1'", "SECOND LIQUID EXIT STREAM = 'L2'",
                                    "OPERATING TEMP. = 300 K"}));
}

// Covers a missing type and both known types in mixed case, which checks the case-blind comparison
// and the unchanged spelling of the written type together.
TEST_F(LiquidSolidsReaderTest, CentrifugeDimensionsFollowItsType) {
  struct Case {
    const char* type;
    Lines tail;
  };
  // A null type means the property is never set, and its empty tail expects nothing beyond the
  // table's slot.
  const Case cases[] = {
      {nullptr, {}},
      {"disc", {"CENTRIFUGE TYPE = 'disc'", "DISC RADIUS = 0.3 m"}},
      {"Decanter", {"CENTRIFUGE TYPE = 'Decanter'", "DRUM DIAMETER = 1.2 m", "DRUM CYLINDER LENGTH = 4 m"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    VcpTromsel centrifuge = VcpTromsel::Create(top());
    centrifuge.DriverSpeed() = 50.0;
    // All dimensions are set for every case, so only the type can explain which of them appear.
    // With 'disc' the drum values 1.2 and 4 must stay out.
    centrifuge.DiscRadius() = 0.3;
    centrifuge.DrumDiameter() = 1.2;
    centrifuge.DrumCylinderLength() = 4.0;
    if (c.type) centrifuge.CentrifugeType() = c.type;
    // The counter gives each case its own block, T0 to T2, so slots of one case cannot show up in
    // the next.
    auto block = MakeBlock<CplSimTromsel>(("T" + std::to_string(n++)).c_str(), centrifuge);
    block->ReadData();
    Lines expected{"DRIVER SPEED = 50 rps"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(SlotsOf(*block), expected) << (c.type ? c.type : "no type");
  }
}

// The diameter has only its alternate set and must fall back to 2 m. The length has both set and
// must keep the main value 3 instead of 9.
TEST_F(LiquidSolidsReaderTest, FilterDrumFallsBackToItsSecondPropertiesAndDiscDoublesTheRadius) {
  VcpFilter drum = VcpFilter::Create(top());
  drum.FilterType() = "Drum";
  drum.DrumDiameterAlternate() = 2.0;
  drum.DrumLength() = 3.0;
  drum.DrumLengthAlternate() = 9.0;
  auto drum_block = MakeBlock<CplSimFilter>("F1", drum);
  drum_block->ReadData();
  EXPECT_EQ(SlotsOf(*drum_block), (Lines{"FILTER TYPE = 'Drum'", "DRUM DIAMETER = 2 m", "DRUM LENGTH = 3 m"}));

  VcpFilter disc = VcpFilter::Create(top());
  disc.FilterType() = "DISC";
  // A radius of 0.5 is expected back as a diameter of 1 m.
  disc.DiscRadius() = 0.5;
  disc.DiskCount() = 12;
  auto disc_block = MakeBlock<CplSimFilter>("F2", disc);
  disc_block->ReadData();
  EXPECT_EQ(SlotsOf(*disc_block), (Lines{"FILTER TYPE = 'DISC'", "DISK DIAMETER = 1 m", "NUMBER OF DISKS = 12"}));
}

// Follows one train from stage records to side objects, inside a subflowsheet so that the
// qualified name is exercised too.
TEST_F(LiquidSolidsReaderTest, TrainWritesOneObjectPerStageQuantityNamedAfterTheQualifiedBlock) {
  VcpCCD train = VcpCCD::Create(top());
  train.BlockName() = "CCD1";
  train.StageCount() = 3;
  for (int i = 0; i < 3; ++i) {
    VcpDecanter stage = VcpDecanter::Create(top());
    stage.FeedFlow() = 10.0 + i;
    stage.SplitterTemperature() = 300.0 + i;
    // The array is keyed from 1 here, while the reader walks it by location from 0. Feed flows of
    // 10, 11 and 12 must come back under entries 1, 2 and 3.
    train.Stages().Append(i + 1, stage);
  }
  auto block = MakeBlock<CplSimCCD>("T1", train);
  auto* sub = new CplFlowsheet(0, "proc", "Sub", 1);
  {
    // The holder exists only within these braces, so the flowsheet must still report a parent
    // block after this object is gone.
    CplSimulationOp holder(0, "proc", "H1", 1);
    sub->SetParentBlock(&holder);
  }
  block->SetParentFS(sub);
  // The test gives up its own reference only after the block has been given the flowsheet, which
  // ReadData still reaches through ParentFS().
  sub->Release();
  block->ReadData();

  const std::string prefix = "CCD1_@ STAGE - ";
  // Only feed flow and temperature were set on the stages, yet every quantity has its slot, since
  // the objects are opened before any value is looked at. Unset totals of the train are absent.
  EXPECT_EQ(SlotsOf(*block), (Lines{"FEED FLOW = '" + prefix + "FEED FLOW'",
                                    "OVERFLOW FLOW = '" + prefix + "OVERFLOW FLOW'",
                                    "OVERFLOW PRODUCT = '" + prefix + "OVERFLOW PRODUCT'",
                                    "UNDERFLOW FLOW = '" + prefix + "UNDERFLOW FLOW'",
                                    "UNDERFLOW PRODUCT = '" + prefix + "UNDERFLOW PRODUCT'",
                                    "TEMPERATURE = '" + prefix + "TEMPERATURE'", "NUMBER OF STAGES = 3"}));
  EXPECT_EQ(ObjectSlots(prefix + "FEED FLOW"), (Lines{"1 = 10 kg/s", "2 = 11 kg/s", "3 = 12 kg/s"}));
  EXPECT_EQ(ObjectSlots(prefix + "TEMPERATURE"), (Lines{"1 = 300 K", "2 = 301 K", "3 = 302 K"}));
  // A quantity that no stage holds has an object name on the block but no entries.
  EXPECT_EQ(ObjectSlots(prefix + "UNDERFLOW FLOW"), Lines{});
}

// Neither an absent array nor a plain number in its place may produce stage slots, while the
// totals of the train are still written.
TEST_F(LiquidSolidsReaderTest, TrainWithoutStagesMakesNoStageObjects) {
  // A share may hold a single value where the stages belong.
  for (const bool single_value : {false, true}) {
    VcpCCD train = VcpCCD::Create(top());
    train.BlockName() = "CCD2";
    train.TopStageFeedFlow() = 5.0;
    // Replaces the array with the number 2, which must not be taken as a count of two stages.
    if (single_value) testing::ShareBuilder::Overwrite(train.Stages(), 2.0);
    auto block = MakeBlock<CplSimCCD>(single_value ? "T3" : "T2", train);
    block->ReadData();
    EXPECT_EQ(SlotsOf(*block), Lines{"TOP STAGE FEED FLOW = 5 kg/s"}) << single_value;
  }
}

}  // namespace
}  // namespace pl::simimport
