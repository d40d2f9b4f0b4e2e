/*
 * Works out where a configuration object's links are stored and how the other end of a link is
 * written down, and turns one stored group back into a list of nodes. A target is built either
 * from a live object or from a node that was listed earlier; both forms fill the same four fields,
 * so a listed node can be looked up again and its row deleted. No state is kept between calls.
 * Reading a group opens a session on the file, while deleting a row leaves that to the caller.
 */
#include "project/config/config_item_link_rows.h"

#include <cstdlib>
#include <vector>

#include "platform/base/base.h"
#include "project/config/config_item.h"
#include "project/config/config_naming.h"
#include "project/core/class_tests.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/cpl_object.h"
#include "project/objecttree/object_files.h"

namespace pl::config {
namespace {

std::string Text(const char* text) { return text != nullptr ? text : ""; }

unsigned long NumberOf(const std::string& text) { return std::strtoul(text.c_str(), nullptr, 10); }

pl::relations::Relative TargetWithSlot(CplObject& target, bool with_slot) {
  return pl::relations::Relative{Text(target.Fn()), Text(target.ObjectName()), static_cast<long>(target.ClassId()),
                                 with_slot ? ItemSlotName(target) : ""};
}

}  // namespace

int LinkFileOf(const CplBaseObject& object, const char* suffix, char* file) {
  if (OwnFile(object, file) == 0) return 0;
  const unsigned long id = object.ClassId();
  if (pl::classes::IsInSTDFile(id) != 0 || pl::classes::IsInSCHDFile(id) != 0) return 1;
  // The name is copied into a string before the same buffer is written again, so "ABC" with suffix
  // "LK" becomes "ABCLK". A name that PutFileName refuses gives 0.
  return pl::objecttree::PutFileName(std::string(file) + suffix, file) ? 1 : 0;
}

bool NamesLinksBySlot(unsigned long class_id) {
  return pl::classes::IsSetGroupInfoClass(class_id) != 0 || pl::classes::IsPowerDistClass(class_id) != 0 ||
         pl::classes::IsProcessControlClass(class_id) != 0 || pl::classes::IsPanelBoardClass(class_id) != 0;
}

// Goes by the object's C++ type, not its class number, so an object of an item class that is not a
// CplProjectConfigItem gives "".
std::string ItemSlotName(CplObject& object) {
  const auto* item = dynamic_cast<const CplProjectConfigItem*>(&object);
  return item != nullptr ? Text(item->SlotName()) : "";
}

pl::relations::Relative LinkTarget(CplObject& target) {
  return TargetWithSlot(target, NamesLinksBySlot(target.ClassId()));
}

pl::relations::Relative RelationTarget(CplObject& target) {
  const unsigned long id = target.ClassId();
  return TargetWithSlot(target,
                        pl::classes::IsSetGroupInfoClass(id) != 0 || pl::classes::IsProjectConfigItemClass(id) != 0);
}

std::unique_ptr<TList<CplObjectInfoNode>> ReadGroup(const std::string& file, const std::string& holder,
                                                    unsigned long type, unsigned long class_id, bool number_rows) {
  pl::facade::ObjectFileUse session(file, pl::facade::ObjectFileUse::Mode::kRead);
  if (!session.ok()) return nullptr;
  const std::string type_text = pl::objecttree::NumberText(type);
  const pl::relations::Group group{file, holder, type_text};
  const auto rows = pl::relations::RowSlots(group);
  if (!rows.ok()) return nullptr;
  auto list = std::make_unique<TList<CplObjectInfoNode>>();
  CplObjectInfoNode node;
  for (const std::string& row : *rows) {
    // One node serves all rows, so it is cleared first; otherwise a row with fewer fields would
    // keep values of the row before. The group's type is set as a default and stands unless the
    // row has a third field.
    node.Clear();
    node.SetRelation(type);
    const auto value = pl::relations::RowValue(group, row);
    const std::vector<std::string> fields = value.ok() ? *value : std::vector<std::string>();
    if (fields.size() > 0) node.SetFn(fields[0].c_str());
    if (fields.size() > 1) node.SetObjectName(fields[1].c_str());
    if (fields.size() > 2) node.SetRelation(NumberOf(fields[2]));
    if (fields.size() > 3) node.SetClassId(NumberOf(fields[3]));
    if (fields.size() > 4) node.SetSlotName(fields[4].c_str());
    // The class is known only once the fields are parsed, hence the filter here and not on the
    // listing.
    if (class_id != 0 && node.ClassId() != class_id) continue;
    list->Append(node, number_rows ? NumberOf(row) : 0);
  }
  return list;
}

pl::relations::Relative NodeTarget(const CplObjectInfoNode& node) {
  return pl::relations::Relative{Text(node.Fn()), Text(node.ObjectName()), static_cast<long>(node.ClassId()),
                                 Text(node.SlotName())};
}

// False covers both a target that is not in the group and a deletion the store refused.
bool DeleteRow(const pl::relations::Group& group, const pl::relations::Relative& target) {
  const auto found = pl::relations::FindRelative(group, target);
  return found.ok() && pl::relations::DeleteRelative(group, *found).ok();
}

}  // namespace pl::config
