// CplItemObject: creation, existence and deletion of an item with its
// relations, and the parent it belongs to.
#include "project/objecttree/item_object.h"

#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/fs/resolve.h"
#include "platform/objstore/loader.h"
#include "platform/relations/relation_rows.h"
#include "platform/util/whole_number.h"
#include "project/core/class_files.h"
#include "project/core/class_ids.h"
#include "project/core/object_file_slots.h"
#include "project/core/object_file_use.h"
#include "project/core/relation_types.h"
#include "project/objecttree/cpl_project.h"
#include "project/objecttree/object_files.h"
#include "project/objecttree/project_object.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;
using pl::objecttree::JoinDir;
using pl::objecttree::NamedFile;
using pl::objecttree::NumberText;

using pl::relation_types::kChildrenRelation;
using pl::relation_types::kParentRelation;
using pl::classes::kAreaClass;
using pl::classes::kProcessClass;
using pl::classes::kComponentClass;
using pl::classes::kUclItemClass;
using pl::classes::kEmlItemClass;
using pl::classes::kAnyClassItem;
using pl::classes::kClassIdSlot;

// The class stored in an object's "__CLASS_ID__": a number, else a text
// read as a leading decimal number.
std::optional<unsigned long> StoredClass(const char* file, const char* object) {
  if (const pl::Result<double> number = pl::core::ReadNumber(file, object, kClassIdSlot); number.ok()) {
    return pl::util::WholePart<unsigned long>(*number);
  }
  char text[64] = {};
  if (pl::objstore::ReadSlotText(file, object, kClassIdSlot, text, sizeof text, "") != 0) {
    return static_cast<unsigned long>(std::atol(text));
  }
  return std::nullopt;
}

// The items whose deletion is under way on this thread, each by its object
// file on disk and its object name. Relations read from a file may run in a
// circle (an area listed among its own children, two areas listed as each
// other's); a child already being deleted further up is not deleted again.
std::set<std::pair<std::string, std::string>>& ItemDeletionsUnderWay() {
  thread_local std::set<std::pair<std::string, std::string>> items;
  return items;
}

std::pair<std::string, std::string> ItemDeletionKey(CplItemObject& item) {
  const std::string file = item.FnWithPath();
  const auto on_disk = pl::fs::ResolveExisting(file);
  return {on_disk.ok() ? on_disk->string() : file, item.ObjectName() != nullptr ? item.ObjectName() : ""};
}

// Marks an item's deletion as under way for as long as it lives.
class ItemDeletionMark {
 public:
  explicit ItemDeletionMark(CplItemObject& item) : key_(ItemDeletionKey(item)) { ItemDeletionsUnderWay().insert(key_); }
  ~ItemDeletionMark() { ItemDeletionsUnderWay().erase(key_); }
  ItemDeletionMark(const ItemDeletionMark&) = delete;
  ItemDeletionMark& operator=(const ItemDeletionMark&) = delete;

 private:
  std::pair<std::string, std::string> key_;
};

bool IsDeletionUnderWay(CplItemObject& item) { return ItemDeletionsUnderWay().count(ItemDeletionKey(item)) != 0; }

// One item whose deletion has begun: its project and file are open and its
// children listed; it is finished once they are gone.
struct ItemDeletion {
  CplItemObject* item = nullptr;
  std::unique_ptr<CplProjectObject> owned;  // a child the walk opened
  std::optional<CplProject> project;
  std::optional<ObjectFileUse> session;
  std::optional<ItemDeletionMark> mark;
  std::unique_ptr<TList<CplObjectInfoNode>> children;
  unsigned long next_child = 0;
};

// The deletions under way in one Delete, deepest last. The children of an
// item are deleted one after the other from here rather than by calls nested
// in each other, so that a tree of any depth takes the stack of one item.
// `awaited` is the child whose own Delete the walk has just called: that call
// does its class's part and begins the deletion, which it leaves here.
struct DeletionWalk {
  std::deque<ItemDeletion> items;
  CplItemObject* awaited = nullptr;
};

DeletionWalk*& CurrentWalk() {
  thread_local DeletionWalk* walk = nullptr;
  return walk;
}

// Makes a walk the current one for as long as it lives. A Delete of another
// item called on the way (not awaited) runs a walk of its own meanwhile.
class CurrentWalkScope {
 public:
  explicit CurrentWalkScope(DeletionWalk& walk) : outer_(std::exchange(CurrentWalk(), &walk)) {}
  ~CurrentWalkScope() { CurrentWalk() = outer_; }
  CurrentWalkScope(const CurrentWalkScope&) = delete;
  CurrentWalkScope& operator=(const CurrentWalkScope&) = delete;

 private:
  DeletionWalk* outer_;
};

}  // namespace

CplItemObject::CplItemObject(const char* name, unsigned long class_id, CplObject* parent, int flag)
    : CplObject(name, class_id, parent, flag) {}

CplItemObject::~CplItemObject() = default;

int CplItemObject::Edit(void*) { return 0; }

int CplItemObject::OnPartOf(const char* parent_name, const char* parent_file) {
  if (IsEmpty(parent_name) || IsEmpty(parent_file)) return 0;
  // A parent's file named without a directory is beside this item's.
  const std::string file = pl::objecttree::BesideThis(Path(), parent_file);
  ObjectFileUse session(file, ObjectFileUse::Mode::kWrite);
  if (!session.ok()) return 0;
  const auto parent_class = StoredClass(file.c_str(), parent_name);
  if (!parent_class) return 0;
  if (*parent_class == kAreaClass || *parent_class == kProcessClass) {
    pl::IgnoreFailure(pl::core::PutText(file, parent_name, ObjectName(), ""),
                      "the answer says whether the parent's class could be read");
  }
  return 1;
}

int CplItemObject::LoadParentInfo() {
  const std::unique_ptr<TList<CplObjectInfoNode>> parents(GetRelatives(kParentRelation, 0));
  if (!parents || parents->GetLength() == 0) return 0;
  CplObjectInfoNode node(*parents->ItemAt(0));
  std::string object = node.ObjectName() != nullptr ? node.ObjectName() : "";
  const unsigned long stored = pl::classes::GetClassId(node.FnWithPath(), object.data());
  if (stored != 0) node.SetClassId(stored);
  SetParentInfo(&node);
  return 1;
}

int CplItemObject::AddToParentsChildren() {
  CplObjectInfoNode* parent = ParentInfo();
  char relation_file[pl::objecttree::kFileNameSize] = {};
  if (pl::classes::GetClassIdRF(parent->ClassId(), relation_file) == 0 || relation_file[0] == '\0') return 0;
  // The parent's relation file is in the scenario directory, beside this item.
  const std::string file = pl::objecttree::BesideThis(Path(), relation_file);
  ObjectFileUse session(file, ObjectFileUse::Mode::kWriteOrCreate);
  if (!session.ok()) return 0;
  const std::string type = NumberText(kChildrenRelation);
  const pl::relations::Group group{file, parent->ObjectName(), type};
  pl::IgnoreFailure(pl::relations::AddRelative(group, type, {Fn(), ObjectName(), static_cast<long>(ClassId()), {}}),
                    "the answer is the file's use alone");
  return 1;
}

int CplItemObject::Create() {
  if (IsEmpty(Fn()) || IsEmpty(ObjectName())) return 0;
  CplObjectInfoNode* parent = ParentInfo();
  if (parent == nullptr || IsEmpty(parent->ObjectName())) return 0;
  if (NumbersLeft() == 0) return 0;
  {
    const std::string file = FnWithPath();
    // A project made from a template may lack the file of a kind of item
    // (the streams' "ovrproj"): its first item makes it.
    ObjectFileUse session(file, ObjectFileUse::Mode::kWriteOrCreate);
    if (!session.ok()) return 0;
    pl::IgnoreFailure(pl::core::CreateObject(file, ObjectName()), "Exists finds an object that was not made");
    pl::IgnoreFailure(pl::core::PutNumber(file, ObjectName(), kClassIdSlot, static_cast<double>(ClassId())),
                      "Exists finds an object without its class");
    AddToParent();
    AddToObject();
    const std::string parent_name = parent->ObjectName();
    const std::string parent_file = parent->Fn() != nullptr ? parent->Fn() : "";
    if (SetRelative(kParentRelation, parent_name.c_str(), parent->ClassId(), parent_file.c_str(), 0) != 0 &&
        AddToParentsChildren() == 0) {
      return 0;
    }
  }
  PostCreate();
  return 1;
}

int CplItemObject::Exists() {
  if (IsEmpty(Fn()) || IsEmpty(ObjectName())) return 0;
  const std::string file = FnWithPath();
  ObjectFileUse session(file, ObjectFileUse::Mode::kRead);
  if (!session.ok()) return 0;
  if (ClassId() == kAnyClassItem) return pl::core::ObjectExists(file, ObjectName()) ? 1 : 0;
  // A stored class is read from the object itself, so finding one finds the
  // object as well.
  std::string object = ObjectName();
  const unsigned long stored = pl::classes::GetClassId(file.c_str(), object.data());
  if (ClassId() == kComponentClass && (stored == kEmlItemClass || stored == kUclItemClass)) {
    SetClassId(stored);
    return 1;
  }
  return stored != 0 && stored == ClassId() ? 1 : 0;
}

int CplItemObject::Delete() {
  if (IsEmpty(Fn()) || IsEmpty(ObjectName()) || IsValid() == 0) return 0;
  DeletionWalk* const walk = CurrentWalk();
  const bool awaited = walk != nullptr && walk->awaited == this;
  if (awaited) walk->awaited = nullptr;
  DeletionWalk own;
  std::deque<ItemDeletion>& under_way = awaited ? walk->items : own.items;

  RemoveAllConnections();
  ItemDeletion& begun = under_way.emplace_back();
  begun.item = this;
  begun.project.emplace(UserInstance(), ProjectName(), ScenarioName(), 0, nullptr, nullptr, 0);
  if (begun.project->IsValid() == 0) {
    under_way.pop_back();
    return 0;
  }
  const std::string file = FnWithPath();
  begun.session.emplace(file, ObjectFileUse::Mode::kWrite);
  if (!begun.session->ok()) {
    under_way.pop_back();
    return 0;
  }
  if (!pl::core::ObjectExists(file, ObjectName())) {
    begun.session.reset();
    PostDelete();
    SetValid(0);
    under_way.pop_back();
    return 0;
  }
  begun.mark.emplace(*this);
  begun.children.reset(GetRelatives(kChildrenRelation, 0));
  // The walk that awaited this item deletes its children and finishes it.
  if (awaited) return 1;

  // Its children go first, each with its own children, in list order.
  const auto finish = [](ItemDeletion& item_deletion) {
    CplItemObject& item = *item_deletion.item;
    if (const std::unique_ptr<TList<CplObjectInfoNode>> parents(item.GetRelatives(kParentRelation, 0)); parents) {
      for (unsigned long i = 0; i < parents->GetLength(); ++i) {
        const std::unique_ptr<CplProjectObject> parent(parents->ItemAt(i)->Instantiate(*item_deletion.project, 0));
        if (parent) parent->DeleteRelation(kChildrenRelation, item.ObjectName(), item.ClassId(), item.Fn());
      }
    }
    if (const auto relation_file = NamedFile([&](char* out) { return item.GetRF(out); }); relation_file) {
      ObjectFileUse relations(*relation_file, ObjectFileUse::Mode::kWrite);
      if (relations.ok()) {
        pl::IgnoreFailure(pl::relations::DeleteAllRelations(*relation_file, item.ObjectName()),
                          "the object goes whether or not its relations could be removed");
      }
    }
    pl::IgnoreFailure(pl::core::DeleteObject(item.FnWithPath(), item.ObjectName()),
                      "its children, relations and records are gone; the answer says it was found");
    item.DeleteFromParent();
    item_deletion.mark.reset();
    item_deletion.session.reset();
    item.PostDelete();
    item.SetValid(0);
  };
  const CurrentWalkScope scope(own);
  while (!own.items.empty()) {
    ItemDeletion& last = own.items.back();
    if (last.children && last.next_child < last.children->GetLength()) {
      std::unique_ptr<CplProjectObject> child(
          last.children->ItemAt(last.next_child++)->Instantiate(*last.project, 0));
      if (!child || IsDeletionUnderWay(*child)) continue;
      const std::size_t begun_before = own.items.size();
      own.awaited = child.get();
      child->Delete();
      own.awaited = nullptr;
      if (own.items.size() > begun_before) own.items.back().owned = std::move(child);
      continue;
    }
    finish(last);
    own.items.pop_back();
  }
  return 1;
}
