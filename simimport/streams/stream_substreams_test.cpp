// Simulator A's substreams: the "MIXED" substream with the viscosity key
// search, the solid sums over the other substreams, and the companion object
// of the component flows.

#include <gtest/gtest.h>

#include <cmath>

#include "records/process/VcpComponent.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpPropertyHolder.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "simimport/streams/stream_test_support.h"

namespace pl::simimport::streams::testing {
namespace {

class StreamSubstreamsTest : public StreamTest {
 protected:
  // The returned proxy shares its record with the appended substream, so a test can still clear a
  // field after the call and the reader sees it.
  VcpSubstream Solid(VcpStream& stream, const char* key, double fraction, double mass_flow, double density) {
    VcpSubstream substream = VcpSubstream::Create(top());
    substream.SolidFraction() = fraction;
    substream.TotalMassFlow() = mass_flow;
    substream.TotalMassDensity() = density;
    stream.Substreams().Append(key, substream);
    return substream;
  }
};

// Each stream holds three keys: one that lacks MUMX, the key under test, and a sure match at the
// end. Which value arrives shows where the search stopped.
TEST_F(StreamSubstreamsTest, TheViscosityKeyIsFoundInCapitalsInAnyOrder) {
  struct Case {
    const char* key;
    bool found;
  };
  const Case cases[] = {
      {"MUMX MIXED VAPOR", true},
      {"VAPOR/x/MIXED-MUMX", true},
      {"mumx mixed vapor", false},
      {"MUMX MIXED LIQUID", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    VcpStream stream = NewStream(("S" + std::to_string(++n)).c_str());
    stream.Substreams().Append("MIXED", VcpSubstream::Create(top()));
    VcpPropertyHolder holder = VcpPropertyHolder::Create(top());
    // Contains two of the three words, so it must be passed over although it comes first.
    holder.Values().Append("KMX MIXED VAPOR", 9.0);
    holder.Values().Append(c.key, 1.5e-5);
    holder.Values().Append("MUMX MIXED VAPOR ", 2.0);  // a later match is not read
    stream.PropertyHolder() = holder;
    const SlotMap slots = Read(stream, PL_SIMULATOR_A);
    // A key that does not match lets the search run on to the last entry, so 2.0 is expected
    // rather than an absent slot. The trailing space there does no harm, because the words are
    // searched for within the key.
    const double expected = c.found ? 1.5e-5 : 2.0;
    EXPECT_EQ(Number(slots, "VAPOR VISCOSITY"), expected) << c.key;
    EXPECT_EQ(Number(slots, "VAPOR VISCOSITY (SIM)"), expected) << c.key;
    EXPECT_EQ(Units(slots, "VAPOR VISCOSITY"), "N-sec/sqm");
  }

  VcpStream own = NewStream("OWN");
  VcpSubstream mixed = VcpSubstream::Create(top());
  VcpPhase vapor = VcpPhase::Create(top());
  vapor.Viscosity() = 1e-5;
  // The phase is read after the property holder, so both sources reach the (SIM) slot and the
  // later one stays. The plain slot keeps the holder's 3.0.
  mixed.VaporPhase() = vapor;
  own.Substreams().Append("MIXED", mixed);
  VcpPropertyHolder holder = VcpPropertyHolder::Create(top());
  holder.Values().Append("MUMX MIXED VAPOR", 3.0);
  own.PropertyHolder() = holder;
  const SlotMap slots = Read(own, PL_SIMULATOR_A);
  EXPECT_EQ(Number(slots, "VAPOR VISCOSITY"), 3.0);
  EXPECT_EQ(Number(slots, "VAPOR VISCOSITY (SIM)"), 1e-5) << "the phase's own viscosity comes after";
}

// In the first stream the total to weigh by is 0.3 * 10 = 3. The conventional flow of 2 gives
// (2/3)/2000 = 1/3000, the non-conventional flow of 1 gives (1/3)/1000 = 1/3000, and together they
// make 1/1500, hence the densities 3000, 3000 and 1500.
TEST_F(StreamSubstreamsTest, SolidSumsWeighDensitiesByTheRunningFlowOfTheirKind) {
  VcpStream stream = NewStream("S1");
  stream.SolidFraction() = 0.3;
  stream.TotalMassFlow() = 10.0;
  // Its solid flow of 0.1 * 10 = 1 enters the stream's sum, but its density of 5 must not touch
  // the density sums.
  VcpSubstream mixed = Solid(stream, "MIXED", 0.1, 10.0, 5.0);
  mixed.MassEnthalpyA() = -2e6;
  Solid(stream, "CISOLID", 0.5, 4.0, 2000.0);
  // The lower-case key checks that the kind is recognised whatever the case.
  Solid(stream, "nc", 1.0, 1.0, 1000.0);
  double solid_flow = 0;
  const SlotMap slots = Read(stream, PL_SIMULATOR_A, &solid_flow);
  EXPECT_EQ(Number(slots, "MASS SPECIFIC ENTHALPHY (SIM)"), -2e6);
  EXPECT_EQ(Number(slots, "CONVENTIONAL SOLID MASS FLOW"), 2.0);
  EXPECT_NEAR(*Number(slots, "CONVENTIONAL SOLID MASS DENSITY"), 3000.0, 1e-9);
  EXPECT_EQ(Number(slots, "NON CONVENTIONAL SOLID MASS FLOW"), 1.0);
  EXPECT_NEAR(*Number(slots, "NON CONVENTIONAL SOLID MASS DENSITY"), 3000.0, 1e-9);
  EXPECT_NEAR(*Number(slots, "SOLID MASS DENSITY"), 1500.0, 1e-9);
  // The sum is 1 from "MIXED" plus 2 and 1; divided by the stream flow of 10 it gives the 0.4
  // below.
  EXPECT_EQ(Number(slots, "SOLID MASS FLOW"), 4.0);
  EXPECT_EQ(Number(slots, "SOLID FRACTION"), 0.4);
  EXPECT_EQ(solid_flow, 4.0);

  // A second conventional substream is weighed by C after its own flow:
  // (2/3)/2000 + (3/3)/1000 gives C 3 at 1/(1/3000 + 1/1000) = 750.
  VcpStream two = NewStream("S2");
  two.SolidFraction() = 0.3;
  two.TotalMassFlow() = 10.0;
  Solid(two, "CISOLID", 0.5, 4.0, 2000.0);
  Solid(two, "CISOLID2", 1.0, 1.0, 1000.0);
  // Without a fraction the whole substream is skipped, so its flow of 1 and density of 1 must
  // leave no trace in the sums.
  Solid(two, "NOFRACTION", 0.0, 1.0, 1.0).SolidFraction().clear();
  // Here only the density is missing: the flow of 0.5 still counts, but no volume is added for it.
  Solid(two, "NCPSD", 1.0, 0.5, 0.0).TotalMassDensity().clear();
  const SlotMap pinned = Read(two, PL_SIMULATOR_A, &solid_flow);
  EXPECT_EQ(Number(pinned, "CONVENTIONAL SOLID MASS FLOW"), 3.0);
  EXPECT_NEAR(*Number(pinned, "CONVENTIONAL SOLID MASS DENSITY"), 750.0, 1e-9);
  EXPECT_EQ(Number(pinned, "NON CONVENTIONAL SOLID MASS FLOW"), 0.5);
  EXPECT_EQ(pinned.count("NON CONVENTIONAL SOLID MASS DENSITY"), 0u) << "no density: 1/0 is not written";
  // The member receives 3 conventional plus 0.5 non-conventional.
  EXPECT_EQ(solid_flow, 3.5) << "no MIXED substream: only the solid substreams' sums";
  EXPECT_EQ(pinned.count("MOLECULAR WEIGHT"), 0u);
}

// Two flows can be missing, with different effects. Without the "MIXED" flow only the stream's
// solid sum and fraction drop out; without the stream's flow the solid reader returns before it
// sums anything.
TEST_F(StreamSubstreamsTest, ASolidFractionWithoutItsMassFlowGivesNoSolidFlow) {
  struct Case {
    const char* name;
    bool mixed_flow;
    bool stream_flow;
  };
  const Case cases[] = {{"NO-MIXED-FLOW", false, true}, {"NO-STREAM-FLOW", true, false}, {"NEITHER", false, false}};
  for (const Case& c : cases) {
    VcpStream stream = NewStream(c.name);
    stream.SolidFraction() = 0.3;
    if (c.stream_flow) stream.TotalMassFlow() = 10.0;
    VcpSubstream mixed = Solid(stream, "MIXED", 0.1, 10.0, 5.0);
    // The fraction of 0.1 stays, so the reader stores a missing solid flow instead of leaving the
    // member alone.
    if (!c.mixed_flow) mixed.TotalMassFlow().clear();
    Solid(stream, "CISOLID", 0.5, 4.0, 2000.0);
    double solid_flow = 0;
    const SlotMap slots = Read(stream, PL_SIMULATOR_A, &solid_flow);
    EXPECT_EQ(slots.count("SOLID MASS FLOW"), 0u) << c.name;
    EXPECT_EQ(slots.count("SOLID FRACTION"), 0u) << c.name;
    if (c.stream_flow) {
      EXPECT_EQ(Number(slots, "CONVENTIONAL SOLID MASS FLOW"), 2.0) << c.name << ": the substreams' own sums stand";
      // The total is still 3, so the conventional flow of 2 at density 2000 gives (2/3)/2000, or
      // 3000 once inverted. "MIXED" plays no part in it.
      EXPECT_NEAR(*Number(slots, "SOLID MASS DENSITY"), 3000.0, 1e-9) << c.name;
    } else {
      EXPECT_EQ(slots.count("CONVENTIONAL SOLID MASS FLOW"), 0u) << c.name << ": no total to weigh by";
    }
    if (!c.mixed_flow) {
      // The missing value must stay exactly 1e38; adding the other substreams' flow to it would
      // hide that it was never known.
      EXPECT_EQ(solid_flow, 1e38) << c.name;
    }
  }
}

// A fraction of zero and one never set both keep the solid reader from running, even though a
// complete solid substream is there.
TEST_F(StreamSubstreamsTest, NoSolidFractionReadsNoSolidSubstreams) {
  for (const double fraction : {0.0, 1e38}) {
    VcpStream stream = NewStream("S1");
    // For 1e38 the field is left untouched, so this pass tests a property that was never given a
    // value.
    if (fraction != 1e38) stream.SolidFraction() = fraction;
    stream.TotalMassFlow() = 10.0;
    Solid(stream, "CISOLID", 0.5, 4.0, 2000.0);
    EXPECT_EQ(Read(stream, PL_SIMULATOR_A).count("SOLID MASS FLOW"), 0u) << fraction;
  }
}

TEST_F(StreamSubstreamsTest, ComponentFlowsGoToACompanionObjectAsRead) {
  VcpStream stream = NewStream("FEED");
  VcpSubstream mixed = VcpSubstream::Create(top());
  VcpComponent water = VcpComponent::Create(top());
  water.Identifier() = "WATER";
  VcpComponent ethanol = VcpComponent::Create(top());
  ethanol.Identifier() = "ETHANOL";
  VcpComponent unnamed = VcpComponent::Create(top());
  mixed.ComponentMassFlows().Append(water, 1.25);
  // The nameless component sits between the two named ones, to show that skipping it does not end
  // the loop.
  mixed.ComponentMassFlows().Append(unnamed, 2.0);
  mixed.ComponentMassFlows().Append(ethanol, 0.0);
  // Puts the missing value itself at the third location, the ethanol flow, in place of the zero
  // just appended.
  mixed.ComponentMassFlows().SetValueAtLocation(2, 1e38);
  stream.Substreams().Append("MIXED", mixed);

  const SlotMap slots = Read(stream, PL_SIMULATOR_A);
  EXPECT_EQ(slots.at("COMPONENT FLOW RATES").text, "FEED - COMPONENT FLOW RATES");
  EXPECT_EQ(slots.at("COMPONENT FLOW UNITS").text, "kg/s");
  // The companion is found by the stream's name, while the stream's own slots are stored under its
  // GUID.
  const SlotMap flows = Slots("FEED - COMPONENT FLOW RATES");
  // Three flows went in and two slots come out: the nameless one is dropped and the missing one is
  // kept.
  EXPECT_EQ(flows.size(), 2u);
  EXPECT_EQ(Number(flows, "WATER"), 1.25);
  EXPECT_EQ(Number(flows, "ETHANOL"), 1e38) << "the companion's flows are written unfiltered";

  // A "MIXED" substream without component flows must not leave a reference to a companion that was
  // never made.
  VcpStream none = NewStream("EMPTY");
  none.Substreams().Append("MIXED", VcpSubstream::Create(top()));
  EXPECT_EQ(Read(none, PL_SIMULATOR_A).count("COMPONENT FLOW RATES"), 0u);
}

}  // namespace
}  // namespace pl::simimport::streams::testing
