#include "project/accounts/internal/index_set_access.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/base/generic_object.h"
#include "project/config/area_item_set.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_item_set.h"
#include "project/config/set_slots_snapshot.h"

namespace pl::accounts {

namespace {

// The slots of a set inside its object file.
class FileSnapshot : public IndexSetAccess::Snapshot {
 public:
  explicit FileSnapshot(pl::config::SetSlotsSnapshot copy) : copy_(std::move(copy)) {}
  int Restore() override { return copy_.Restore().ok() ? 1 : 0; }

 private:
  pl::config::SetSlotsSnapshot copy_;
};

// The pairs of a set held in memory.
class MemorySnapshot : public IndexSetAccess::Snapshot {
 public:
  explicit MemorySnapshot(CplProjectConfigItemSetInMemory& set) : set_(set), copy_(set.UserInstance(), nullptr) {
    taken_ = copy_.CopyInMemoryPairs(set) != 0;
  }
  bool taken() const { return taken_; }
  int Restore() override { return set_.CopyInMemoryPairs(copy_); }

 private:
  CplProjectConfigItemSetInMemory& set_;
  CplGenericObjectInMemory copy_;
  bool taken_ = false;
};

std::unique_ptr<IndexSetAccess::Snapshot> SnapshotOf(const CplProjectConfig& set, std::vector<std::string> prefixes) {
  auto copy = pl::config::SetSlotsSnapshot::Take(set.UserInstance(), set.FnWithPath(), set.ObjectName(),
                                                  std::move(prefixes));
  if (!copy.ok()) return nullptr;
  return std::make_unique<FileSnapshot>(std::move(*copy));
}

}  // namespace

int IndexSetAccess::GetEntries(CStrList& names) const {
  if (project_set_ != nullptr) return project_set_->GetEntries(names);
  if (area_set_ != nullptr) return area_set_->GetEntries(names);
  if (memory_set_ != nullptr) return memory_set_->GetEntries(names);
  return 0;
}

std::unique_ptr<CplProjectConfig> IndexSetAccess::InstantiateEntry(const char* name) const {
  if (project_set_ != nullptr) return std::unique_ptr<CplProjectConfig>(project_set_->InstantiateEntry(name));
  if (area_set_ != nullptr) return std::unique_ptr<CplProjectConfig>(area_set_->InstantiateEntry(name));
  if (memory_set_ != nullptr) return std::unique_ptr<CplProjectConfig>(memory_set_->InstantiateEntry(name));
  return nullptr;
}

int IndexSetAccess::AddEntry(const char* name) const {
  if (project_set_ != nullptr) return project_set_->AddEntry(name);
  if (area_set_ != nullptr) return area_set_->AddEntry(name);
  if (memory_set_ != nullptr) return memory_set_->AddEntry(name);
  return 0;
}

int IndexSetAccess::DeleteEntry(const char* name) const {
  if (project_set_ != nullptr) return project_set_->DeleteEntry(name);
  if (area_set_ != nullptr) return area_set_->DeleteEntry(name);
  if (memory_set_ != nullptr) return memory_set_->DeleteEntry(name);
  return 0;
}

int IndexSetAccess::Commit() const {
  if (project_set_ != nullptr) return project_set_->Commit();
  if (area_set_ != nullptr) return area_set_->Commit();
  if (memory_set_ != nullptr) return memory_set_->Commit();
  return 0;
}

std::unique_ptr<IndexSetAccess::Snapshot> IndexSetAccess::TakeSnapshot() const {
  if (project_set_ != nullptr) {
    return SnapshotOf(*project_set_, {CplProjectConfigItemSet::kEntriesSlot, CplProjectConfigItemSet::kEntryPrefix});
  }
  if (area_set_ != nullptr) {
    // The area's entries slot, and the entry slots that share its stem
    // ("__$$__MH_ENTRIES_SLOTS_" and "__$$__MH_ENTRY_<n>").
    const std::string entries = area_set_->SlotName() != nullptr ? area_set_->SlotName() : "";
    const std::size_t stem = entries.find("ENTRIES_SLOTS_");
    if (entries.empty() || stem == std::string::npos) return nullptr;
    return SnapshotOf(*area_set_, {entries, entries.substr(0, stem) + "ENTRY_"});
  }
  if (memory_set_ != nullptr) {
    auto copy = std::make_unique<MemorySnapshot>(*memory_set_);
    if (!copy->taken()) return nullptr;
    return copy;
  }
  return nullptr;
}

std::string IndexSetAccess::FileWithPath() const {
  if (project_set_ != nullptr) return project_set_->FnWithPath();
  if (area_set_ != nullptr) return area_set_->FnWithPath();
  return {};
}

}  // namespace pl::accounts
