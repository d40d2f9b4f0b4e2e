/*
 * Runs the reactor readers on records built in memory: each test wraps a record in a block object
 * for a chosen simulator type, calls ReadData and compares the slots as text such as 'EXIT
 * PRESSURE = 200000 Pa'. Streams have to be in the block's lists before ReadData, which takes
 * conditions and duties from them. Tables in side objects are looked up by a name that starts with
 * the record's block name. Where a block's whole slot list is compared, a slot too many fails the
 * test just as a missing one does.
 */
#include <gtest/gtest.h>

#include "records/process/VcpBatchReactor.h"
#include "records/process/VcpConnection.h"
#include "records/process/VcpPFRProfile.h"
#include "records/process/VcpPFRProfilePoint.h"
#include "records/sima/VcpFmVennquel.h"
#include "records/simb/VcpEquilibriumReactor.h"
#include "records/simb/VcpGibbsReactor.h"
#include "records/simb/VcpKineticReactor.h"
#include "records/simb/VcpPFReactor.h"
#include "simimport/blocks/case_test_support.h"
#include "simimport/flowsheet/reactor_blocks.h"

namespace pl::simimport {
namespace {

using Lines = std::vector<std::string>;

// Pressure and density are the same for every stream from Leaving, so the temperature tells which
// product was written. Pfr leaves the diameter and tube count unset for the tests to fill in, and
// AddProfile gives its points rising temperatures from 400 K.
class ReactorReaderTest : public testing::CaseReaderTest {
 protected:
  // A product stream leaving through `port`.
  VcpStream Leaving(const char* port, double temperature) {
    VcpStream stream = StreamAt(temperature, 2e5);
    stream.TotalMassDensity() = 800.0;
    VcpConnection connection = VcpConnection::Create(top());
    connection.PortName() = port;
    stream.FromConnection() = connection;
    return stream;
  }

  VcpPFReactor Pfr(double volume, double length) {
    VcpPFReactor reactor = VcpPFReactor::Create(top());
    reactor.BlockName() = "R-1";
    reactor.TubeVolume() = volume;
    reactor.ReactorLength() = length;
    return reactor;
  }

  void AddProfile(VcpPFReactor& reactor, std::initializer_list<double> diameters) {
    VcpPFRProfile profile = VcpPFRProfile::Create(top());
    double temperature = 400;
    for (double diameter : diameters) {
      VcpPFRProfilePoint point = VcpPFRProfilePoint::Create(top());
      point.PointDiameter() = diameter;
      point.PointTemperature() = temperature++;
      profile.ProfilePoints().Append(VcpNoId(), point);
    }
    reactor.Profiles().Append("P", profile);
  }
};

TEST_F(ReactorReaderTest, ExitValuesComeFromLiquidProductsInAnyCase) {
  VcpKineticReactor reactor = VcpKineticReactor::Create(top());
  auto block = MakeBlockIn<CplSimKineticReactor>(PL_SIMULATOR_B, "R1", reactor);
  // Two products match the port name in different case. Both write the same slots, so the later
  // one at 370 K replaces the 350 K of this one.
  Add(block->m_ProductStreams, Leaving("liquidproduct", 350));
  Add(block->m_ProductStreams, Leaving("VaporProduct", 360));
  Add(block->m_ProductStreams, Leaving("LIQUIDPRODUCT", 370));
  Add(block->m_ProductStreams, StreamAt(380, 1));  // no connection: passed over
  Add(block->m_FeedStreams, StreamAt(300, 3e5));
  VcpStream heat = VcpStream::Create(top());
  // The duty is set on a substream of the energy stream, and the expected 2500 J/s has to be found
  // there.
  AddSubstream(heat).Duty() = 2500.0;
  Add(block->m_EnergyStreams, heat);
  block->ReadData();
  EXPECT_EQ(OwnSlots(*block),
            (Lines{"EXIT TEMPERATURE = 370 K", "EXIT PRESSURE = 200000 Pa", "PRODUCT DENSITY = 800 kg/m3",
                   "INLET TEMPERATURE = 300 K", "INLET PRESSURE = 300000 Pa", "DUTY (SIM) = 2500 J/s"}));
}

TEST_F(ReactorReaderTest, SimulatorAEquilibriumWritesItsConstantsAndNoStreamConditions) {
  VcpEquilibriumReactor reactor = VcpEquilibriumReactor::Create(top());
  reactor.BlockName() = "EQ-1";
  reactor.ReactorTemperature() = 500.0;
  reactor.OperatingPressure() = 1e6;
  // The term key[0] - 'A' runs through 0, 1 and 2, which gives the constants 1.5, 2.5 and 3.5.
  for (const char* key : {"A", "B", "C"}) reactor.EquilibriumConstants().Append(key, key[0] - 'A' + 1.5);
  auto block = MakeBlockIn<CplSimEquilibriumReactor>(PL_SIMULATOR_A, "R2", reactor);
  // The feed is present so that an INLET slot written under PL_SIMULATOR_A would show up and fail
  // the comparison.
  Add(block->m_FeedStreams, StreamAt(300, 3e5));
  block->ReadData();
  EXPECT_EQ(OwnSlots(*block),
            (Lines{"OPERATING TEMP. = 500 K", "OPERATING PRESS. = 1000000 Pa", "SPECIFIED TEMPERATURE = 500 K",
                   "SPECIFIED PRESSURE = 1000000 Pa", "EQUILIBRIUM CONSTANTS = 'EQ-1 - EQUILIBRIUM CONSTANTS'"}));
  EXPECT_EQ(SlotsOfObject("EQ-1 - EQUILIBRIUM CONSTANTS"), (Lines{"1 = 1.5", "2 = 2.5", "3 = 3.5"}));
}

TEST_F(ReactorReaderTest, GibbsPhaseCountUnderEveryType) {
  for (PL_SIMULATOR_TYPE type : {PL_SIMULATOR_A, PL_SIMULATOR_B}) {
    VcpGibbsReactor reactor = VcpGibbsReactor::Create(top());
    reactor.FluidPhaseCount() = 2;
    auto block = MakeBlockIn<CplSimGibbsReactor>(type, type == PL_SIMULATOR_A ? "G1" : "G4", reactor);
    block->ReadData();
    EXPECT_EQ(Starting(OwnSlots(*block), "NO."), Lines{"NO. OF FLUID PHASES = 2"});
  }
}

TEST_F(ReactorReaderTest, PlugFlowDiameterNeedsAPositiveLength) {
  struct Case {
    double volume, length;
    Lines diameter;
  };
  // The expected diameter equals sqrt(4 * 1 / (3.14 * 4)) = 0.564332648, which holds with 3.14 for
  // pi; the full constant would give about 0.56419. A zero length or a negative volume has to give
  // no slot.
  const Case cases[] = {
      {1, 4, {"REACTOR DIAMETER = 0.564332648 m"}},
      {1, 0, {}},
      {-1, 4, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto block = MakeBlockIn<CplSimPFR>(PL_SIMULATOR_B, ("F" + std::to_string(n++)).c_str(), Pfr(c.volume, c.length));
    block->ReadData();
    // The equals sign in the prefix keeps the REACTOR DIAMETER (SIM) slot out of this comparison.
    EXPECT_EQ(Starting(OwnSlots(*block), "REACTOR DIAMETER ="), c.diameter) << c.volume << " " << c.length;
  }
}

TEST_F(ReactorReaderTest, PlugFlowTakesTheWidestProfileDiameterWhenItHasNone) {
  struct Case {
    int tubes;
    const char* slot;
  };
  for (const Case& c : {Case{1, "REACTOR DIAMETER (SIM)"}, Case{12, "tube outside diam. (sim)"}}) {
    VcpPFReactor reactor = Pfr(1, 4);
    reactor.TubeCount() = c.tubes;
    // The widest diameter stands in the middle, so a reader that took the first or the last point
    // would fail.
    AddProfile(reactor, {0.5, 0.7, 0.6});
    auto block = MakeBlockIn<CplSimPFR>(PL_SIMULATOR_B, c.slot, reactor);
    block->ReadData();
    const Lines slots = OwnSlots(*block);
    EXPECT_EQ(Starting(slots, c.slot), Lines{std::string(c.slot) + " = 0.7 m"});
    EXPECT_EQ(Starting(slots, "DIAMETER PROFILE"), Lines{"DIAMETER PROFILE = 'R-1 - DIAMETER PROFILE'"});
  }
  // Both passes use the block name R-1 and so the same side object names; three slots, not six,
  // are expected after the second pass.
  EXPECT_EQ(SlotsOfObject("R-1 - DIAMETER PROFILE"), (Lines{"1 = 0.5 m", "2 = 0.7 m", "3 = 0.6 m"}));
  EXPECT_EQ(SlotsOfObject("R-1 - TEMPERATURE PROFILE"), (Lines{"1 = 400 K", "2 = 401 K", "3 = 402 K"}));
  EXPECT_EQ(SlotsOfObject("R-1 - PROFILE UNITS"),
            (Lines{"ITEM MODEL = 'TORVAK'", "LENGTH UNITS = 'm'", "PRESSURE UNITS = 'Pa'",
                   "RESIDENCE TIME UNITS = 's'"}));
}

TEST_F(ReactorReaderTest, PlugFlowWithItsOwnDiameterLeavesTheDiameterProfileEmpty) {
  VcpPFReactor reactor = Pfr(1, 4);
  reactor.BlockName() = "R-2";
  // This is smaller than both profile diameters, so a reader that still took the widest would show
  // 0.7 instead.
  reactor.ReactorDiameter() = 0.3;
  AddProfile(reactor, {0.5, 0.7});
  auto block = MakeBlockIn<CplSimPFR>(PL_SIMULATOR_B, "F9", reactor);
  block->ReadData();
  const Lines slots = OwnSlots(*block);
  EXPECT_EQ(Starting(slots, "DIAMETER PROFILE"), Lines{});
  EXPECT_EQ(Starting(slots, "REACTOR DIAMETER (SIM)"), Lines{"REACTOR DIAMETER (SIM) = 0.3 m"});
  EXPECT_EQ(SlotsOfObject("R-2 - DIAMETER PROFILE"), Lines{});
}

TEST_F(ReactorReaderTest, BatchDutyIsTheLastAndAWorkStreamIsNoHeatStream) {
  VcpBatchReactor batch = VcpBatchReactor::Create(top());
  for (double duty : {1.0, 2.0, 3.0, 4.0, 5.0}) batch.BatchDuties().Append(VcpNoId(), duty);
  auto block = MakeBlockIn<CplSimBatchReactor>(PL_SIMULATOR_B, "B1", batch);
  block->ReadData();
  // The list holds the duty alone, so the rows of BatchReactorRows, whose properties were not set,
  // must write nothing.
  EXPECT_EQ(OwnSlots(*block), Lines{"DUTY (sim) = 5 J/s"});

  // Only kind 2 yields the slot. The empty list for kind 3 also shows that the unset temperature,
  // pressure and duty write nothing.
  for (int kind : {3, 2}) {
    VcpFmVennquel yield = VcpFmVennquel::Create(top());
    VcpStream energy = VcpStream::Create(top());
    energy.StreamName() = "E-1";
    energy.StreamKind() = kind;
    auto reader = MakeBlockIn<CplSimFmYieldReactor>(PL_SIMULATOR_A, kind == 3 ? "Y3" : "Y2", yield);
    Add(reader->m_EnergyStreams, energy);
    reader->ReadData();
    EXPECT_EQ(OwnSlots(*reader), kind == 3 ? Lines{} : Lines{"INLET HEAT STREAM = 'E-1'"});
  }
}

}  // namespace
}  // namespace pl::simimport
