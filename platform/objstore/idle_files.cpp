#include "platform/objstore/idle_files.h"

#include <algorithm>
#include <utility>

#include "platform/fs/file_stamp.h"

namespace pl::objstore {

void IdleFiles::Keep(const std::string& key, std::unique_ptr<ObjectFile> file) {
  Drop(key);
  const std::optional<fs::FileStamp> stamp = fs::StampOf(key);
  if (!stamp) return;  // gone already: nothing to come back to
  if (kept_.size() == kLimit) kept_.pop_front();
  kept_.push_back(Kept{key, stamp->device, stamp->inode, std::move(file)});
}

std::unique_ptr<ObjectFile> IdleFiles::Take(const std::string& key) {
  auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) { return kept.key == key; });
  if (found == kept_.end()) return nullptr;
  std::unique_ptr<ObjectFile> file = std::move(found->file);
  const std::optional<fs::FileStamp> stamp = fs::StampOf(key);
  const bool same_file = stamp && stamp->device == found->device && stamp->inode == found->inode;
  kept_.erase(found);
  return same_file ? std::move(file) : nullptr;
}

void IdleFiles::Drop(const std::string& key) {
  std::erase_if(kept_, [&](const Kept& kept) { return kept.key == key; });
}

void IdleFiles::Clear() { kept_.clear(); }

}  // namespace pl::objstore
