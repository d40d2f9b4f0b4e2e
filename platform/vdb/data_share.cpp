#include "platform/vdb/data_share.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/vdb/vds_file.h"

namespace pl::vdb {

DataShare::DataShare(std::filesystem::path file) : file_(std::move(file)) {}

DataShare::~DataShare() {
  // Emptying every record first breaks the cycles that references between
  // records may form; then the share's own references go.
  for (auto& [id, record] : records_) record->Detach();
  records_.clear();
}

RecordObject* DataShare::Find(Key128 id) const {
  const auto found = records_.find(id);
  return found == records_.end() ? nullptr : found->second.get();
}

RecordObject* DataShare::Create(Key128 class_id) {
  RecordObject* record = nullptr;
  while (record == nullptr) record = Insert(NewRandomKey(), class_id);
  MarkChanged();
  return record;
}

RecordObject* DataShare::Insert(Key128 id, Key128 class_id) {
  // The new object's own first reference is handed to the map; a key the
  // map holds already lets the new object go again. One look-up of the key:
  // in a large share each is a miss of the processor's caches.
  auto* record = new RecordObject(this, id, class_id);
  RecordRef held(record);
  record->Release();
  const auto [slot, inserted] = records_.try_emplace(id, std::move(held));
  return inserted ? slot->second.get() : nullptr;
}

void DataShare::Delete(RecordObject& record) {
  const auto found = records_.find(record.id());
  if (found == records_.end() || found->second.get() != &record) return;
  notifications_.RecordChanged(record, Key128{}, VdbChangeDeleted, -1, L"record deleted");
  notifications_.Forget(record.id());
  const RecordRef held = std::move(found->second);  // keeps it alive until emptied
  records_.erase(found);
  record.MarkDeleted();
  MarkChanged();
}

std::vector<RecordObject*> DataShare::RecordsInKeyOrder() const {
  std::vector<std::pair<Key128, RecordObject*>> keyed;
  keyed.reserve(records_.size());
  for (const auto& [id, record] : records_) keyed.emplace_back(id, record.get());
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RecordObject*> records;
  records.reserve(keyed.size());
  for (const auto& [id, record] : keyed) records.push_back(record);
  return records;
}

RecordObject* DataShare::top_record() const { return Find(top_record_); }

VdbStatus DataShare::Save() {
  VdbStatus status = WriteVdsFile(*this, file_, file_version_);
  if (status.ok()) changed_ = false;
  return status;
}

}  // namespace pl::vdb
