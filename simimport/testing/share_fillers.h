// The fillers of the named data shares, one file each (share_<name>.cpp).
#pragma once

#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

void FillFA(ShareBuilder& share);

// F-R, read as simulator A (F-R-A) and as simulator B (F-R-B), made of the
// parts below, each adding its family's blocks to the main flowsheet: one
// block of every reader with every property it reads, and a twin missing one.
void FillFRA(ShareBuilder& share);
void FillFRB(ShareBuilder& share);
void FillFRHeat(ShareBuilder& share);
void FillFRSolids(ShareBuilder& share);

}  // namespace pl::simimport::testing
