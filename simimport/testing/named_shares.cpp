#include "simimport/testing/named_shares.h"

#include <functional>
#include <map>

#include "platform/vdb/key128.h"
#include "records/process/VcpFlash.h"
#include "records/simb/VcpHeater.h"
#include "simimport/testing/share_builder.h"

namespace pl::simimport::testing {
namespace {

using Filler = std::function<void(ShareBuilder&)>;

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
}

const std::map<std::string, Filler, std::less<>>& Shares() {
  static const std::map<std::string, Filler, std::less<>> shares{
      {"F-A", FillFA},
  };
  return shares;
}

}  // namespace

std::vector<std::string> ShareNames() {
  std::vector<std::string> names;
  for (const auto& [name, filler] : Shares()) names.push_back(name);
  return names;
}

Status MakeShare(std::string_view name, const std::filesystem::path& file) {
  const auto found = Shares().find(name);
  if (found == Shares().end()) return Status::NotFound("no data share named " + std::string(name));
  const pl::vdb::testing::ScopedDeterministicIds counted_ids;
  Result<ShareBuilder> share = ShareBuilder::Create(file);
  if (!share.ok()) return share.status();
  found->second(*share);
  return share->Save();
}

}  // namespace pl::simimport::testing
