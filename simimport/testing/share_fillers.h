// The fillers of the named data shares, one file each (share_<name>.cpp).
#pragma once

#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

void FillFA(ShareBuilder& share);
// F-A's hierarchies and the blocks that show the block base.
void FillFAHierarchy(ShareBuilder& share);

}  // namespace pl::simimport::testing
