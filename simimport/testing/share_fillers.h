// The fillers of the named data shares, one file each (share_<name>.cpp).
#pragma once

#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

void FillFA(ShareBuilder& share);
// Not named: the benchmarks make it at the sizes they need.
void FillBlocks(ShareBuilder& share, int blocks);

}  // namespace pl::simimport::testing
