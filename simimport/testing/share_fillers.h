// The fillers of the named data shares, one file each (share_<name>.cpp).
#pragma once

#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

void FillFA(ShareBuilder& share);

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

}  // namespace pl::simimport::testing
