// The fillers of the named data shares, one file each (share_<name>.cpp).
#pragma once

#include <string>

#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

// A stream's results as a simulator gives them: temperature (K), pressure
// (Pa), mass flow (kg/s), mass density (kg/m3), molecular weight, vapour
// fraction and mass enthalpy (J/kg); the volumetric and molar flows follow.
struct StreamState {
  double temperature;
  double pressure;
  double mass_flow;
  double density;
  double molecular_weight;
  double vapour_fraction;
  double enthalpy;
};
void SetStreamState(VcpStream& stream, const StreamState& state);
// A price per kilogram: what a raw material costs or a product earns.
void PriceStream(VcpStream& stream, double per_kg);

void FillFA(ShareBuilder& share);
// Not named: the benchmarks make it at the sizes they need.
void FillBlocks(ShareBuilder& share, int blocks);

void FillFW(ShareBuilder& share);
void FillFJ(ShareBuilder& share);

// F-A's hierarchies and the blocks that show the block base.
void FillFAHierarchy(ShareBuilder& share);

// The GUID texts of F-A's hierarchy H1, of the streams that cross its
// boundary and of the blocks in its sub-flowsheets.
struct HierarchyH1 {
  std::string h1, feed, product, inner_feed, inner_product, mixer, economics_block;
};
// H1: FEED-H1 and the heat stream Q-H1 enter, PROD-H1 leaves; inside
// "Simulation" SIM-IN runs through the Mixer M-101 to SIM-OUT; "Economics"
// holds ECON-1.
HierarchyH1 FillHierarchyH1(ShareBuilder& share);

// F-A's streams with simulator A results: "SLURRY" ("MIXED" substream with
// four phases and component flows, a solid and an "nc" substream, a property
// holder), the unit-cost cases and a heat stream without a duty of its own.
void AddFAStreams(ShareBuilder& share);

// Simulator B streams in `flowsheet`: "B-FEED" with its stream rows, four
// phases and component fractions (one key without record), and "B-STEAM"
// with stream rows only (no substream).
struct FBStreams {
  VcpStream feed;
  VcpStream steam;
};
FBStreams AddFBStreams(ShareBuilder& share, VcpFlowsheet& flowsheet);

void FillFB(ShareBuilder& share);

// F-R, read as simulator A (F-R-A) and as simulator B (F-R-B), made of the
// parts below, each adding its family's blocks to the main flowsheet: one
// block of every reader with every property it reads, and a twin missing one.
void FillFR(ShareBuilder& share);
void FillFRHeat(ShareBuilder& share);
void FillFRSolids(ShareBuilder& share);
void FillFRRotating(ShareBuilder& share);
void FillFRReactors(ShareBuilder& share);
void FillFRFlow(ShareBuilder& share);

}  // namespace pl::simimport::testing
