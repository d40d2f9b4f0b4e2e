/*
 * Checks how records of pumps, compressors, stage trains and expanders turn into text slots. A
 * test fills records on the fixture's share, makes a reader block on them, calls ReadData and
 * compares the slot lines as text, so number formatting and units are checked too. Streams reach a
 * block in two ways: through connections on the record, as in the chain test, or put by hand into
 * the block's stream lists. Either way they have to be in place before ReadData, which takes its
 * values from them.
 */
#include <gtest/gtest.h>

#include "records/process/VcpCompressorStage.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpMultiStageCompressor.h"
#include "records/process/VcpPhase.h"
#include "records/simb/VcpPump.h"
#include "simimport/blocks/case_test_support.h"
#include "simimport/flowsheet/rotating_blocks.h"

namespace pl::simimport {
namespace {

using Lines = std::vector<std::string>;

class RotatingReaderTest : public testing::CaseReaderTest {};

// Both cases hold the same values except the second efficiency, which is set in the simulator B
// case alone. There 0.7 is expected in place of 0.6, and the driver efficiency of 95 carries a
// percent unit, while under simulator A it is written bare.
TEST_F(RotatingReaderTest, PumpTakesTheSecondEfficiencyAndPercentOnlyUnderSimulatorB) {
  struct Case {
    PL_SIMULATOR_TYPE type;
    bool second;
    Lines head;
  };
  const Case cases[] = {
      {PL_SIMULATOR_B, true, {"PUMP EFFICIENCY = 0.7", "DRIVER EFFICIENCY = 95 %"}},
      {PL_SIMULATOR_A, false, {"PUMP EFFICIENCY = 0.6", "DRIVER EFFICIENCY = 95"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    VcpPump pump = VcpPump::Create(top());
    pump.PumpEfficiency() = 0.6;
    if (c.second) pump.SecondPumpEfficiency() = 0.7;
    pump.DriverEfficiency() = 95.0;
    // An energy per mass that the reader turns into a head: 98.0665 J/kg divided by standard
    // gravity, 9.80665 m/s2, gives the expected 10 m.
    pump.NpshAvailableEnergy() = 98.0665;
    // This one flow is expected twice, as the capacity and as the flow rate.
    pump.SecondVolumetricFlow() = 0.02;
    auto block = MakeBlockIn<CplSimPump>(c.type, ("P" + std::to_string(n++)).c_str(), pump);
    Add(block->m_FeedStreams, StreamAt(300, 1e5));
    Add(block->m_ProductStreams, StreamAt(301, 5e5));
    VcpStream work = VcpStream::Create(top());
    // The duty of the energy stream is the source of the expected driver power, 1500 W.
    work.Duty() = 1500.0;
    Add(block->m_EnergyStreams, work);
    block->ReadData();
    // Only the first two lines depend on the simulator; the rest is common to both cases. The
    // comparison is of whole vectors, so the writing order counts as well.
    Lines expected = c.head;
    expected.insert(expected.end(),
                    {"NPSH AVAILABLE (SIM) = 10 m", "CAPACITY (SIM) = 0.02 m3/s", "FLOW RATE (SIM) = 0.02 m3/s",
                     "INLET TEMPERATURE = 300 K", "INLET PRESSURE = 100000 Pa", "EXIT TEMPERATURE = 301 K",
                     "EXIT PRESSURE = 500000 Pa", "DRIVER POWER (SIM) = 1500 W"});
    EXPECT_EQ(OwnSlots(*block), expected);
  }
}

TEST_F(RotatingReaderTest, CompressorEfficienciesAndRatios) {
  struct Case {
    const char* what;
    // Takes the feed as well as the compressor because the heat capacity cases set their value on
    // the stream. The lambdas capture nothing, which lets them convert to this plain function
    // pointer.
    void (*set)(VcpCompressor&, VcpStream&);
    Lines expected;  // the slots of interest, in writing order
  };
  // A fraction of 0.8 is scaled to 80 %, while 85 is taken as a percentage already and has no unit
  // in the isentropic slot. The heat ratio is Cp / (Cp - R) with R = 8314: 37000 / 28686 =
  // 1.289827791. With Cp equal to R the divisor is 0, and no line is expected.
  const Case cases[] = {
      {"isentropic fraction", [](VcpCompressor& c, VcpStream&) { c.IsentropicEfficiency() = 0.8; },
       {"ISENTROPIC EFF. (SIM) = 80 %"}},
      {"isentropic percentage", [](VcpCompressor& c, VcpStream&) { c.IsentropicEfficiency() = 85.0; },
       {"ISENTROPIC EFF. (SIM) = 85"}},
      {"adiabatic percentage", [](VcpCompressor& c, VcpStream&) { c.AdiabaticEfficiency() = 85.0; },
       {"ADIABATIC EFFICIENCY (SIM) = 85 %"}},
      {"indicated below brake",
       [](VcpCompressor& c, VcpStream&) {
         // 90 / 100 gives 90 %.
         c.IndicatedPower() = 90.0;
         c.BrakePower() = 100.0;
       },
       {"MECHANICAL EFF. (SIM) = 90 %"}},
      {"indicated above brake",
       [](VcpCompressor& c, VcpStream&) {
         // The powers are swapped but the result stays 90 %: the smaller is divided by the larger,
         // so the efficiency does not exceed 100 %.
         c.IndicatedPower() = 100.0;
         c.BrakePower() = 90.0;
       },
       {"MECHANICAL EFF. (SIM) = 90 %"}},
      {"both powers zero",
       [](VcpCompressor& c, VcpStream&) {
         // There is no quotient to form from two zeros, so the slot has to stay away altogether.
         c.IndicatedPower() = 0.0;
         c.BrakePower() = 0.0;
       },
       {}},
      {"heat capacity", [](VcpCompressor&, VcpStream& feed) { feed.HeatCapacity() = 37000.0; },
       {"SPECIFIC HEAT RATIO = 1.289827791"}},
      {"heat capacity at the gas constant", [](VcpCompressor&, VcpStream& feed) { feed.HeatCapacity() = 8314.0; },
       {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VcpCompressor compressor = VcpCompressor::Create(top());
    VcpStream feed = VcpStream::Create(top());
    c.set(compressor, feed);
    auto block = MakeBlockIn<CplSimCompressor>(PL_SIMULATOR_A, ("K" + std::to_string(n++)).c_str(), compressor);
    Add(block->m_FeedStreams, feed);
    block->ReadData();
    Lines kept;
    // Keeps the lines that start with one of the prefixes, in writing order, so other slots of the
    // block cannot break a case. The " =" in the last prefix shuts out slots whose names merely
    // begin with the same words.
    for (const std::string& line : SlotsOf(*block)) {
      for (const char* prefix : {"ISENTROPIC EFF", "ADIABATIC EFF", "MECHANICAL", "SPECIFIC HEAT RATIO ="}) {
        if (line.rfind(prefix, 0) == 0) kept.push_back(line);
      }
    }
    EXPECT_EQ(kept, c.expected);
  }
}

// A -> B -> C, with C's next reference pointing back to B: A stands for the
// chain and takes C's outlet; B and C are hidden and read their own outlets.
TEST_F(RotatingReaderTest, TheHeadOfACompressorChainTakesTheOutletOfItsLast) {
  testing::ShareBuilder& s = share();
  VcpCompressor a = s.Block<VcpCompressor>(s.Main(), "Compressor", "A");
  VcpCompressor b = s.Block<VcpCompressor>(s.Main(), "Compressor", "B");
  VcpCompressor c = s.Block<VcpCompressor>(s.Main(), "Compressor", "C");
  a.NextCompressor() = b;
  b.PreviousCompressor() = a;
  b.NextCompressor() = c;
  c.PreviousCompressor() = b;
  // A walk along the next references that waited for a null would go round B and C forever; it has
  // to stop at a block it has already met.
  c.NextCompressor() = b;
  VcpStream s1 = s.Stream(s.Main(), "S1");
  VcpStream s2 = s.Stream(s.Main(), "S2");
  VcpStream s3 = s.Stream(s.Main(), "S3");
  VcpStream s4 = s.Stream(s.Main(), "S4");
  // A stream without a name still counts as an outlet and is listed by its GUID.
  VcpStream nameless = s.Stream(s.Main(), "");
  VcpStream power = s.Stream(s.Main(), "W-1");
  // With this kind the stream is expected among the energy streams and not in the exit stream
  // list, although it leaves C through a connection like the others.
  power.StreamKind() = 3;
  power.UtilityId() = "Power";
  s.Connect(s1, nullptr, nullptr, &a, "F(IN)");
  s.Connect(s2, &a, "P(OUT)", &b, "F(IN)");
  s.Connect(s3, &b, "P(OUT)", &c, "F(IN)");
  s.Connect(s4, &c, "P(OUT)", nullptr, nullptr);
  s.Connect(nameless, &c, "P(OUT)", nullptr, nullptr);
  s.Connect(power, &c, "W(OUT)", nullptr, nullptr);
  // A connection that carries no stream has to be passed over; the count of two product streams
  // below shows that it adds nothing.
  VcpConnection without_stream = VcpConnection::Create(top());
  c.OutletConnections().Append(VcpNoId(), without_stream);

  CplFlowsheet* flowsheet = Flowsheet(PL_SIMULATOR_A);
  auto head = MakeBlock<CplSimCompressor>("A", a);
  auto middle = MakeBlock<CplSimCompressor>("B", b);
  auto last = MakeBlock<CplSimCompressor>("C", c);
  for (auto* block : {head.get(), middle.get(), last.get()}) {
    block->SetParentFS(flowsheet);
    block->ReadData();
  }

  const Lines head_slots = SlotsOf(*head, true);
  EXPECT_EQ(Starting(head_slots, "HIDE"), Lines{});
  EXPECT_EQ(Starting(head_slots, "EXIT STREAM"), Lines{"EXIT STREAM = [" + std::string(s4.Guid()) + ", " +
                                                      nameless.Guid() + "]"});
  EXPECT_EQ(Starting(head_slots, "ENERGY STREAM"), Lines{"ENERGY STREAM = 'W-1'"});
  EXPECT_EQ(Starting(head_slots, "UTILITY ID"), Lines{"UTILITY ID = 'Power'"});
  // Only S4 and the nameless stream: S2, which A's own outlet carries, is replaced by the outlets
  // of C.
  ASSERT_EQ(head->m_ProductStreams.size(), 2u);
  EXPECT_STREQ(head->m_ProductStreams[0]->Guid(), s4.Guid());
  ASSERT_EQ(head->m_EnergyStreams.size(), 1u);

  EXPECT_EQ(Starting(SlotsOf(*middle), "HIDE"), Lines{"HIDE DURING MAP = 'Yes'"});
  // Hidden blocks are still read in full, so B keeps S3 as its exit stream.
  EXPECT_EQ(Starting(SlotsOf(*middle, true), "EXIT STREAM"), Lines{"EXIT STREAM = [" + std::string(s3.Guid()) + "]"});
  EXPECT_EQ(Starting(SlotsOf(*last), "HIDE"), Lines{"HIDE DURING MAP = 'Yes'"});
}

TEST_F(RotatingReaderTest, DriverPowerComesFromANamedEnergyStreamElseFromTheBlock) {
  VcpCompressor compressor = VcpCompressor::Create(top());
  compressor.DriverPower() = 700.0;
  VcpStream unnamed = VcpStream::Create(top());
  unnamed.StreamName() = "";
  // The 500 must not show up: without a name the stream is ignored, and the 700 on the compressor
  // record is used.
  unnamed.Duty() = 500.0;
  auto block = MakeBlockIn<CplSimCompressor>(PL_SIMULATOR_A, "K1", compressor);
  Add(block->m_EnergyStreams, unnamed);
  block->ReadData();
  EXPECT_EQ(Starting(SlotsOf(*block), "INLET HEAT"), Lines{});
  EXPECT_EQ(Starting(SlotsOf(*block), "DRIVER POWER"), Lines{"DRIVER POWER (SIM) = 700 J/s"});

  VcpStream named = VcpStream::Create(top());
  named.StreamName() = "Q-1";
  // The same record still says 700, so the expected 650 can only come from the power on the named
  // stream's substream.
  AddSubstream(named).Power() = 650.0;
  auto second = MakeBlockIn<CplSimCompressor>(PL_SIMULATOR_A, "K2", compressor);
  Add(second->m_EnergyStreams, named);
  second->ReadData();
  EXPECT_EQ(Starting(SlotsOf(*second), "INLET HEAT"), Lines{"INLET HEAT STREAM = '" + std::string(named.Guid()) + "'"});
  EXPECT_EQ(Starting(SlotsOf(*second), "DRIVER POWER"), Lines{"DRIVER POWER (SIM) = 650 J/s"});
}

TEST_F(RotatingReaderTest, OutletFactorsFallBackToTheStagesAndCompressibilityToTheVapourPhase) {
  VcpMultiStageCompressor compressor = VcpMultiStageCompressor::Create(top());
  for (double outlet : {0.91, 0.92, 0.93}) {
    VcpCompressorStage stage = VcpCompressorStage::Create(top());
    // Gives inlets of 0.81, 0.82 and 0.83. The expected lines take the inlet of the first stage,
    // 0.81, and the outlet of the last, 0.93, so a mix-up of stages shows.
    stage.StageInletCompressibility() = outlet - 0.1;
    stage.StageOutletCompressibility() = outlet;
    compressor.Stages().Append(compressor.Stages().Length() + 1, stage);
  }
  VcpConnection inlet = VcpConnection::Create(top());
  inlet.CarriedStream() = VcpStream::Create(top());
  compressor.InletConnections().Append(VcpNoId(), inlet);
  auto block = MakeBlockIn<CplSimDelquar>(PL_SIMULATOR_A, "D1", compressor);
  block->ReadData();
  // The inlet stream has no property holder: no heat capacity ratio.
  EXPECT_EQ(OwnSlots(*block), (Lines{"INLET COMPRESSIBILITY FACTOR (SIM) = 0.81",
                                    "OUTLET COMPRESSIBILITY FACTOR (SIM) = 0.93"}));

  VcpCompressor expander = VcpCompressor::Create(top());
  VcpStream product = VcpStream::Create(top());
  VcpPhase vapour = VcpPhase::Create(top());
  // The only compressibility set for the expander; its own record holds none, so 0.97 must come
  // from the product's vapour phase.
  vapour.CompressibilityFactor() = 0.97;
  AddSubstream(product).VaporPhase() = vapour;
  auto reader = MakeBlockIn<CplSimExpander>(PL_SIMULATOR_A, "X1", expander);
  Add(reader->m_ProductStreams, product);
  reader->ReadData();
  EXPECT_EQ(Starting(SlotsOf(*reader), "OUTLET COMPR"), Lines{"OUTLET COMPR. FACTOR = 0.97"});
}

}  // namespace
}  // namespace pl::simimport
