// DataShare: the records of one open data-share file, held in memory and
// keyed by GUID. Each record is held with one reference; deleting a record
// drops it and empties it. The data share remembers whether anything changed
// since it was loaded or saved; Save writes the whole share to its file
// atomically, and only over the version of the file it read or wrote there
// last, so that a save never drops what another process saved meanwhile. Destroying the data share closes it: records still held by
// callers are emptied and detached, so that they answer only their identifier.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/fs/file_stamp.h"
#include "platform/vdb/errors.h"
#include "platform/vdb/key128.h"
#include "platform/vdb/notifications.h"
#include "platform/vdb/record.h"

namespace pl::vdb {

class DataShare {
 public:
  explicit DataShare(std::filesystem::path file);
  ~DataShare();
  DataShare(const DataShare&) = delete;
  DataShare& operator=(const DataShare&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // The file the share is written to from now on; the share counts as
  // changed, so that it reaches that file, replacing whatever is there.
  void set_file(std::filesystem::path file) {
    file_ = std::move(file);
    file_version_.reset();
    changed_ = true;
  }
  // The version of the file that the share was read from or last written to
  // (none for a file it has not met yet): a save replaces only that version.
  const std::optional<pl::fs::FileStamp>& file_version() const { return file_version_; }
  void set_file_version(std::optional<pl::fs::FileStamp> version) { file_version_ = version; }

  // The live record with this GUID, or null.
  RecordObject* Find(Key128 id) const;
  // A new record of the class, under a new GUID.
  RecordObject* Create(Key128 class_id);
  // A record read from the file; null when the GUID is taken already.
  RecordObject* Insert(Key128 id, Key128 class_id);
  void Delete(RecordObject& record);

  RecordObject* top_record() const;
  void set_top_record(Key128 id) { top_record_ = id; }
  std::size_t size() const { return records_.size(); }

  // The records in the order of their GUIDs (as Key128 orders them), read
  // from the keys of the share's table without a visit to each record.
  std::vector<RecordObject*> RecordsInKeyOrder() const;

  template <typename Visit>
  void ForEachRecord(Visit&& visit) const {
    for (const auto& [id, record] : records_) visit(*record.get());
  }

  bool changed() const { return changed_; }
  void MarkChanged() { changed_ = true; }
  // Writes the file; on success the share counts as unchanged. Fails, the
  // file unchanged, when another process changed the file since the share
  // read or wrote it.
  VdbStatus Save();

  NotificationHub& notifications() { return notifications_; }

 private:
  std::filesystem::path file_;
  std::optional<pl::fs::FileStamp> file_version_;
  std::unordered_map<Key128, RecordRef, Key128Hash> records_;
  Key128 top_record_;
  bool changed_ = false;
  NotificationHub notifications_;
};

}  // namespace pl::vdb
