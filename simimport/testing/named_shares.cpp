/*
 * Maps share names to the fillers that build them and writes the chosen share to disk. Both public
 * makers end in Made, which creates the share, fills it and saves it.
 */
#include "simimport/testing/named_shares.h"

#include <functional>
#include <map>

#include "platform/vdb/key128.h"
#include "simimport/testing/share_builder.h"
#include "simimport/testing/share_fillers.h"

namespace pl::simimport::testing {
namespace {

using Filler = std::function<void(ShareBuilder&)>;

// F-R-A and F-R-B run the same filler, which is not told the name asked for. std::less<> lets find
// take a string_view without building a string.
const std::map<std::string, Filler, std::less<>>& Shares() {
  static const std::map<std::string, Filler, std::less<>> shares{
      {"F-A", FillFA},
      {"F-B", FillFB},
      {"F-R-A", FillFR},
      {"F-R-B", FillFR},
      {"F-J", FillFJ},
      {"F-W", FillFW},
  };
  return shares;
}

// The counted ids must start before Create, which already makes the first records.
Status Made(const Filler& fill, const std::filesystem::path& file) {
  const pl::vdb::testing::ScopedDeterministicIds counted_ids;
  Result<ShareBuilder> share = ShareBuilder::Create(file);
  if (!share.ok()) return share.status();
  fill(*share);
  return share->Save();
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
  return Made(found->second, file);
}

// Blocks come in lines of seven, so asking for 10 gives 14.
Status MakeBlocksShare(int blocks, const std::filesystem::path& file) {
  return Made([blocks](ShareBuilder& share) { FillBlocks(share, blocks); }, file);
}

}  // namespace pl::simimport::testing
