/*
 * Checks what the valve, flash, shortcut fractionator and multi-stream exchanger readers write.
 * Most tests build a record by hand, wrap it in a block, call ReadData and compare the block's
 * slots as text lines, while the last one takes its blocks from a filled fixture share. Where a
 * reader spreads its data over side objects, the block's slot gives the object's name and the test
 * then opens that object to compare its numbered slots. Records and streams must be complete
 * before ReadData, which reads them once.
 */
#include <gtest/gtest.h>

#include "records/process/VcpConnection.h"
#include "records/process/VcpFlash.h"
#include "records/process/VcpHeatCurve.h"
#include "records/process/VcpHeatCurvePoint.h"
#include "records/process/VcpMultiStreamHeatExchanger.h"
#include "records/process/VcpShortCutFractionationSection.h"
#include "records/process/VcpShortCutFractionator.h"
#include "records/simb/VcpValve.h"
#include "simimport/blocks/case_test_support.h"
#include "simimport/flowsheet/flow_blocks.h"
#include "simimport/flowsheet/shortcut_blocks.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport {
namespace {

using Lines = std::vector<std::string>;

class FlowShortcutReaderTest : public testing::CaseReaderTest {};

// The whole slot list is compared, so an operating temperature or pressure written without a
// product stream would fail the test.
TEST_F(FlowShortcutReaderTest, AValveWithoutProductWritesOnlyItsPressureDrop) {
  VcpValve valve = VcpValve::Create(top());
  valve.PressureDrop() = 5e4;
  auto block = MakeBlockIn<CplSimValve>(PL_SIMULATOR_B, "V1", valve);
  block->ReadData();
  EXPECT_EQ(OwnSlots(*block), Lines{"PRES. DROP (SIM) = 50000 Pa"});
}

// The block is made as FL1 but its record is named V-100, so the expected names show which of the
// two the reader uses.
TEST_F(FlowShortcutReaderTest, AFlashInASubFlowsheetNamesItsCurveObjectsAfterItsOwnName) {
  VcpFlash flash = VcpFlash::Create(top());
  flash.BlockName() = "V-100";
  VcpHeatCurve curve = VcpHeatCurve::Create(top());
  for (double duty : {10.0, 20.0, 30.0}) {
    VcpHeatCurvePoint point = VcpHeatCurvePoint::Create(top());
    point.PointDuty() = duty;
    // Gives 0.1, 0.2 and 0.3 for the duties 10, 20 and 30, so a mix-up of the two columns would
    // show.
    point.PointVapourFraction() = duty / 100;
    curve.CurvePoints().Append(VcpNoId(), point);
  }
  flash.HeatCurves().Append("curve", curve);
  auto block = MakeBlock<CplSimFlash>("FL1", flash);
  // The parent has to be set before the read, or the block would not count as lying in
  // sub-flowsheet H1.
  block->SetParentFS(Flowsheet(PL_SIMULATOR_A, "H1"));
  block->ReadData();
  // Seven lines for four columns: the vapour fraction has no unit slot. Temperature and pressure
  // are announced although the points were given neither.
  EXPECT_EQ(OwnSlots(*block), (Lines{"HCURVE DUTY = 'V-100 - HCURVE DUTY'", "HCURVE DUTY UNITS = 'J/s'",
                                     "HCURVE TEMPERATURE = 'V-100 - HCURVE TEMPERATURE'",
                                     "HCURVE TEMPERATURE UNITS = 'K'", "HCURVE PRESSURE = 'V-100 - HCURVE PRESSURE'",
                                     "HCURVE PRESSURE UNITS = 'Pa'",
                                     "HCURVE VAPOR FRACTION = 'V-100 - HCURVE VAPOR FRACTION'"}));
  EXPECT_EQ(SlotsOfObject("V-100 - HCURVE DUTY"), (Lines{"1 = 10", "2 = 20", "3 = 30"}));
  EXPECT_EQ(SlotsOfObject("V-100 - HCURVE VAPOR FRACTION"), (Lines{"1 = 0.1", "2 = 0.2", "3 = 0.3"}));
}

TEST_F(FlowShortcutReaderTest, FractionatorJoinsExitStageTextsAndFillsItsSectionObjects) {
  struct Case {
    std::vector<const char*> stages;  // null: no stage text
    const char* joined;
  };
  // A connection whose stage text was never set counts as 0, while an empty text adds neither an
  // entry nor a comma. No connections at all still give the slot, with an empty text.
  const Case cases[] = {
      {{"1", nullptr, "3"}, "1,0,3"},
      {{"", "2"}, "2"},
      {{}, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    VcpShortCutFractionator column = VcpShortCutFractionator::Create(top());
    // Each case gets its own column name, T-0 to T-2, so its side objects do not mix with those of
    // the case before.
    const std::string name = "T-" + std::to_string(n++);
    column.BlockName() = name.c_str();
    for (const char* stage : c.stages) {
      VcpConnection connection = VcpConnection::Create(top());
      if (stage != nullptr) connection.StageText() = stage;
      column.OutletConnections().Append(VcpNoId(), connection);
    }
    for (int i = 1; i <= 2; ++i) {
      VcpShortCutFractionationSection section = VcpShortCutFractionationSection::Create(top());
      // Sections 1 and 2 get flows 0.5 and 1, which come back as slots 1 and 2 of the section
      // object.
      section.SectionSteamFlow() = 0.5 * i;
      column.Sections().Append(i, section);
    }
    auto block = MakeBlockIn<CplSimYarvelt>(PL_SIMULATOR_A, name.c_str(), column);
    block->ReadData();
    const Lines slots = OwnSlots(*block);
    EXPECT_EQ(Starting(slots, "EXIT STREAM CONNECTION"), Lines{std::string("EXIT STREAM CONNECTION = '") + c.joined + "'"});
    EXPECT_EQ(Starting(slots, "SECTION FLOW"), Lines{"SECTION FLOW = '" + name + "-SECTION FLOW'"});
    EXPECT_EQ(SlotsOfObject(name + "-SECTION FLOW"), (Lines{"1 = 0.5", "2 = 1"}));
    // The specifications object holds names of further objects in its turn; its first slot is
    // enough to show that the column's name is carried down.
    EXPECT_EQ(SlotsOfObject(name + "-SPECIFICATIONS")[0], "ABSOLUTE ERROR = '" + name + "-SPECS - ABS. ERROR'");
  }
}

TEST_F(FlowShortcutReaderTest, MultiStreamExchangerSortsStreamsByPort) {
  // Makes a feed whose connection has the given port name; null leaves the stream without a
  // connection.
  auto entering = [&](const char* port) {
    VcpStream stream = VcpStream::Create(top());
    if (port != nullptr) {
      VcpConnection connection = VcpConnection::Create(top());
      connection.PortName() = port;
      stream.ToConnection() = connection;
    }
    return stream;
  };
  VcpMultiStreamHeatExchanger exchanger = VcpMultiStreamHeatExchanger::Create(top());
  auto block = MakeBlockIn<CplSimEskarn>(PL_SIMULATOR_A, "E1", exchanger);
  // Lower case on purpose: the port must match whatever its case.
  VcpStream hot = entering("hf(in)");
  VcpStream cold = entering("CF(IN)");
  // A feed without a port is expected on the cold side, listed after the cold stream because it
  // was added later.
  VcpStream unported = entering(nullptr);
  Add(block->m_FeedStreams, hot);
  Add(block->m_FeedStreams, cold);
  Add(block->m_FeedStreams, unported);
  block->ReadData();
  EXPECT_EQ(OwnSlots(*block), (Lines{"HOT INLET STREAM = [" + std::string(hot.Guid()) + "]",
                                     "COLD INLET STREAM = [" + std::string(cold.Guid()) + ", " + unported.Guid() + "]"}));

  // With a cold feed alone the hot slot must be absent, not written with an empty list.
  auto no_hot = MakeBlockIn<CplSimEskarn>(PL_SIMULATOR_A, "E2", exchanger);
  Add(no_hot->m_FeedStreams, cold);
  no_hot->ReadData();
  EXPECT_EQ(Starting(OwnSlots(*no_hot), "HOT"), Lines{});
}

// The fixture's blocks read through the block base: streams from their
// connections, ports from the connections' port names.
TEST_F(FlowShortcutReaderTest, FixtureBlocksReadThroughTheirConnections) {
  // The share must be filled before the lookups by block name below. No streams are added by hand
  // here, so those found come from the base read.
  testing::FillFRFlow(share());
  VcpMultiStreamHeatExchanger exchanger(share().Main().Blocks().ValueAt("XE-1"));
  auto eskarn = MakeBlockIn<CplSimEskarn>(PL_SIMULATOR_A, "XE-1", exchanger);
  eskarn->ReadData();
  EXPECT_EQ(Starting(SlotsOf(*eskarn), "HOT INLET STREAM").size(), 1u);
  EXPECT_EQ(Starting(SlotsOf(*eskarn), "COLD EXIT STREAM").size(), 1u);

  VcpShortCutFractionator column(share().Main().Blocks().ValueAt("CY-1"));
  auto yarvelt = MakeBlockIn<CplSimYarvelt>(PL_SIMULATOR_A, "CY-1", column);
  yarvelt->ReadData();
  EXPECT_EQ(Starting(SlotsOf(*yarvelt), "EXIT STREAM CONNECTION"), Lines{"EXIT STREAM CONNECTION = '3'"});
  // One slot per section of the fixture's column, in section order.
  EXPECT_EQ(SlotsOfObject("CY-1-SECTION STAGE"), (Lines{"1 = 5", "2 = 10"}));
}

}  // namespace
}  // namespace pl::simimport
