#include "simimport/testing/reader_block_mix.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {

// A flat main flowsheet of lines of the reader block mix, as many as make
// at least `blocks` blocks; line <n> starts with its feed FEED-<n>.
void FillBlocks(ShareBuilder& share, int blocks) {
  for (int line = 0; line * kReaderBlockMixBlocks < blocks; ++line) {
    const std::string n = std::to_string(line + 1);
    VcpStream feed = share.Stream(share.Main(), ("FEED-" + n).c_str());
    feed.Temperature() = 300.0;
    feed.Pressure() = 3e5;
    AddReaderBlockMix(share, feed, line + 1);
  }
}

}  // namespace pl::simimport::testing
