// The entries of a pipe-specification set read by a load, waiting to store
// their values in the set: a load costs the parsing of its lines, and the
// values blobs are written the first time the set, its item cache or the
// file is used. The flat files that share the set through the pipe-spec
// cache share this too, so whichever comes first stores the values for all.
#pragma once

#include <memory>
#include <vector>

class CplItemInMemoryCache;
class CplProjectConfigItemInMemory;
class CplProjectConfigItemSetInMemory;

namespace pl::flatfiles {

class PendingPipeSpecs {
 public:
  // `items` by entry position (null for an entry that could not be made);
  // each goes to `item_cache` (may be null) at its position once stored.
  PendingPipeSpecs(std::shared_ptr<CplProjectConfigItemSetInMemory> set, CplItemInMemoryCache* item_cache,
                   std::vector<std::unique_ptr<CplProjectConfigItemInMemory>> items);
  ~PendingPipeSpecs();
  PendingPipeSpecs(const PendingPipeSpecs&) = delete;
  PendingPipeSpecs& operator=(const PendingPipeSpecs&) = delete;

  // Stores every valid item's values blob in the set and hands the items
  // to the item cache, as the load did entry by entry before; then nothing
  // is left waiting.
  void StoreAll();

 private:
  std::shared_ptr<CplProjectConfigItemSetInMemory> set_;
  // One reference held while waiting.
  CplItemInMemoryCache* item_cache_ = nullptr;
  // Declared after the set, so that the items go before it.
  std::vector<std::unique_ptr<CplProjectConfigItemInMemory>> items_;
};

}  // namespace pl::flatfiles
