// Links of a configuration item, kept in its link file under its link object
// name, one group per link type. Adding a link writes the typed information
// it carries into the linked objects; deleting one with its information
// removes it again.
#include <memory>
#include <string>
#include <vector>

#include "platform/relations/relation_rows.h"
#include "project/config/config_item.h"
#include "project/config/config_item_link_rows.h"
#include "project/core/class_tests.h"
#include "project/core/model_tests.h"
#include "project/core/object_file_use.h"
#include "project/objecttree/link_records.h"
#include "project/objecttree/object_files.h"

namespace {

using pl::facade::ObjectFileUse;
using pl::objecttree::IsEmpty;
using pl::objecttree::NamedFile;
using pl::relations::Relative;

// For this type dL deletes the rows as they are listed, without narrowing them by the caller's
// name or slot.
constexpr unsigned long kGeneralLink = 2000000;

std::string Text(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

// Object "A" with slot "B" gives "A B" for a class that names its links by slot. Without a slot
// name the object name stands alone.
int CplProjectConfigItem::getLinkObjectName(CplString& name) {
  std::string holder = Text(ObjectName());
  if (pl::config::NamesLinksBySlot(ClassId()) && !IsEmpty(SlotName())) holder.append(" ").append(SlotName());
  name = holder.c_str();
  return 1;
}

// Type 12 gives "12", the same text ReadGroup makes of the type, so dL deletes from the group that
// was listed.
int CplProjectConfigItem::getLinkSlotName(unsigned long type, CplString& name) {
  name = pl::objecttree::NumberText(type).c_str();
  return 1;
}

// Returns what RecordLink returned; the typed information is written only after the link itself is
// recorded.
int CplProjectConfigItem::sL(unsigned long type, CplObject& other, int replace, int commit_here, int commit_there) {
  const auto link_file = NamedFile([&](char* out) { return GetLF(out); });
  if (!link_file || other.IsValid() == 0) return 0;
  CplString holder;
  getLinkObjectName(holder);
  const int result = pl::objecttree::RecordLink(*link_file, holder.str(), type, pl::config::LinkTarget(other), replace);
  if (result != 0) {
    // The link stands whether or not the information could be written.
    SetLinkObjectInfo(type, other, commit_here, commit_there);
  }
  return result;
}

TList<CplObjectInfoNode>* CplProjectConfigItem::gL() {
  const auto link_file = NamedFile([&](char* out) { return GetLF(out); });
  if (!link_file) return nullptr;
  CplString holder;
  getLinkObjectName(holder);
  // Held until the end so that the listing of types and the reading of each group share one open
  // file.
  ObjectFileUse session(*link_file, ObjectFileUse::Mode::kRead);
  if (!session.ok()) return nullptr;
  const auto types = pl::relations::Groups(*link_file, holder.str());
  if (!types.ok()) return nullptr;
  auto list = std::make_unique<TList<CplObjectInfoNode>>();
  for (const std::string& text : *types) {
    const unsigned long type = std::strtoul(text.c_str(), nullptr, 10);
    // A group name that is not a number converts to 0, and a group whose type is not a valid link
    // type is left out.
    if (pl::models::IsValidLinkType(type) == 0) continue;
    const std::unique_ptr<TList<CplObjectInfoNode>> of_type(GetLinks(type, 0));
    // A type whose links cannot be read is passed over, so the list may be partial rather than
    // null.
    if (of_type) list->AppendList(*of_type, 0);
  }
  // Ownership passes to the caller, who must delete the list.
  return list.release();
}

TList<CplObjectInfoNode>* CplProjectConfigItem::gL(unsigned long type, unsigned long class_id) {
  if (pl::models::IsValidLinkType(type) == 0) return nullptr;
  // Class 0 asks for links to objects of every class; an invalid class gives null, not an empty
  // list.
  if (class_id != 0 && pl::models::IsValidLinkClassId(class_id) == 0) return nullptr;
  const auto link_file = NamedFile([&](char* out) { return GetLF(out); });
  if (!link_file) return nullptr;
  CplString holder;
  getLinkObjectName(holder);
  return pl::config::ReadGroup(*link_file, holder.str(), type, class_id, /*number_rows=*/true).release();
}

int CplProjectConfigItem::dL(unsigned long type, const char* name, unsigned long class_id, const char* /*file*/,
                             const char* slot, int with_info) {
  const auto link_file = NamedFile([&](char* out) { return GetLF(out); });
  if (!link_file) return 0;
  // Entries of one set share an object name, so without a slot the link to a configuration item
  // would be ambiguous and nothing is deleted.
  if (pl::classes::IsProjectConfigItemClass(class_id) != 0 && IsEmpty(slot)) return 0;
  // The links are listed before the file is opened for writing, and the loop runs over this list,
  // so deleting rows does not disturb it.
  const std::unique_ptr<TList<CplObjectInfoNode>> links(GetLinks(type, class_id));
  if (!links) return 0;
  ObjectFileUse session(*link_file, ObjectFileUse::Mode::kWrite);
  CplString holder;
  getLinkObjectName(holder);
  CplString type_text;
  getLinkSlotName(type, type_text);
  const pl::relations::Group group{*link_file, holder.str(), type_text.str()};

  int result = 0;
  for (unsigned long i = 0; i < links->GetLength(); ++i) {
    const CplObjectInfoNode& link = *links->ItemAt(i);
    Relative target = pl::config::NodeTarget(link);
    // The listed row supplies the file and whatever the caller left null, empty or 0; given values
    // replace the row's own. With rows for "A" and "B" and the name "B", both passes search for
    // "B", each with its own row's file.
    if (type != kGeneralLink) {
      if (link.Relation() != type) continue;
      if (!IsEmpty(name)) target.name = name;
      if (class_id != 0) target.class_id = static_cast<long>(class_id);
      if (!IsEmpty(slot)) target.slot = slot;
    }
    // A pass that finds no matching row leaves the result of earlier passes as it is.
    if (!pl::config::DeleteRow(group, target)) continue;
    if (with_info == 0) {
      result = 1;
      continue;
    }
    // The row is already gone here, so a linked object that cannot be opened gives 0 although its
    // link was deleted. The object is opened for this pass only and freed at its end.
    const std::unique_ptr<CplObject> linked(
        GetLinkToObject(target.name.c_str(), static_cast<unsigned long>(target.class_id), target.slot.c_str()));
    result = linked && linked->IsValid() != 0 ? DeleteLinkObjectInfo(type, *linked) : 0;
  }
  return result;
}
