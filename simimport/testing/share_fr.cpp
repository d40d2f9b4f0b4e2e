#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {

// F-R: one block of every reader with every property it reads, and a twin
// missing one. The share is the same for both simulators; the import of F-R-A
// reads it as simulator A and that of F-R-B as simulator B.
void FillFR(ShareBuilder& share) {
  FillFRHeat(share);
  FillFRSolids(share);
  FillFRRotating(share);
  FillFRReactors(share);
  FillFRFlow(share);
}

}  // namespace pl::simimport::testing
