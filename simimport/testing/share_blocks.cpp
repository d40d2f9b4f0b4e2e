#include "records/simb/VcpHeater.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {

// A flat main flowsheet of `blocks` heaters H-<n>, each with its feed F-<n>
// and product P-<n>.
void FillBlocks(ShareBuilder& share, int blocks) {
  VcpFlowsheet& main = share.Main();
  for (int number = 1; number <= blocks; ++number) {
    const std::string n = std::to_string(number);
    VcpHeater heater = share.Block<VcpHeater>(main, "Heater", ("H-" + n).c_str());
    VcpStream feed = share.Stream(main, ("F-" + n).c_str());
    VcpStream product = share.Stream(main, ("P-" + n).c_str());
    share.Connect(feed, nullptr, nullptr, &heater, "F(IN)");
    share.Connect(product, &heater, "P(OUT)", nullptr, nullptr);
  }
}

}  // namespace pl::simimport::testing
