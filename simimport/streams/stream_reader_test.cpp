// The stream level: utility id, heat and work streams, the unit cost by
// basis, and the stream data of each simulator.

#include <gtest/gtest.h>

#include <optional>

#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "simimport/streams/stream_test_support.h"

namespace pl::simimport::streams::testing {
namespace {

class StreamReaderTest : public StreamTest {};

// The two kinds test opposite sides of the fallback: the heat stream has no duty and takes the
// substream's 5000, while the work stream has its own 750 and must ignore the substream's 1.
TEST_F(StreamReaderTest, AHeatOrWorkStreamFallsBackOnItsFirstSubstream) {
  VcpStream heat = NewStream("Q1");
  heat.StreamKind() = 2;
  VcpSubstream first = VcpSubstream::Create(top());
  first.Duty() = 5000.0;
  // The reader takes the substream at location 0, so its position matters here and the key does
  // not.
  heat.Substreams().Append("MIXED", first);
  SlotMap slots = Read(heat, PL_SIMULATOR_A);
  EXPECT_EQ(slots["STREAM TYPE"].text, "HEAT");
  EXPECT_EQ(Number(slots, "DUTY (SIM)"), 5000.0);
  EXPECT_EQ(Number(slots, "HEAT (SIM)"), 5000.0);
  EXPECT_EQ(Units(slots, "HEAT (SIM)"), "J/s");

  VcpStream bare = NewStream("Q2");
  bare.StreamKind() = 2;
  // With no substream at all the fallback duty is missing too, and neither duty slot is written.
  EXPECT_EQ(Read(bare, PL_SIMULATOR_A).size(), 1u) << "neither duty: only STREAM TYPE";

  VcpStream work = NewStream("W1");
  work.StreamKind() = 3;
  work.Power() = 750.0;
  // The heat stream has already been read, so changing the shared substream now cannot disturb the
  // checks above.
  first.Power() = 1.0;
  work.Substreams().Append("MIXED", first);
  slots = Read(work, PL_SIMULATOR_A);
  EXPECT_EQ(slots["STREAM TYPE"].text, "WORK");
  EXPECT_EQ(Number(slots, "POWER (SIM)"), 750.0) << "the stream's own power comes first";
}

TEST_F(StreamReaderTest, TheUnitCostFollowsTheCostBasis) {
  // A duty of 1e38 stands for one never set, and an empty unit_cost means that the slot must be
  // absent.
  struct Case {
    double cost;
    int basis;
    int kind;
    double duty;
    std::optional<double> unit_cost;
    const char* units;
  };
  // Bases 0 to 2 pass the cost through and differ only in units. Basis 3 divides: 12 / 4 = 3 by
  // mass flow, or 12 / 6 = 2 by duty for a heat stream. The rest must write nothing: a zero or
  // missing duty, the unknown basis 4, and the two costs that mean none.
  const Case cases[] = {
      {12.0, 0, 1, 1e38, 12.0, "Cost/kmol"},  {12.0, 1, 1, 1e38, 12.0, "Cost/kg"},
      {12.0, 2, 1, 1e38, 12.0, "Cost/m3"},    {12.0, 3, 1, 1e38, 3.0, "Cost/kg"},  // mass flow 4
      {12.0, 3, 2, 6.0, 2.0, "Cost/kJ"},      {12.0, 3, 2, 0.0, std::nullopt, ""},
      {12.0, 3, 2, 1e38, std::nullopt, ""},   {12.0, 4, 1, 1e38, std::nullopt, ""},
      {0.0, 1, 1, 1e38, std::nullopt, ""},    {-32767.0, 1, 1, 1e38, std::nullopt, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    VcpStream stream = NewStream(("S" + std::to_string(++n)).c_str());
    stream.Cost() = c.cost;
    stream.CostBasis() = c.basis;
    stream.StreamKind() = c.kind;
    stream.TotalMassFlow() = 4.0;
    if (c.duty != 1e38) stream.Duty() = c.duty;
    // Simulator B's stream reader sets no unit cost of its own, so the slot shows what
    // GetCostFactor wrote.
    const SlotMap slots = Read(stream, PL_SIMULATOR_B);
    EXPECT_EQ(Number(slots, "Unit Cost"), c.unit_cost) << "cost " << c.cost << " basis " << c.basis;
    if (c.unit_cost) {
      EXPECT_EQ(Units(slots, "Unit Cost"), c.units);
    }
  }
}

// An empty id must behave like no id: the slot is absent, not written as an empty text.
TEST_F(StreamReaderTest, AStreamWithAUtilityIdNamesIt) {
  VcpStream stream = NewStream("S1");
  stream.UtilityId() = "CW";
  EXPECT_EQ(Read(stream, PL_SIMULATOR_A)["UTILITY ID"].text, "CW");
  VcpStream plain = NewStream("S2");
  plain.UtilityId() = "";
  EXPECT_EQ(Read(plain, PL_SIMULATOR_A).count("UTILITY ID"), 0u);
}

TEST_F(StreamReaderTest, SimulatorBWritesItsStreamRowsAndGuardsItsQuotients) {
  VcpStream stream = NewStream("S1");
  stream.Temperature() = 350.0;
  stream.TotalMassFlow() = 2.0;
  stream.VaporFractionB() = 0.25;
  stream.MassEnthalpyB() = -1.5e6;
  stream.HeatCapacity() = 41570.0;
  SlotMap slots = Read(stream, PL_SIMULATOR_B);
  EXPECT_EQ(Number(slots, "TEMPERATURE"), 350.0);
  EXPECT_EQ(Number(slots, "VAPOR FRACTION"), 0.25);
  EXPECT_EQ(slots.count("MASS SPECIFIC ENTHALPHY (SIM)"), 0u) << "no molecular weight: no enthalpy";
  // The expected quotient is 41570 / 33256 = 1.25.
  EXPECT_EQ(Number(slots, "SPECIFIC HEAT RATIO"), 41570.0 / (41570.0 - 8314.0));
  EXPECT_EQ(slots.count("COMPONENT NAME"), 0u) << "no first substream: stream-level slots only";
  // ITEM MODEL comes from simulator A's stream reader, so its absence shows that the other reader
  // ran.
  EXPECT_EQ(slots.count("ITEM MODEL"), 0u);

  VcpStream at_gas_constant = NewStream("S2");
  // A heat capacity equal to the gas constant makes the divisor zero. The molecular weight set
  // next lets the enthalpy through this time.
  at_gas_constant.HeatCapacity() = 8314.0;
  at_gas_constant.MolecularWeight() = 18.0;
  at_gas_constant.MassEnthalpyB() = -1.5e6;
  slots = Read(at_gas_constant, PL_SIMULATOR_B);
  EXPECT_EQ(slots.count("SPECIFIC HEAT RATIO"), 0u);
  EXPECT_EQ(Number(slots, "MASS SPECIFIC ENTHALPHY (SIM)"), -1.5e6);
}

TEST_F(StreamReaderTest, SimulatorAWritesItsStreamRowsAndItsOwnUnitCostLast) {
  VcpStream stream = NewStream("S1");
  stream.TotalMassFlow() = 4.0;
  stream.VaporFractionA() = 0.25;
  stream.MassFractionTerm() = 0.5;
  stream.Cost() = 12.0;
  stream.CostBasis() = 1;
  stream.StreamCost() = 2.0;
  SlotMap slots = Read(stream, PL_SIMULATOR_A);
  EXPECT_EQ(Number(slots, "MASS FRACTION"), 0.75);
  // The cost step first writes 12 Cost/kg; the stream cost then replaces both number and units
  // with 2 / 4 = 0.5 $/kg.
  EXPECT_EQ(Number(slots, "Unit Cost"), 0.5);
  EXPECT_EQ(Units(slots, "Unit Cost"), "$/kg");
  EXPECT_EQ(slots["object name"].text, stream.Guid());
  EXPECT_EQ(slots["ITEM MODEL"].text, "STREAM");

  VcpStream no_flow = NewStream("S2");
  // A present flow of zero still fails the reader's test for a flow above zero, so no division
  // takes place.
  no_flow.TotalMassFlow() = 0.0;
  no_flow.VaporFractionA() = 0.25;
  no_flow.StreamCost() = 2.0;
  slots = Read(no_flow, PL_SIMULATOR_A);
  EXPECT_EQ(slots.count("Unit Cost"), 0u);
  EXPECT_EQ(slots.count("MASS FRACTION"), 0u) << "one term missing";
}

}  // namespace
}  // namespace pl::simimport::streams::testing
