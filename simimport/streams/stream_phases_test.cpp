// Phases and component lists: the direct values of each phase, the values
// simulator A's property holder replaces, and simulator B's component
// fractions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/process/VcpComponent.h"
#include "records/process/VcpPhase.h"
#include "records/process/VcpPropertyHolder.h"
#include "records/process/VcpStream.h"
#include "records/process/VcpSubstream.h"
#include "simimport/streams/stream_test_support.h"

namespace pl::simimport::streams::testing {
namespace {

using pl::simimport::testing::HolderValue;

class StreamPhasesTest : public StreamTest {
 protected:
  // Every phase gets the same heat capacity and conductivity, which gives the holder test direct
  // values to replace or keep.
  VcpPhase Phase(double mass_flow, double density) {
    VcpPhase phase = VcpPhase::Create(top());
    phase.MassFlow() = mass_flow;
    // Zero stands for "no density": the property stays unset, so the reader meets a missing value
    // and not a division by zero.
    if (density != 0) phase.MassDensity() = density;
    phase.HeatCapacity() = 2000.0;
    phase.Conductivity() = 0.1;
    return phase;
  }
};

// Covers the three outcomes for a volumetric flow: none when the density is missing, the phase's
// own flow when it has one, and the quotient otherwise.
TEST_F(StreamPhasesTest, SimulatorBPhasesComputeVolumesOnlyFromBothValues) {
  VcpStream stream = NewStream("S1");
  VcpSubstream first = VcpSubstream::Create(top());
  first.VaporPhase() = Phase(2.0, 0.0);  // no density
  VcpPhase light = Phase(3.0, 600.0);
  // Deliberately different from 3/600 = 0.005, so the assertion can tell which of the two writes
  // came last.
  light.VolumetricFlow() = 0.004;
  first.LightLiquidPhase() = light;
  first.HeavyLiquidPhase() = Phase(1.0, 1000.0);
  VcpPhase solid = Phase(0.5, 2500.0);
  solid.MolecularWeight() = 60.0;
  first.SolidPhase() = solid;
  first.LiquidPhase() = Phase(9.0, 900.0);  // not a phase simulator B reads
  stream.Substreams().Append("Total", first);

  const SlotMap slots = Read(stream, PL_SIMULATOR_B);
  EXPECT_EQ(Number(slots, "VAPOR MASS FLOW"), 2.0);
  EXPECT_EQ(slots.count("VAPOR VOLUMETRIC FLOW"), 0u);
  EXPECT_EQ(Number(slots, "LIGHT LIQUID VOLUMETRIC FLOW"), 0.004) << "the phase's own flow replaces 3/600";
  // No flow of its own was set, so this is the quotient 1/1000. Exact comparison works because the
  // division rounds to the same double as the literal.
  EXPECT_EQ(Number(slots, "HEAVY LIQUID VOLUMETRIC FLOW"), 0.001);
  EXPECT_EQ(Number(slots, "LIGHT LIQUID MASS DENSITY (SIM)"), 600.0);
  EXPECT_EQ(Units(slots, "VAPOR CONDUCTIVITY (SIM)"), "W/m-K");
  EXPECT_EQ(Number(slots, "SOLID MASS FLOW"), 0.5);
  EXPECT_EQ(Number(slots, "SOLID MASS DENSITY"), 2500.0);
  EXPECT_EQ(Number(slots, "SOLID MOLECULAR WEIGHT (SIM)"), 60.0);
  // The plain liquid was given a mass flow of 9, so its absence shows the phase was not read, not
  // that it was empty.
  EXPECT_EQ(slots.count("LIQUID MASS FLOW"), 0u);
  EXPECT_EQ(slots.count("SURFACE TENSION (SIM)"), 0u);
  // The substream exists, so both slots are written even with nothing to list.
  EXPECT_EQ(slots.at("COMPONENT NAME").list, std::vector<std::string>{}) << "no components: two empty lists";
  EXPECT_EQ(slots.at("COMPONENT MASS FRAC.").list, std::vector<std::string>{});
}

// Three entries separate a component without a record from one that has a record but no
// identifier.
TEST_F(StreamPhasesTest, SimulatorBListsTheFractionsOfComponentsWithARecord) {
  VcpStream stream = NewStream("S1");
  VcpSubstream first = VcpSubstream::Create(top());
  VcpComponent water = VcpComponent::Create(top());
  water.Identifier() = "WATER";
  VcpComponent unnamed = VcpComponent::Create(top());
  first.ComponentMassFractions().Append(water, 0.25);
  // Wraps no record, so its 0.5 must be absent from the fractions as well as from the names.
  first.ComponentMassFractions().Append(VcpComponent::Empty, 0.5);
  first.ComponentMassFractions().Append(unnamed, 0.75);
  stream.Substreams().Append("Total", first);

  const SlotMap slots = Read(stream, PL_SIMULATOR_B);
  // The unnamed component keeps its place as an empty text; dropping it would pair 0.75 with no
  // name.
  EXPECT_EQ(slots.at("COMPONENT NAME").list, (std::vector<std::string>{"WATER", ""}));
  // The leading space comes from the fixed width of eight characters.
  EXPECT_EQ(slots.at("COMPONENT MASS FRAC.").list, (std::vector<std::string>{" 0.25000", " 0.75000"}));
}

// Holder numbers differ from the direct ones, 1100 against 2000 and 0.15 against 0.1, so each
// assertion reveals its source.
TEST_F(StreamPhasesTest, SimulatorAHolderValuesReplaceTheDirectOnesAndGiveTheLiquidItsSurfaceTension) {
  VcpStream stream = NewStream("S1");
  VcpSubstream mixed = VcpSubstream::Create(top());
  VcpPhase vapor = Phase(1.0, 2.0);
  mixed.VaporPhase() = vapor;
  mixed.LiquidPhase() = Phase(4.0, 800.0);
  VcpPhase light = Phase(1.0, 700.0);
  // No holder value is given for the light liquid, so this direct one has to survive the second
  // pass.
  light.SurfaceTension() = 0.02;
  mixed.LightLiquidPhase() = light;
  stream.Substreams().Append("MIXED", mixed);
  VcpPropertyHolder holder = VcpPropertyHolder::Create(top());
  // Substream and phase must match the reader's lookup keys, "MIXED" and the phase key of the
  // holder table.
  HolderValue(holder, "CPMX-M", "MIXED", "VAPOR", 1100.0);
  HolderValue(holder, "KMX", "MIXED", "LIQUID", 0.15);
  HolderValue(holder, "SIGMAMX", "MIXED", "LIQUID", 0.03);
  HolderValue(holder, "SIGMAMX", "MIXED", "VAPOR", 0.09);  // the vapour has no surface tension
  stream.PropertyHolder() = holder;

  const SlotMap slots = Read(stream, PL_SIMULATOR_A);
  EXPECT_EQ(Number(slots, "VAPOR SPECIFIC HEAT CAPACITY (SIM)"), 1100.0);
  EXPECT_EQ(Number(slots, "VAPOR CONDUCTIVITY (SIM)"), 0.1) << "no holder value: the direct one stays";
  EXPECT_EQ(Number(slots, "LIQUID CONDUCTIVITY (SIM)"), 0.15);
  EXPECT_EQ(Units(slots, "LIQUID CONDUCTIVITY (SIM)"), "WATT/M-K");
  EXPECT_EQ(Number(slots, "LIQUID SPECIFIC HEAT CAPACITY (SIM)"), 2000.0);
  // The liquid phase record's own surface tension is not read, so this number can only come from
  // the holder.
  EXPECT_EQ(Number(slots, "SURFACE TENSION (SIM)"), 0.03);
  EXPECT_EQ(Number(slots, "LIGHT LIQUID SURFACE TENSION (SIM)"), 0.02);
  // The quotient 4/800; the second pass does not touch volumetric flows.
  EXPECT_EQ(Number(slots, "LIQUID VOLUMETRIC FLOW"), 0.005);
  // The 0.09 set above is not looked up, because the vapour row has no slot name for it.
  EXPECT_EQ(slots.count("VAPOR SURFACE TENSION (SIM)"), 0u);
}

}  // namespace
}  // namespace pl::simimport::streams::testing
