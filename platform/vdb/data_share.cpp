#include "platform/vdb/data_share.h"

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
  Key128 id = NewRandomKey();
  while (records_.contains(id)) id = NewRandomKey();
  RecordObject* record = Insert(id, class_id);
  MarkChanged();
  return record;
}

RecordObject* DataShare::Insert(Key128 id, Key128 class_id) {
  if (records_.contains(id)) return nullptr;
  // The new object's own first reference is handed to the map.
  auto* record = new RecordObject(this, id, class_id);
  RecordRef held(record);
  record->Release();
  return records_.emplace(id, std::move(held)).first->second.get();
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

RecordObject* DataShare::top_record() const { return Find(top_record_); }

VdbStatus DataShare::Save() {
  VdbStatus status = WriteVdsFile(*this, file_);
  if (status.ok()) changed_ = false;
  return status;
}

}  // namespace pl::vdb
