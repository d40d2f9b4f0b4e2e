#include "project/objecttree/link_records.h"

#include "project/config/project_config.h"
#include "project/core/class_tests.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/cpl_object.h"
#include "project/objecttree/object_files.h"

namespace pl::objecttree {

std::string EntrySlotName(CplObject& object) {
  const unsigned long id = object.ClassId();
  const bool named_by_entry = pl::classes::IsSetGroupInfoClass(id) != 0 || pl::classes::IsPowerDistClass(id) != 0 ||
                              pl::classes::IsProcessControlClass(id) != 0 || pl::classes::IsPanelBoardClass(id) != 0;
  if (!named_by_entry) return {};
  const auto* item = dynamic_cast<const CplProjectConfigItem*>(&object);
  return item != nullptr && item->SlotName() != nullptr ? item->SlotName() : "";
}

std::string LinkHolderName(CplObject& object) {
  const std::string name = object.ObjectName();
  const std::string entry = EntrySlotName(object);
  return entry.empty() ? name : name + " " + entry;
}

int RecordLink(const std::string& link_file, const std::string& holder, unsigned long type,
               const pl::relations::Relative& linked, int replace) {
  pl::facade::ObjectFileUse session(link_file, pl::facade::ObjectFileUse::Mode::kWriteOrCreate);
  if (!session.ok()) return 0;
  const std::string type_text = NumberText(type);
  const pl::relations::Group group{link_file, holder, type_text};
  const auto found = pl::relations::FindRelative(group, linked);
  if (found.ok() && replace == 0) return 0;
  if (found.ok()) pl::IgnoreFailure(pl::relations::DeleteRelative(group, *found), "a row left makes the add fail");
  return pl::relations::AddRelative(group, type_text, linked).ok() ? 1 : 0;
}

}  // namespace pl::objecttree
