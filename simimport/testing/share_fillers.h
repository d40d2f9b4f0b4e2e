// The fillers of the named data shares, one file each (share_<name>.cpp).
#pragma once

#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

void FillFA(ShareBuilder& share);

// Parts of F-R, each adding its family's blocks to the main flowsheet: one
// block of every reader with every property it reads, and a twin missing one.
void FillFRRotating(ShareBuilder& share);
void FillFRReactors(ShareBuilder& share);
void FillFRFlow(ShareBuilder& share);

}  // namespace pl::simimport::testing
