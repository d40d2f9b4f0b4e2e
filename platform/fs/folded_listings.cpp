#include "platform/fs/folded_listings.h"

#include <map>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "platform/fs/file_stamp.h"
#include "platform/fs/path_text.h"

namespace pl::fs {
namespace {

namespace stdfs = std::filesystem;

// Enough for the directories of a few open projects; past it all are
// forgotten and read again as needed.
constexpr std::size_t kMaxListings = 256;

struct Listing {
  FileStamp stamp;
  bool listed = false;  // the directory could be read
  // Folded name to the entry that stands for it.
  std::unordered_map<std::string, std::string> entries;
};

struct Listings {
  std::mutex mutex;
  std::map<std::pair<dev_t, ino_t>, Listing> by_directory;
};

Listings& Kept() {
  static Listings listings;
  return listings;
}

Listing ReadListing(const stdfs::path& dir, const FileStamp& stamp) {
  Listing listing{stamp, false, {}};
  std::error_code error;
  stdfs::directory_iterator it(dir, error);
  listing.listed = !error;
  for (stdfs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::string entry = it->path().filename().string();
    auto [slot, added] = listing.entries.try_emplace(FoldCase(entry), entry);
    if (!added && entry < slot->second) slot->second = std::move(entry);
  }
  return listing;
}

EntryLookup Lookup(const Listing& listing, std::string_view name) {
  auto found = listing.entries.find(FoldCase(name));
  if (found == listing.entries.end()) return EntryLookup{listing.listed, std::nullopt};
  return EntryLookup{listing.listed, found->second};
}

}  // namespace

std::optional<std::string> FindEntryIgnoringCase(const stdfs::path& dir, std::string_view name) {
  return LookUpEntryIgnoringCase(dir, name).entry;
}

EntryLookup LookUpEntryIgnoringCase(const stdfs::path& dir, std::string_view name) {
  const std::optional<FileStamp> stamp = StampOf(dir.string());
  if (!stamp) return EntryLookup{};
  const std::pair<dev_t, ino_t> key{stamp->device, stamp->inode};
  Listings& kept = Kept();
  {
    std::lock_guard<std::mutex> guard(kept.mutex);
    auto found = kept.by_directory.find(key);
    if (found != kept.by_directory.end() && found->second.stamp == *stamp) return Lookup(found->second, name);
  }
  Listing listing = ReadListing(dir, *stamp);
  EntryLookup entry = Lookup(listing, name);
  // A directory changed while read, or so lately that a change might not
  // show in its time, is read again next time.
  if (IsSettled(*stamp) && StampOf(dir.string()) == stamp) {
    std::lock_guard<std::mutex> guard(kept.mutex);
    if (kept.by_directory.size() >= kMaxListings) kept.by_directory.clear();
    kept.by_directory.insert_or_assign(key, std::move(listing));
  }
  return entry;
}

}  // namespace pl::fs
