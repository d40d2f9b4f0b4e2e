// The groups of a configuration object: "_Group_List" names the groups (one
// number a line); the slot of a group holds, under each class id, the names
// of the group's entries of that class, one a line.
#include <string>

#include "platform/base/generic_object.h"
#include "platform/objstore/text_form.h"
#include "project/config/config_naming.h"
#include "project/config/config_object.h"
#include "project/core/deferred_commits.h"
#include "project/objecttree/object_files.h"

namespace {

constexpr const char* kGroupList = "_Group_List";

// The group numbers the object lists; none when it has no group list.
bool ReadGroupList(CplValueObject& object, CStrList& groups) {
  CplSlot value;
  if (object.GetValue(kGroupList, value) == 0) return false;
  // Several lines are kept as a list.
  if (value.IsList() != 0) {
    groups = value.List();
    return true;
  }
  if (value.Text() == nullptr) return false;
  groups.AddTextList(value.Text());
  return true;
}

}  // namespace

int CplProjectConfig::GetGroupList(CStrList& groups) {
  groups.RemoveAll();
  CplValueObject object = pl::config::PlainObject(*this);
  if (!ReadGroupList(object, groups)) return 0;
  // Group 0 holds no entries of its own.
  CStrList listed;
  for (const std::string& group : groups.Texts()) {
    if (group != "0") listed.Append(group.c_str());
  }
  groups = listed;
  return 1;
}

int CplProjectConfig::DeleteGroupInfo() {
  CplValueObject object = pl::config::PlainObject(*this);
  CStrList groups;
  if (!ReadGroupList(object, groups)) return 0;
  if (object.DeleteAttribute(kGroupList) == 0) return 0;
  int result = 1;
  for (const std::string& group : groups.Texts()) {
    if (!group.empty() && pl::config::DeleteSlotWithFacets(object, group.c_str()) == 0) result = 0;
  }
  return result;
}

int CplProjectConfig::SetGroupEntry(unsigned int group, unsigned long class_id, const char* entry) {
  if (pl::objecttree::IsEmpty(entry)) return 0;
  const std::string number = std::to_string(group);
  CplValueObject object = pl::config::PlainObject(*this);
  CStrList groups;
  ReadGroupList(object, groups);
  if (groups.IsMember(number.c_str()) == 0) {
    groups.Append(number.c_str());
    if (object.SetValue(kGroupList, groups.GetTextList().c_str(), 0) == 0) return 0;
  }
  CplGenericSlot group_slot(UserInstance(), FnWithPath().c_str(), ObjectName(), number.c_str(), 1, 0);
  if (group_slot.IsValid() == 0) return 0;
  const std::string facet = std::to_string(class_id);
  // The names held so far, however long: a group of many entries (a
  // contractor set's exceptions) outgrows any fixed buffer.
  CplSlot held;
  std::string names = group_slot.GetValue(facet.c_str(), held) != 0 ? pl::objstore::TextForm(held.value()) : "";
  if (!names.empty()) names += '\n';
  names += entry;
  if (group_slot.SetValue(facet.c_str(), names.c_str(), 0) == 0) return 0;
  return pl::core::CommitUnlessDeferred(group_slot);
}

int CplProjectConfig::GetGroupEntry(unsigned int group, CStrList& class_ids, CStrList& names) {
  class_ids.RemoveAll();
  names.RemoveAll();
  const std::string number = std::to_string(group);
  CplValueObject object = pl::config::PlainObject(*this);
  CStrList groups;
  if (ReadGroupList(object, groups) && groups.IsMember(number.c_str()) == 0) return 0;
  CplGenericSlot group_slot(UserInstance(), FnWithPath().c_str(), ObjectName(), number.c_str(), 0, 0);
  return group_slot.LoadAllSlots(class_ids, names, 0, 0);
}
