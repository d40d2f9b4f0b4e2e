#include "records/process/VcpFlash.h"
#include "records/simb/VcpHeater.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {

// FEED -> E-100 (Heater) -> S2 -> V-100 (Flash) -> VAP, LIQ; X-1 of the
// unknown model "Foo" takes LIQ.
void FillFA(ShareBuilder& share) {
  VcpFlowsheet& main = share.Main();
  VcpHeater heater = share.Block<VcpHeater>(main, "Heater", "E-100");
  VcpFlash flash = share.Block<VcpFlash>(main, "Flash", "V-100");
  VcpUoBlock unknown = share.Block<VcpUoBlock>(main, "Foo", "X-1");
  VcpStream feed = share.Stream(main, "FEED");
  VcpStream heated = share.Stream(main, "S2");
  VcpStream vapour = share.Stream(main, "VAP");
  VcpStream liquid = share.Stream(main, "LIQ");
  share.Connect(feed, nullptr, nullptr, &heater, "F(IN)");
  share.Connect(heated, &heater, "P(OUT)", &flash, "F(IN)");
  share.Connect(vapour, &flash, "V(OUT)", nullptr, nullptr);
  share.Connect(liquid, &flash, "L(OUT)", &unknown, "F(IN)");
  FillFAHierarchy(share);
}

}  // namespace pl::simimport::testing
