/*
 * Passes an operation on to whichever of the three set pointers is not null, trying project, area
 * and then memory, and hands back that set's own result. With no set to ask, the answer is 0, null
 * or an empty string. At most one pointer should be set: the forwarding methods prefer the project
 * set, while InMemory and TakeSnapshot look at the memory set alone. The sets are not owned here
 * and must outlive this object.
 */
#include "project/accounts/internal/index_set_access.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/base/generic_object.h"
#include "project/config/area_item_set.h"
#include "project/config/config_in_memory.h"
#include "project/config/config_item_set.h"

namespace pl::accounts {

namespace {

// The pairs of a set held in memory.
class MemorySnapshot : public IndexSetAccess::Snapshot {
 public:
  // The copy is filled here, at once, so the snapshot must be taken before the set is changed. The
  // set itself is held by reference and has to live until the last Restore.
  explicit MemorySnapshot(CplProjectConfigItemSetInMemory& set) : set_(set), copy_(set.UserInstance(), nullptr) {
    taken_ = copy_.CopyInMemoryPairs(set) != 0;
  }
  bool taken() const { return taken_; }
  // The same copying call in the opposite direction, from the copy back into the live set; its
  // result goes to the caller, who must check it.
  int Restore() override { return set_.CopyInMemoryPairs(copy_); }

 private:
  CplProjectConfigItemSetInMemory& set_;
  CplGenericObjectInMemory copy_;
  bool taken_ = false;
};

}  // namespace

int IndexSetAccess::GetEntries(CStrList& names) const {
  if (project_set_ != nullptr) return project_set_->GetEntries(names);
  if (area_set_ != nullptr) return area_set_->GetEntries(names);
  if (memory_set_ != nullptr) return memory_set_->GetEntries(names);
  return 0;
}

// The sets return a raw pointer that the caller has to delete, so it is wrapped at once. Items and
// in-memory items share the base CplProjectConfig, which lets one return type serve the three
// sets.
std::unique_ptr<CplProjectConfig> IndexSetAccess::InstantiateEntry(const char* name) const {
  if (project_set_ != nullptr) return std::unique_ptr<CplProjectConfig>(project_set_->InstantiateEntry(name));
  if (area_set_ != nullptr) return std::unique_ptr<CplProjectConfig>(area_set_->InstantiateEntry(name));
  if (memory_set_ != nullptr) return std::unique_ptr<CplProjectConfig>(memory_set_->InstantiateEntry(name));
  return nullptr;
}

// const covers just the pointers held here; the set behind them does change.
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
  if (memory_set_ == nullptr) return nullptr;
  auto copy = std::make_unique<MemorySnapshot>(*memory_set_);
  // A copy that failed is dropped here, since restoring from it could put back an incomplete set.
  if (!copy->taken()) return nullptr;
  return copy;
}

// An in-memory set falls through to the empty string, as it has no object in a file.
std::string IndexSetAccess::ObjectName() const {
  if (project_set_ != nullptr) return project_set_->ObjectName();
  if (area_set_ != nullptr) return area_set_->ObjectName();
  return {};
}

std::string IndexSetAccess::FileWithPath() const {
  if (project_set_ != nullptr) return project_set_->FnWithPath();
  if (area_set_ != nullptr) return area_set_->FnWithPath();
  return {};
}

}  // namespace pl::accounts
