// The fillers of the named data shares, one file each (share_<name>.cpp).
#pragma once

#include <string>

#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

void FillFA(ShareBuilder& share);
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

}  // namespace pl::simimport::testing
