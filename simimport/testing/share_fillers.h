// The fillers of the named data shares, one file each (share_<name>.cpp).
#pragma once

#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {

void FillFA(ShareBuilder& share);
void FillFW(ShareBuilder& share);
void FillFJ(ShareBuilder& share);

}  // namespace pl::simimport::testing
